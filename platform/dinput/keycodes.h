#pragma once

#include <windows.h>

#include <SDL_scancode.h>

#include <optional>

namespace dinput {

/// The DirectInput key code of a key of the standard keyboard.
std::optional<BYTE> toKeyCode(SDL_Scancode scancode);

} // namespace dinput
