/*
 * Draws one complete loading frame, from clearing the screen to presenting it, for a reported
 * stage and progress.
 */
#include "metagame/caption.h"

#include "foundation/format.h"
#include "metagame/metagame.h"

namespace {

constexpr const wchar_t* CAPTION = L"Tervin Lomeric : The Prototype\n\n%ls...%2.1f%%";
constexpr Vector4f BACKGROUND{0, 0, 0, 0};
constexpr Vector4f TEXT_COLOUR{1, 1, 1, 1};

} // namespace

void loadingCallback(const wchar_t* stageText, float progress, void*)
{
    // `_iEngine` and `_iGui` must be set before the first call.
    engine::IEngine* iEngine = Metagame::_iEngine;
    iEngine->getCamera()->begin(engine::CLEAR_COLOUR | engine::CLEAR_DEPTH, BACKGROUND);

    const Vector3f screenSize = iEngine->getScreenSize();
    const Rect screen(0, 0, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    // The progress is a fraction: 0.25 is shown as 25.0%.
    const std::wstring str = formatString(CAPTION, stageText, progress * 100);
    Metagame::_iGui->drawText(screen, "caption", TEXT_COLOUR, 4, 4, 1, str.c_str(), 1);

    iEngine->getCamera()->end();
    iEngine->present();
}
