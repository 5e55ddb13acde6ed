/*
 * Opens an SDL window with an OpenGL context and watches its events for a wish to quit.
 * Construction goes from the video driver to the window to the context, and the members are
 * declared in that order, so they are destroyed in reverse and `SDL_Quit` comes last.
 */
#include "host/window.h"

#include <string_view>

namespace host {
namespace {

constexpr const char* OFFSCREEN_DRIVER = "offscreen";

} // namespace

Window::Video::Video(bool headless)
{
    // `SDL_Init` picks the driver, so the hint must come first. The override priority lets it win
    // over the environment variable of the same hint.
    if (headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, OFFSCREEN_DRIVER, SDL_HINT_OVERRIDE);
    // SDL would turn Ctrl+C into an event, which a script in an endless loop never lets us read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    checkSdl(SDL_Init(SDL_INIT_VIDEO) == 0, "Cannot start the video driver");
}

Window::Window(const std::string& title, glm::ivec2 size, bool headless) : _video(headless)
{
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    _window.reset(
        checkSdl(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.x, size.y, SDL_WINDOW_OPENGL),
                 "Cannot open a window"));
    _context.reset(checkSdl(SDL_GL_CreateContext(_window.get()), "Cannot start OpenGL 3.3"));

    if (isOnDisplay()) {
        SDL_GL_SetSwapInterval(0); // The main loop keeps the pace, whatever the monitor's.
        SDL_StopTextInput();
        SDL_SetRelativeMouseMode(SDL_TRUE);
    }
}

bool Window::pumpEvents()
{
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // Returning here leaves later events in the queue and `_minimised` as it was.
        if (event.type == SDL_QUIT ||
            (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE))
            return false;
    }
    _minimised = SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED;
    return true;
}

bool Window::isOnDisplay() const
{
    // The `string_view` makes this compare characters, not pointers. `_video` is initialised
    // first, so there is a driver to name.
    return SDL_GetCurrentVideoDriver() != std::string_view(OFFSCREEN_DRIVER);
}

glm::ivec2 Window::drawableSize() const
{
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window.get(), &size.x, &size.y);
    return size;
}

void Window::swapBuffers()
{
    SDL_GL_SwapWindow(_window.get());
}

} // namespace host
