/*
 * Serves keyboard and mouse state through DirectInput. The core gets the static component from
 * `coreInitComponent`, finds the `Input` entity in its class list, and that entity makes
 * `InputDevice` objects for its clients. A device opens the keyboard and the mouse when it is
 * constructed and is then polled. Failed calls become `ccor::Exception` with a fixed line number
 * for the step, except where a read can simply report false.
 */
#include "input/component.h"

#include "input/keychars.h"

#include <algorithm>

namespace {

// `constinit` guarantees that no code has to run at load time before the object can be handed out.
constinit InputComponent _component;
// Set by `DllMain` when the library is loaded, and needed by `DirectInput8Create` later.
HINSTANCE _moduleInstance = nullptr;

// Where a failure is said to have happened. The numbers identify the step to whoever reads the
// message, so they stay the same when this file changes.
constexpr const char* SOURCE_FILE = "input/component.cpp";
constexpr int CREATE_LINE = 81;
// `openDevice` counts up from this number, one for each of its four steps.
constexpr int KEYBOARD_SET_UP_LINE = 84; // to 87
constexpr int MOUSE_SET_UP_LINE = 90;    // to 93
constexpr int KEYBOARD_READ_LINE = 130;
constexpr int MOUSE_READ_LINE = 154;

// Any other code becomes "Unknown.", but the message also carries the number itself in
// hexadecimal.
const char* describe(HRESULT result)
{
    switch (result) {
    case DIERR_INVALIDPARAM:
        return "An invalid parameter was passed to the returning function, or the object was not "
               "in a state that permitted the function to be called. This value is equal to the "
               "E_INVALIDARG standard COM return value.";
    case E_POINTER:
        return "Invalid pointer";
    case DIERR_OUTOFMEMORY:
        return "The DirectInput subsystem couldn't allocate sufficient memory to complete the "
               "call. This value is equal to the E_OUTOFMEMORY standard COM return value.";
    case DIERR_OLDDIRECTINPUTVERSION:
        return "The application requires a newer version of DirectInput.";
    case DIERR_BETADIRECTINPUTVERSION:
        return "The application was written for an unsupported prerelease version of DirectInput.";
    default:
        return "Unknown.";
    }
}

[[noreturn]] void throwDirectInputError(const char* file, int line, HRESULT result)
{
    throw ccor::Exception("DirectInput interface method was failed with result %x\n\n"
                          "Description: \"%s\"\nFile: \"%s\" line %d",
                          static_cast<unsigned>(result), describe(result), file, line);
}

void checkDirectInputResult(const char* file, int line, HRESULT result)
{
    // This is stricter than `FAILED`: a success code other than `DI_OK`, such as `S_FALSE`, throws
    // as well.
    if (result != DI_OK)
        throwDirectInputError(file, line, result);
}

/// Reads a device, and once more if that fails and the device can be acquired anew.
bool readDevice(IDirectInputDevice8A& device, DWORD size, void* state, int line)
{
    if (!FAILED(device.GetDeviceState(size, state)))
        return true;
    // `Acquire` gives `S_FALSE` for a device that is still acquired, so then, as when it fails,
    // the caller gets false. Only after a fresh acquisition is a second failed read an exception.
    if (device.Acquire() != DI_OK)
        return false;
    checkDirectInputResult(SOURCE_FILE, line, device.GetDeviceState(size, state));
    return true;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        _moduleInstance = instance;
    return TRUE;
}

ccor::IComponent* coreInitComponent(ccor::ICore* core)
{
    setCore(core);
    return &_component;
}

const char* InputComponent::getVersion()
{
    return CCOR_VERSION("Input");
}

const EntityClassEntry* InputComponent::getEntityClasses()
{
    // The pair of nulls ends the list. The array is static because the caller keeps a pointer to
    // it after the return.
    static constexpr EntityClassEntry classes[] = {{"Input", Input::create}, {nullptr, nullptr}};
    return classes;
}

void* Input::queryInterface(std::uint32_t id)
{
    // The cast matters: `IInput` is a virtual base, whose address may differ from that of the
    // entity, and a `void*` cannot be adjusted afterwards.
    return id == INPUT_INTERFACE_ID ? static_cast<input::IInput*>(this) : nullptr;
}

input::IInputDevice* Input::createDevice()
{
    // The caller owns the device and ends it with `release`.
    return new InputDevice;
}

char Input::keyToChar(std::uint32_t scanCode, bool shift)
{
    return characterOfKey(scanCode, shift);
}

InputDevice::InputDevice()
{
    mainwnd::IMainWnd* iMainWnd = nullptr;
    if (!lookupInterface("MainWnd", iMainWnd))
        throw ccor::Exception("An input device needs the \"MainWnd\" interface!");

    void* created = nullptr;
    const HRESULT result = DirectInput8Create(_moduleInstance, DIRECTINPUT_VERSION,
                                              IID_IDirectInput8A, &created, nullptr);
    // Ownership is taken before the result is checked, so an object that came with an unexpected
    // success code is released when the check throws.
    _directInput.reset(static_cast<IDirectInput8A*>(created));
    checkDirectInputResult(SOURCE_FILE, CREATE_LINE, result);

    _keyboard = openDevice(GUID_SysKeyboard, c_dfDIKeyboard, *iMainWnd, KEYBOARD_SET_UP_LINE);
    // If this throws, the destructor does not run, but the members already set still release the
    // keyboard and DirectInput.
    _mouse = openDevice(GUID_SysMouse, c_dfDIMouse2, *iMainWnd, MOUSE_SET_UP_LINE);
}

InputDevice::~InputDevice()
{
    // Both pointers are set here, since a constructor that fails leaves no object to destroy. The
    // devices are given up and released before the DirectInput object that made them.
    _keyboard->Unacquire();
    _mouse->Unacquire();
    _keyboard.reset();
    _mouse.reset();
    _directInput.reset();
}

bool InputDevice::getKeyboardState(std::uint8_t keys[input::KEY_COUNT])
{
    // Cleared first, so that keys from an earlier call do not remain in the caller's buffer when
    // the read fails.
    std::fill_n(keys, input::KEY_COUNT, 0);
    return readDevice(*_keyboard, input::KEY_COUNT, keys, KEYBOARD_READ_LINE);
}

bool InputDevice::getMouseState(MouseState* state)
{
    _rawMouseState = {};
    // On false the caller's `state` is left untouched, unlike the keyboard's buffer, which has
    // been cleared.
    if (!readDevice(*_mouse, sizeof _rawMouseState, &_rawMouseState, MOUSE_READ_LINE))
        return false;

    // The axes are relative in this data format: they tell the movement since the last read, not a
    // position.
    state->x = _rawMouseState.lX;
    state->y = _rawMouseState.lY;
    state->z = _rawMouseState.lZ;
    std::ranges::copy(_rawMouseState.rgbButtons, state->buttons);
    return true;
}

auto InputDevice::openDevice(const GUID& kind, const DIDATAFORMAT& format,
                             mainwnd::IMainWnd& mainWnd, int firstLine)
    -> ComOwned<IDirectInputDevice8A>
{
    int line = firstLine;
    // Each check uses up one number: for the keyboard, 84 is the creation, 85 the data format, 86
    // the cooperative level and 87 the acquisition. A new step in between would shift the numbers
    // after it.
    const auto step = [&](HRESULT result) { checkDirectInputResult(SOURCE_FILE, line++, result); };

    IDirectInputDevice8A* created = nullptr;
    const HRESULT result = _directInput->CreateDevice(kind, &created, nullptr);
    ComOwned<IDirectInputDevice8A> device(created);
    step(result);
    // DirectInput refuses to acquire a device without a data format, and neither the format nor
    // the cooperative level can be changed while it is acquired, so `Acquire` comes last.
    step(device->SetDataFormat(&format));
    // Background access keeps the device readable while another window is in front, and
    // non-exclusive access leaves it to other programs too.
    step(device->SetCooperativeLevel(mainWnd.getHandle(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND));
    step(device->Acquire());
    return device;
}
