// The DirectInput 8 keyboard and mouse, as far as the input component uses them.
#pragma once

#include <windows.h>

inline constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

inline constexpr HRESULT DI_OK = S_OK;
inline constexpr HRESULT DI_NOEFFECT = S_FALSE;
inline constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HRESULT DIERR_OUTOFMEMORY = E_OUTOFMEMORY;
inline constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000C);
inline constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001E);
inline constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047E);
inline constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = static_cast<HRESULT>(0x80070481);

inline constexpr DWORD DISCL_NONEXCLUSIVE = 0x02;
inline constexpr DWORD DISCL_BACKGROUND = 0x08;

/// Names an interface or a device.
enum GUID { IID_IDirectInput8A, GUID_SysKeyboard, GUID_SysMouse };

struct DIMOUSESTATE2 {
    /// Motion since the previous read: to the right, downwards, and 120 for a notch of the wheel.
    LONG lX, lY, lZ;
    /// Left, right, middle and five more; bit 0x80 is set while a button is down.
    BYTE rgbButtons[8];
};

struct DIDATAFORMAT {
    DWORD dwDataSize;
};

/// A byte for each key code; bit 0x80 is set while the key is down.
inline constexpr DIDATAFORMAT c_dfDIKeyboard{256};
inline constexpr DIDATAFORMAT c_dfDIMouse2{sizeof(DIMOUSESTATE2)};

struct IDirectInputDevice8A {
    virtual ULONG Release() = 0;
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    /// Non-exclusive background access is the only level there is.
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    /// Needs a data format. `DI_NOEFFECT` if the device is acquired already.
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    virtual HRESULT GetDeviceState(DWORD size, LPVOID state) = 0;

protected:
    ~IDirectInputDevice8A() = default;
};

struct IDirectInput8A {
    virtual ULONG Release() = 0;
    virtual HRESULT CreateDevice(const GUID& kind, IDirectInputDevice8A** device, void* outer) = 0;

protected:
    ~IDirectInput8A() = default;
};

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const GUID& interfaceId, LPVOID* out,
                           void* outer);
