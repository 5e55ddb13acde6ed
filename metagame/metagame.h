// The game's component object and its entity.
#pragma once

#include "foundation/core.h"
#include "foundation/engine.h"
#include "foundation/gui.h"
#include "foundation/nxglue.h"
#include "input/iinput.h"
#include "metagame/imetagame.h"
#include "metagame/node.h"

#include <array>
#include <optional>
#include <vector>

class MetagameComponent final : public ccor::IComponent {
public:
    const char* getVersion() override;
    const EntityClassEntry* getEntityClasses() override;
    void reserved() override {}
};

/// An asset that is loaded once, for nodes to clone its first clump.
struct PreloadedAsset {
    PreloadedAsset(const char* name, int type, const char* resource)
        : name(name), type(type), resource(resource)
    {
    }

    /// What the world file calls it; every clump of the asset is given this name.
    const char* name;
    int type;
    const char* resource;
    Owned<engine::IAsset> asset;
};

/// Holds all that lives as long as the game. There is one at a time, which the nodes reach through
/// the class-wide members. It has no world until F6 is pressed.
class Metagame final : public ccor::EntityBase, public virtual metagame::IMetagame {
public:
    static ccor::EntityBase* create() { return new Metagame; }

    Metagame();

    /// Throws `ccor::Exception`; the entity can be released afterwards.
    void init(std::uint32_t) override;
    /// Throws `ccor::Exception` for a world that cannot be built, and has no world afterwards.
    void update(float dt) override;
    void* queryInterface(std::uint32_t id) override;
    void release() override { delete this; }
    virtual ~Metagame();

    metagame::INode* getRoot() override { return _root.get(); }

    // This frame's input.
    const std::uint8_t* getKeyboardState() const { return _keyboardState.data(); }
    const MouseState* getMouseState() const { return &_mouseState; }

    NxPhysicsSDK* getPhysicsSdk() const { return _physicsSdk.get(); }

    /// The first clump of the asset of that name, which keeps it. Null if there is none.
    engine::IClump* findPreloadedClump(const char* name) const;

    static inline Metagame* _instance = nullptr;
    static inline engine::IEngine* _iEngine = nullptr;
    static inline gui::IGui* _iGui = nullptr;
    static inline input::IInput* _iInput = nullptr;

private:
    using KeyboardState = std::array<std::uint8_t, input::KEY_COUNT>;

    void startPhysics();
    void preloadAssets();

    void readInput();
    void sendInputEvents();
    void saveWorld();
    void loadWorld();

    Owned<NxPhysicsSDK> _physicsSdk;
    nx::MemoryAllocator _allocator;
    nx::OutputStream _outputStream;
    std::optional<nx::Cooker> _cooker;
    Owned<input::IInputDevice> _inputDevice;
    MouseState _mouseState{};
    MouseState _prevMouseState{};
    KeyboardState _keyboardState{};
    KeyboardState _prevKeyboardState{};
    std::vector<PreloadedAsset> _preloadedAssets;
    Owned<Node> _root;
};
