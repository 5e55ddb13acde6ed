/*
 * Runs a component on the host's core and notes the assets and frames that the engine hands out.
 * Services are offered before the libraries load, so that these can find them, and `frame` then
 * plays one update at a time.
 */
#include "tests/support/blindhost.h"

#include "tests/support/sdlevents.h"

engine::IAsset* WatchedEngine::loadAsset(int kind, const char* path)
{
    engine::IAsset* asset = Engine::loadAsset(kind, path);
    assetsByFileName[std::filesystem::path(path).filename()] = asset;
    endOfLastLoad = std::chrono::steady_clock::now();
    return asset;
}

engine::IFrame* WatchedEngine::findFrame(engine::IFrame* root, const char* name)
{
    engine::IFrame* frame = Engine::findFrame(root, name);
    if (name == std::string_view("Hair"))
        crowns.push_back(frame);
    return frame;
}

BlindHost::BlindHost(const char* component)
{
    // Otherwise SDL would turn an interrupt into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    _core.offer<engine::IEngine>("Engine", engine);
    _core.offer<gui::IGui>("Gui", *this);
    _core.offer<mainwnd::IMainWnd>("MainWnd", _window);
    _core.load("input");
    _core.load(component);
}

void BlindHost::frame(SDL_Scancode key, float dt)
{
    // Only a change of key sends events: the old one goes up before the new one goes down.
    if (key != _keyDown) {
        pushKey(std::exchange(_keyDown, key), false);
        pushKey(key, true);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    _core.update(dt);
}
