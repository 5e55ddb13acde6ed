// Events as SDL would make them of a real keyboard and mouse.
#pragma once

#include <SDL.h>

inline void pushKey(SDL_Scancode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    // SDL copies the event into its queue, so the local one may go. The keyboard state that SDL
    // keeps is not changed by this.
    SDL_PushEvent(&event);
}

inline void pushButton(Uint8 button, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    SDL_PushEvent(&event);
}

inline void pushMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // Only the relative motion is set; the absolute position stays 0.
    event.motion.xrel = x;
    event.motion.yrel = y;
    SDL_PushEvent(&event);
}

inline void pushWheel(int notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    SDL_PushEvent(&event);
}
