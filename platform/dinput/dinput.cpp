/*
 * Answers the DirectInput 8 calls for a keyboard and a mouse out of SDL's events.
 * DirectInput8Create hands out a factory whose CreateDevice makes the devices, and a device needs
 * SetDataFormat before Acquire. Acquiring loads what is held down and registers an event watch,
 * which feeds events to the device's handle method; GetDeviceState then copies the gathered state
 * out. A key or button keeps its state across reads, while the mouse's motion starts again from
 * zero after each.
 */
#include <dinput.h>

#include "platform/dinput/keycodes.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

namespace dinput {
namespace {

constexpr BYTE DOWN = 0x80;
constexpr int WHEEL_NOTCH = 120;

/// While it is acquired, a device watches the events that the host pumps or pushes. It takes none
/// of them out of the queue, so the host and any number of devices see them all.
class Device : public IDirectInputDevice8A {
public:
    explicit Device(const DIDATAFORMAT& format) : _stateSize(format.dwDataSize) {}
    virtual ~Device() = default;

    // No references are counted, so the first call destroys the device.
    ULONG Release() override
    {
        // SDL holds a bare pointer to this device while it is acquired, so the watch must go
        // before the memory does.
        Unacquire();
        delete this;
        return 0;
    }

    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        if (!format)
            return E_POINTER;
        // The size is all that is compared, as it is all that a format holds.
        if (format->dwDataSize != _stateSize)
            return DIERR_INVALIDPARAM;
        _hasFormat = true;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override
    {
        if (!window)
            return E_HANDLE;
        // Both flags must be there and no other: 0x02 | 0x08 = 0x0A is the one value that passes.
        return flags == (DISCL_NONEXCLUSIVE | DISCL_BACKGROUND) ? DI_OK : DIERR_INVALIDPARAM;
    }

    HRESULT Acquire() override
    {
        if (_acquired)
            return DI_NOEFFECT;
        if (!_hasFormat)
            return DIERR_INVALIDPARAM;
        // SDL counts the starts of a subsystem. Unacquire gives this one back without ending the
        // host's own use of events.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            return E_FAIL;
        // Replaces what an earlier acquisition left behind, such as a key that was let go while no
        // watch was registered.
        restart();
        SDL_AddEventWatch(watch, this);
        _acquired = true;
        return DI_OK;
    }

    HRESULT Unacquire() override
    {
        if (!_acquired)
            return DI_NOEFFECT;
        SDL_DelEventWatch(watch, this);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        _acquired = false;
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, LPVOID state) override
    {
        if (!state)
            return E_POINTER;
        if (!_acquired)
            return DIERR_NOTACQUIRED;
        // The read methods copy a fixed number of bytes, so a buffer of another size is refused
        // before they run.
        if (size != _stateSize)
            return DIERR_INVALIDPARAM;
        read(state);
        return DI_OK;
    }

private:
    /// Starts over from what is held down at this moment.
    virtual void restart() = 0;
    virtual void handle(const SDL_Event& event) = 0;
    virtual void read(void* state) = 0;

    static int watch(void* device, SDL_Event* event)
    {
        static_cast<Device*>(device)->handle(*event);
        // SDL ignores what an event watch returns.
        return 0;
    }

    const DWORD _stateSize;
    bool _hasFormat = false;
    bool _acquired = false;
};

class Keyboard final : public Device {
public:
    Keyboard() : Device(c_dfDIKeyboard) {}

private:
    void restart() override
    {
        int count = 0;
        const Uint8* held = SDL_GetKeyboardState(&count);
        // Keys that are up are written too, which clears stale ones.
        for (int scancode = 0; scancode < count; ++scancode)
            setKey(static_cast<SDL_Scancode>(scancode), held[scancode]);
    }

    void handle(const SDL_Event& event) override
    {
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
            setKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
    }

    void read(void* state) override { std::memcpy(state, _keys.data(), _keys.size()); }

    void setKey(SDL_Scancode scancode, bool down)
    {
        // A scancode without a key code is dropped. A code is a byte, so it fits the 256 entries.
        if (const auto code = toKeyCode(scancode))
            _keys[*code] = down ? DOWN : 0;
    }

    std::array<BYTE, c_dfDIKeyboard.dwDataSize> _keys{};
};

class Mouse final : public Device {
public:
    Mouse() : Device(c_dfDIMouse2) {}

private:
    /// SDL's numbers of the buttons, in DirectInput's order.
    static constexpr Uint8 BUTTONS[] = {
        SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, 4, 5, 6, 7, 8};

    void restart() override
    {
        _state = {};
        // SDL packs the buttons into a mask, where button n is bit n - 1.
        const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
        for (const Uint8 button : BUTTONS)
            setButton(button, held & SDL_BUTTON(button));
    }

    void handle(const SDL_Event& event) override
    {
        switch (event.type) {
        case SDL_MOUSEMOTION:
            gather(_state.lX, event.motion.xrel);
            gather(_state.lY, event.motion.yrel);
            break;
        case SDL_MOUSEWHEEL:
            // Widened before the multiplication, so that it cannot overflow. Two notches give 240.
            gather(_state.lZ, std::int64_t{event.wheel.y} * WHEEL_NOTCH);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            setButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
    }

    void read(void* state) override
    {
        std::memcpy(state, &_state, sizeof _state);
        // Motions of 3 and 4 between two reads come out as 7, and a read straight after gives 0.
        // The buttons stay as they are.
        _state.lX = _state.lY = _state.lZ = 0;
    }

    void setButton(Uint8 button, bool down)
    {
        // The place in BUTTONS is the index in the state: SDL's button 3, the right one, sets
        // rgbButtons[1]. Buttons that are not listed are ignored.
        if (const Uint8* found = std::ranges::find(BUTTONS, button); found != std::end(BUTTONS))
            _state.rgbButtons[found - BUTTONS] = down ? DOWN : 0;
    }

    static void gather(LONG& axis, std::int64_t motion)
    {
        using Limits = std::numeric_limits<LONG>;
        // Added in 64 bits and held at the limits, so a long wait between reads cannot wrap the
        // axis round to the other direction.
        axis = static_cast<LONG>(
            std::clamp<std::int64_t>(axis + motion, Limits::min(), Limits::max()));
    }

    DIMOUSESTATE2 _state{};
};

class DirectInput final : public IDirectInput8A {
public:
    // Devices keep no pointer to the factory, so they may outlive it.
    ULONG Release() override
    {
        delete this;
        return 0;
    }

    HRESULT CreateDevice(const GUID& kind, IDirectInputDevice8A** device, void*) override
    {
        if (!device)
            return E_POINTER;
        *device = nullptr;
        if (kind == GUID_SysKeyboard)
            *device = new (std::nothrow) Keyboard;
        else if (kind == GUID_SysMouse)
            *device = new (std::nothrow) Mouse;
        else
            return DIERR_DEVICENOTREG;
        return *device ? DI_OK : DIERR_OUTOFMEMORY;
    }
};

} // namespace
} // namespace dinput

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const GUID& interfaceId, LPVOID* out,
                           void*)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!instance)
        return DIERR_INVALIDPARAM;
    // Together with the next check, this lets through exactly DIRECTINPUT_VERSION.
    if (version > DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (version < DIRECTINPUT_VERSION)
        return DIERR_BETADIRECTINPUTVERSION;
    if (interfaceId != IID_IDirectInput8A)
        return E_NOINTERFACE;

    IDirectInput8A* directInput = new (std::nothrow) dinput::DirectInput;
    *out = directInput;
    return directInput ? DI_OK : DIERR_OUTOFMEMORY;
}
