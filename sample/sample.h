// The ball-and-bat demo: a ball bounces through a level at constant speed, and a bat is held in
// front of a camera that the mouse orbits.
#pragma once

#include "foundation/core.h"
#include "foundation/engine.h"
#include "foundation/terrainmesh.h"
#include "input/iinput.h"
#include "sample/memstream.h"

#include <memory>
#include <optional>
#include <vector>

class SampleComponent final : public ccor::IComponent {
public:
    const char* getVersion() override;
    const EntityClassEntry* getEntityClasses() override;
    void reserved() override {}
};

/// One sector of the level as a static actor, which is in the scene while this lives. Its cooked
/// mesh stays with the physics runtime.
class Terrain {
public:
    /// The sector must have geometry. Throws `ccor::Exception`.
    Terrain(engine::ISector* sector, NxScene* scene);
    virtual ~Terrain() = default;

private:
    nx::TerrainMesh _mesh;
    nx::OwnedActor _phTerrainActor;
    NxTriangleMeshShape* _phTerrainShape = nullptr;
};

class Sample final : public ccor::EntityBase {
public:
    static ccor::EntityBase* create() { return new Sample; }

    /// Throws `ccor::Exception`; the entity can be released afterwards.
    void init(std::uint32_t) override;
    void update(float dt) override;
    void* queryInterface(std::uint32_t) override { return nullptr; }
    void release() override { delete this; }

private:
    ~Sample();

    // Set-up
    void findServices();
    void startPhysics();
    void loadLevel();
    Owned<engine::IAsset> loadAsset(const char* file);
    engine::ClumpInBsp addFirstClump(engine::IAsset& asset, const char* file);
    void createScene();
    void createTerrains();
    void createBallAndBat();

    // The frame
    void orbitCamera(float dt);
    Matrix4f placeCamera();
    Matrix4f aimBat(const Matrix4f& cameraMatrix);
    void stepPhysics(const Matrix4f& batMatrix, float dt);
    void draw(const Matrix4f& cameraMatrix);

    input::IInput* _iInput = nullptr;
    Owned<input::IInputDevice> _inputDevice;
    MemoryAllocator _allocator;
    OutputStream _outputStream;
    engine::IEngine* _iEngine = nullptr;

    // The clumps and the BSP belong to their assets.
    Owned<engine::IAsset> _sceneAsset;
    Owned<engine::IAsset> _ballAsset;
    engine::ClumpInBsp _ballClump;
    Owned<engine::IAsset> _batAsset;
    engine::ClumpInBsp _batClump;
    engine::IClump* _lights = nullptr;
    engine::IBsp* _bsp = nullptr;

    // Engine units and degrees.
    const Vector3f _cameraTarget{0, 0, 0};
    float _cameraPitch = 0;
    float _cameraYaw = 0;
    float _cameraDistance = 1000;

    Owned<NxPhysicsSDK> _phSDK;
    std::optional<nx::Cooker> _cooker;
    NxBounds3 _phBounds;
    NxSceneLimits _phLimits;
    NxSceneDesc _phSceneDesc;
    nx::OwnedScene _phScene;
    // These two go with the scene.
    NxActor* _phBall = nullptr;
    NxActor* _phBat = nullptr;
    std::vector<std::unique_ptr<Terrain>> _terrains;
};
