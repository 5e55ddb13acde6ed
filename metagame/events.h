// The events that nodes send each other. An argument is valid only during the delivery.
#pragma once

// From the root to every node, the root included, once for each change since the previous frame.
inline constexpr int EVENT_KEY_UP = 50;            ///< `int*`: the scan code.
inline constexpr int EVENT_KEY_DOWN = 51;          ///< `int*`: the scan code.
inline constexpr int EVENT_MOUSE_BUTTON_UP = 52;   ///< `int*`: the button.
inline constexpr int EVENT_MOUSE_BUTTON_DOWN = 53; ///< `int*`: the button.
inline constexpr int EVENT_MOUSE_MOVE = 54;        ///< `Vector3f*`: x, y and the wheel.

// From a node of any class but the plain one to all others, while it is whole.
inline constexpr int EVENT_NODE_CREATED = 100;
inline constexpr int EVENT_NODE_DESTROYED = 101;

/// From a third-person camera to all others. `std::string*`: the name that it is looking for.
inline constexpr int EVENT_FIND_CHARACTER = 102;
/// From each character of that name back to the camera, with the same argument.
inline constexpr int EVENT_CHARACTER_FOUND = 103;
/// From the camera to the character that it drives.
inline constexpr int EVENT_CHARACTER_DRIVEN = 104;

/// From a scene to all others before its physics step. `float*`: the frame time in seconds.
inline constexpr int EVENT_PRE_SIMULATE = 200;
