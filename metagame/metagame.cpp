/*
 * Runs the game from frame to frame and owns what the nodes need: physics, input device, asset
 * templates and the tree itself. The host creates the entity through the component's class table,
 * and init then looks up the interfaces before it builds anything on them. Each update reads the
 * input, sends its changes through the tree, handles the save and load keys and updates the nodes
 * last. Nodes reach the shared objects through static members, so tear-down deletes the tree
 * before it clears those.
 */
#include "metagame/metagame.h"

#include "foundation/callbacks.h"
#include "metagame/caption.h"
#include "metagame/loader.h"
#include "metagame/worldfile.h"

#include <windows.h>

#include <cassert>
#include <cstring>
#include <span>

namespace {

// Constant initialization makes the object usable before any dynamic initializer runs.
constinit MetagameComponent _component;

// Pairs of parameter number and value, which startPhysics hands to the SDK once it exists.
constexpr nx::Parameter PHYSICS_PARAMETERS[] = {{9, 0.001f}, {37, 1}, {39, 1}, {47, 1}, {48, 1}};

constexpr int SAVE_KEY = input::KEY_F5;
constexpr int LOAD_KEY = input::KEY_F6;

/// How long a frame waits in which the host cannot draw.
constexpr DWORD PAUSE_MILLISECONDS = 50;

engine::IClump* setClumpName(engine::IClump* clump, void* data)
{
    clump->setName(static_cast<const char*>(data));
    return clump;
}

void quitWith(const char* message)
{
    coreLog(getCore(), "%s", message);
    // This only posts the quit message and returns, so the caller still has to skip the frame.
    PostQuitMessage(0);
}

/// If the host cannot draw, this pauses or asks it to quit.
bool hostCanDraw()
{
    switch (Metagame::_iEngine->getCooperativeState()) {
    case engine::COOPERATIVE_LOST:
    case engine::COOPERATIVE_NOT_RESET:
        // Either state may pass, so the game waits and tries again in the next frame, without
        // spinning meanwhile.
        Sleep(PAUSE_MILLISECONDS);
        return false;
    case engine::COOPERATIVE_DRIVER_ERROR:
        quitWith("Driver internal error occured during cooperative work!");
        return false;
    }
    if (!Metagame::_iEngine->checkFullScreenCooperation()) {
        quitWith("Error during full screen cooperative work!");
        return false;
    }
    return true;
}

/// One event for each key or button that has changed, with its index as the argument.
void sendChanges(Node& root, std::span<const std::uint8_t> before,
                 std::span<const std::uint8_t> now, int downEvent, int upEvent)
{
    for (int i = 0; i < std::ssize(now); ++i) {
        // Only a change between up and down counts, so a held key sends one event. `before` must
        // be at least as long as `now`.
        if (input::isDown(now[i]) != input::isDown(before[i])) {
            // Handlers get a pointer that they can write through, so they are given a copy and not
            // the loop's counter.
            int index = i;
            root.notify(input::isDown(now[i]) ? downEvent : upEvent, &index, true);
        }
    }
}

} // namespace

// ---- The component ----------------------------------------------------------

ccor::IComponent* coreInitComponent(ccor::ICore* core)
{
    setCore(core);
    return &_component;
}

const char* MetagameComponent::getVersion()
{
    return CCOR_VERSION("Metagame");
}

const EntityClassEntry* MetagameComponent::getEntityClasses()
{
    // Static, because the caller keeps using the table after the return. The null entry marks its
    // end.
    static constexpr EntityClassEntry classes[] = {{"Metagame", Metagame::create},
                                                   {nullptr, nullptr}};
    return classes;
}

// ---- Set-up and tear-down ---------------------------------------------------

Metagame::Metagame()
{
    _instance = this;
}

void Metagame::init(std::uint32_t)
{
    lookupInterface("Engine", _iEngine);
    lookupInterface("Gui", _iGui);
    lookupInterface("Input", _iInput);
    // Nothing has been built yet at this point, and the destructor allows for a missing engine.
    if (!_iEngine || !_iGui || !_iInput)
        throw ccor::Exception("Critical interface cannot be found!");

    _iEngine->setLoadingCallback(loadingCallback, this);
    startPhysics();
    _inputDevice.reset(_iInput->createDevice());
    assert(_inputDevice);
    preloadAssets();
}

// The order matters. The SDK was given the addresses of `_allocator` and `_outputStream`, which
// are declared after it and so would be destroyed before it; the explicit resets end the cooker
// and the SDK while both still exist.
Metagame::~Metagame()
{
    // The nodes give back their actors and clones while the runtime and the templates still exist.
    _root.reset();
    for (PreloadedAsset& entry : _preloadedAssets)
        entry.asset.reset();
    _inputDevice.reset();
    _cooker.reset();
    _physicsSdk.reset();
    if (_iEngine)
        _iEngine->setLoadingCallback(nullptr, nullptr);

    _instance = nullptr;
    _iEngine = nullptr;
    _iGui = nullptr;
    _iInput = nullptr;
}

void* Metagame::queryInterface(std::uint32_t id)
{
    // The cast comes before the conversion to void*, because the interface part may lie at another
    // address than the object.
    return id == METAGAME_INTERFACE_ID ? static_cast<metagame::IMetagame*>(this) : nullptr;
}

engine::IClump* Metagame::findPreloadedClump(const char* name) const
{
    engine::IClump* clump = nullptr;
    for (const PreloadedAsset& entry : _preloadedAssets) {
        // The first loaded asset of that name decides, even if it turns out to have no clump.
        if (entry.asset && std::strcmp(entry.name, name) == 0) {
            entry.asset->forAllClumps(takeFirstClump, &clump);
            break;
        }
    }
    return clump;
}

void Metagame::startPhysics()
{
    const NxPhysicsSDKDesc nxPhysicsSDKDesc{};
    NxSDKCreateError errorCode = NXCE_NO_ERROR;
    _physicsSdk.reset(NxCreatePhysicsSDK(NX_SDK_VERSION_2_6_2, &_allocator, &_outputStream,
                                         nxPhysicsSDKDesc, &errorCode));
    if (!_physicsSdk)
        throw ccor::Exception("PhysX driver is not found!");

    _cooker.emplace(&_allocator, &_outputStream);
    // NxGetPhysicsSDK gives the SDK that was just created, so this has to follow the check above.
    for (const auto& [number, value] : PHYSICS_PARAMETERS)
        NxGetPhysicsSDK()->setParameter(number, value);
}

void Metagame::preloadAssets()
{
    _preloadedAssets.emplace_back("Tervin", engine::ASSET_MODEL, "./res/x/tervin.x");

    for (PreloadedAsset& entry : _preloadedAssets) {
        assert(!entry.asset);
        entry.asset.reset(_iEngine->loadAsset(entry.type, entry.resource));
        if (!entry.asset) {
            throw ccor::Exception("Cannot load the Character template \"%s\" from \"%s\"",
                                  entry.name, entry.resource);
        }
        // The callback takes a plain void*, hence the cast; setClumpName only reads the name.
        entry.asset->forAllClumps(setClumpName, const_cast<char*>(entry.name));
    }
}

// ---- The frame --------------------------------------------------------------

void Metagame::update(float dt)
{
    // A skipped frame leaves the recorded input alone, so a key that changed meanwhile and stays
    // so is reported in the next full frame.
    if (!hostCanDraw())
        return;

    readInput();
    if (_root)
        sendInputEvents();

    // Both keys act on every frame in which they are down.
    if (_root && input::isDown(_keyboardState[SAVE_KEY]))
        saveWorld();
    // Saving comes first, so with both keys down the old world is written before it is replaced.
    if (input::isDown(_keyboardState[LOAD_KEY]))
        loadWorld();

    // Loading may have replaced the tree, so the pointer is tested anew. A new world gets its
    // first update in this same frame.
    if (_root)
        _root->update(dt);
}

void Metagame::readInput()
{
    // The old state must be copied before the reads overwrite it, or sendChanges would find no
    // difference.
    _prevMouseState = _mouseState;
    _prevKeyboardState = _keyboardState;

    // A failed read leaves the record as it was, and the last motion must not count again.
    if (!_inputDevice->getMouseState(&_mouseState))
        _mouseState.x = _mouseState.y = _mouseState.z = 0;
    _inputDevice->getKeyboardState(_keyboardState.data());
}

void Metagame::sendInputEvents()
{
    sendChanges(*_root, _prevKeyboardState, _keyboardState, EVENT_KEY_DOWN, EVENT_KEY_UP);
    sendChanges(*_root, _prevMouseState.buttons, _mouseState.buttons, EVENT_MOUSE_BUTTON_DOWN,
                EVENT_MOUSE_BUTTON_UP);

    Vector3f dXdYdZ;
    dXdYdZ.set(_mouseState.x, _mouseState.y, _mouseState.z);
    // A turn of the wheel alone is enough for an event; a mouse at rest sends none.
    if (dXdYdZ.length() > 0)
        _root->notify(EVENT_MOUSE_MOVE, &dXdYdZ, true);
}

void Metagame::saveWorld()
{
    TiXmlDocument document;
    // Needs a world; update checks for one before it calls this.
    _root->saveDocument(&document);
    writeWorldFile(document);
}

/// The running world stays until the file is known to hold another.
void Metagame::loadWorld()
{
    ShallowDocument document;
    if (!readWorldFile(&document))
        return;
    // The old tree goes first, so that two worlds never exist side by side. If loadTree throws,
    // `_root` stays empty.
    _root.reset();
    _root.reset(loadTree(&document));
}
