#pragma once

#include "foundation/gui.h"
#include "host/core.h"
#include "host/engine.h"
#include "host/sdl.h"
#include "tests/support/blindcanvas.h"
#include "tests/support/fakecore.h"

#include <chrono>
#include <vector>

/// The host's engine, which notes what it hands out.
struct WatchedEngine : host::Engine {
    using Engine::Engine;

    engine::IAsset* loadAsset(int kind, const char* path) override;
    engine::IFrame* findFrame(engine::IFrame* root, const char* name) override;

    std::map<std::string, engine::IAsset*> assetsByFileName;
    std::chrono::steady_clock::time_point endOfLastLoad;
    /// The "Hair" frame of every character that was ever built.
    std::vector<engine::IFrame*> crowns;
};

/// The built libraries on the real core, engine, input and physics, in this process and without
/// drawing. They find their data from the working directory.
class BlindHost : gui::IGui {
    BlindCanvas _canvas;

public:
    explicit BlindHost(const char* component);

    /// Plays a frame with that key down, if any.
    void frame(SDL_Scancode key = SDL_SCANCODE_UNKNOWN, float dt = 1.0f / 60);

    WatchedEngine engine{_canvas};

    /// Is written to the working directory.
    static constexpr const char* LOG_FILE = "core.log";

private:
    void drawText(const Rect&, const char*, const Vector4f&, int, int, int, const wchar_t*,
                  int) override
    {
    }

    FakeMainWnd _window;
    host::SdlOwned<std::FILE, std::fclose> _log{std::fopen(LOG_FILE, "w")};
    host::Core _core{GAME_DIR, _log.get()};
    SDL_Scancode _keyDown = SDL_SCANCODE_UNKNOWN;
};
