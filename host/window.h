#pragma once

#include "foundation/mainwnd.h"
#include "host/sdl.h"

#include <glm/glm.hpp>

namespace host {

/// The "MainWnd" service: a window with a current OpenGL 3.3 context, which captures the mouse.
class Window final : public mainwnd::IMainWnd {
public:
    /// A headless window is never seen, and hears only of the events that are pushed to SDL.
    Window(const std::string& title, glm::ivec2 size, bool headless);

    HWND getHandle() override { return reinterpret_cast<HWND>(_window.get()); }

    /// Takes in the waiting events. False if Esc was pressed or the window was closed.
    bool pumpEvents();

    /// False for a headless window, and where SDL found no display to put one on.
    bool isOnDisplay() const;
    bool isMinimised() const { return _minimised; }
    glm::ivec2 drawableSize() const;
    void swapBuffers();

private:
    struct Video {
        explicit Video(bool headless);
        ~Video() { SDL_Quit(); }
    };

    Video _video;
    SdlOwned<SDL_Window, SDL_DestroyWindow> _window;
    SdlOwned<void, SDL_GL_DeleteContext> _context;
    bool _minimised = false;
};

} // namespace host
