// The input library: its component object, its entity and the devices that the entity makes.
#pragma once

#include "foundation/core.h"
#include "foundation/mainwnd.h"
#include "input/iinput.h"

#include <dinput.h>

#include <memory>

CCOR_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

class InputComponent final : public ccor::INamedComponent {
public:
    const char* getVersion() override;
    const EntityClassEntry* getEntityClasses() override;
    void reserved() override {}
    const char* getName() override { return "Input"; }
};

/// Keeps no state and has no work in a frame: every client polls its own device.
class Input final : public ccor::EntityBase, public virtual input::IInput {
public:
    static ccor::EntityBase* create() { return new Input; }

    void init(std::uint32_t) override {}
    void update(float) override {}
    void* queryInterface(std::uint32_t id) override;
    void release() override { delete this; }
    virtual ~Input() = default;

    input::IInputDevice* createDevice() override;
    char keyToChar(std::uint32_t scanCode, bool shift) override;
};

class InputDevice final : public virtual input::IInputDevice {
public:
    /// Acquires the keyboard and the mouse on the host's main window, or throws `ccor::Exception`.
    InputDevice();
    virtual ~InputDevice();

    bool getKeyboardState(std::uint8_t keys[input::KEY_COUNT]) override;
    bool getMouseState(MouseState* state) override;
    void release() override { delete this; }

private:
    struct CallComRelease {
        void operator()(auto* object) const { object->Release(); }
    };
    template <class T>
    using ComOwned = std::unique_ptr<T, CallComRelease>;

    ComOwned<IDirectInputDevice8A> openDevice(const GUID& kind, const DIDATAFORMAT& format,
                                              mainwnd::IMainWnd& mainWnd, int firstLine);

    ComOwned<IDirectInput8A> _directInput;
    ComOwned<IDirectInputDevice8A> _keyboard;
    ComOwned<IDirectInputDevice8A> _mouse;
    DIMOUSESTATE2 _rawMouseState{};
};
