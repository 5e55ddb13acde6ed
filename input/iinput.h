// The "Input" service: keyboard and mouse for the other components.
#pragma once

#include "foundation/core.h"

#include <cstdint>

struct MouseState {
    /// Motion since the previous read: to the right, downwards, and of the wheel.
    std::int32_t x, y, z;
    /// Left, right, middle and five more; see `input::isDown`.
    std::uint8_t buttons[8];
};

namespace input {

/// The length of a keyboard state, which is indexed by DirectInput key code.
inline constexpr int KEY_COUNT = 256;

// The key codes that the components bind.
inline constexpr int KEY_W = 0x11;
inline constexpr int KEY_A = 0x1E;
inline constexpr int KEY_S = 0x1F;
inline constexpr int KEY_D = 0x20;
inline constexpr int KEY_LEFT_SHIFT = 0x2A;
inline constexpr int KEY_F5 = 0x3F;
inline constexpr int KEY_F6 = 0x40;

inline constexpr int BUTTON_LEFT = 0;
inline constexpr int BUTTON_RIGHT = 1;

constexpr bool isDown(std::uint8_t keyOrButton)
{
    return (keyOrButton & 0x80) != 0;
}

/// One client's view of the keyboard and the mouse. A read is false while the device cannot be
/// acquired, and throws `ccor::Exception` if it fails on a device that was just acquired anew.
class IInputDevice : public ccor::IBase {
public:
    /// After a read that is false, every key is up.
    virtual bool getKeyboardState(std::uint8_t keys[KEY_COUNT]) = 0;
    /// A read that is false leaves the record as it was.
    virtual bool getMouseState(MouseState* state) = 0;
    virtual void release() = 0;
};

class IInput : public ccor::IBase {
public:
    static constexpr std::uint32_t interfaceId = INPUT_INTERFACE_ID;

    /// The caller owns the device, which may outlive the service. Throws `ccor::Exception`.
    virtual IInputDevice* createDevice() = 0;
    /// The character that a key types on the US layout, or 0.
    virtual char keyToChar(std::uint32_t scanCode, bool shift) = 0;
};

} // namespace input
