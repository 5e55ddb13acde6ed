#pragma once

#include "foundation/gui.h"
#include "host/canvas.h"
#include "host/sdl.h"

#include <SDL_ttf.h>

namespace host {

/// The "Gui" service.
class Gui final : public gui::IGui {
public:
    explicit Gui(Canvas& canvas);

    /// This host has one style and no layout options: text is centred in its rectangle.
    void drawText(const Rect& rect, const char* style, const Vector4f& colour, int, int, int,
                  const wchar_t* text, int) override;

private:
    struct FontSystem {
        FontSystem() { checkSdl(TTF_Init() == 0, "Cannot start the font system"); }
        ~FontSystem() { TTF_Quit(); }
    };

    Canvas& _canvas;
    FontSystem _fontSystem;
    SdlOwned<TTF_Font, TTF_CloseFont> _font;
};

} // namespace host
