/*
 * Draws captions by turning wide text into UTF-8, rendering it to a picture with SDL2_ttf and
 * laying that over the canvas.
 */
#include "host/gui.h"

#include "host/convert.h"

#include <algorithm>
#include <cwchar>

namespace host {
namespace {

constexpr int LINES_ON_SCREEN = 20;

} // namespace

// A canvas 720 high gives a font of size 36; the lower bound keeps the size above zero on a tiny
// one.
Gui::Gui(Canvas& canvas)
    : _canvas(canvas),
      _font(checkSdl(TTF_OpenFont(CAPTION_FONT, std::max(canvas.size().y / LINES_ON_SCREEN, 1)),
                     "Cannot open the font"))
{
    TTF_SetFontWrappedAlign(_font.get(), TTF_WRAPPED_ALIGN_CENTER);
}

void Gui::drawText(const Rect& rect, const char*, const Vector4f& colour, int, int, int,
                   const wchar_t* text, int)
{
    // The count takes in the terminating zero, so the result is terminated too.
    const SdlOwned<char, SDL_free> utf8(SDL_iconv_string("UTF-8", "WCHAR_T",
                                                         reinterpret_cast<const char*>(text),
                                                         (std::wcslen(text) + 1) * sizeof *text));
    if (!utf8)
        return;

    const glm::u8vec4 ink(glm::clamp(toGlm(colour), 0.0f, 1.0f) * 255.0f);
    const OwnedSurface lines(TTF_RenderUTF8_Blended_Wrapped(
        _font.get(), utf8.get(), {ink.r, ink.g, ink.b, ink.a}, /*wrapLength=*/0));
    if (!lines) // As for an empty text.
        return;

    // With edges at 100 and 300, a picture 50 wide starts at 175.
    _canvas.overlay(Image::fromSurface(*lines), {(rect.left + rect.right - lines->w) / 2,
                                                 (rect.top + rect.bottom - lines->h) / 2});
}

} // namespace host
