/*
 * Hands the core one component, whose class table creates the `Sample` entity. Set-up fills the
 * entity's members step by step, from services and physics to the level, the scene and its actors.
 * Each frame then runs from the mouse to the camera to the bat, through the physics step to the
 * ball's model, and ends with drawing. Engine and physics keep separate units, so poses and
 * positions pass through conversion helpers on their way between the two.
 */
#include "sample/sample.h"

#include "foundation/callbacks.h"
#include "foundation/units.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// `constinit` makes the compiler reject a constructor that would have to run at start-up, so the
// component is ready before any dynamic initialisation.
constinit SampleComponent _component;

constexpr const char* LEVEL_FILE = "./res/level00/level00.rv";
constexpr const char* BALL_FILE = "./res/level00/ball.rv";
constexpr const char* BAT_FILE = "./res/level00/bat.rv";

// Physics, in physics units.
constexpr nx::Parameter PHYSICS_PARAMETERS[] = {{9, 100}, {37, 1}, {39, 1}, {46, 1}, {47, 1}};
constexpr NxU32 SCENE_LIMIT = 100;
constexpr float RESTITUTION = 1;
constexpr float FRICTION = 0.5f;
constexpr float BALL_RADIUS = 0.25f;
constexpr NxVec3 BALL_START{5, 5, 5};
constexpr NxVec3 BALL_START_VELOCITY{-1, -1, -1};
constexpr float BALL_SPEED = 10;
constexpr NxVec3 BAT_HALF_EXTENTS{0.01f, 2, 2};
constexpr float PHYSICS_TIME_SCALE = 0.25f;

// The view, in engine units, degrees and seconds.
constexpr float TURN_PER_MOUSE_COUNT = 0.125f;
constexpr float MIN_PITCH = -89;
// The starting pitch of 0 lies outside this range, so with the mouse at rest the first frame's
// clamp brings it to -1.
constexpr float MAX_PITCH = -1;
constexpr float APPROACH_SPEED = 100;
constexpr float RETREAT_SPEED = 250;
constexpr float MIN_DISTANCE = 100;
constexpr float BAT_OFFSET = -100;
constexpr float CAMERA_WEIGHT_IN_AIM = -2;
constexpr float LIGHTS_SPIN = 45;
constexpr float FIELD_OF_VIEW = 75;
constexpr float NEAR_PLANE = 1;
constexpr float FAR_PLANE = 100'000;
constexpr Vector4f BACKGROUND{1, 1, 1, 1};

/// Passes on a result that is there. For a null one it throws, naming what is missing.
template <class T>
T* require(T* result, const char* what, const char* file = nullptr)
{
    if (result)
        return result;
    if (file)
        throw ccor::Exception("The sample cannot get %s from \"%s\"!", what, file);
    throw ccor::Exception("The sample cannot get %s!", what);
}

// A clump of another name is returned as it is, which lets the walk go on. The match goes to
// `takeFirstClump`, which stores it through `data`. The comparison is exact, case included.
engine::IClump* findLightsClump(engine::IClump* clump, void* data)
{
    return std::strcmp(clump->getName(), "Lights") == 0 ? takeFirstClump(clump, data) : clump;
}

// Returns the sector whether or not it was collected, so one without geometry is skipped and does
// not end the walk. `Terrain` relies on this filter, because it uses the geometry unchecked in a
// release build.
engine::ISector* collectSectorWithGeometry(engine::ISector* sector, void* data)
{
    if (sector->getGeometry())
        static_cast<std::vector<engine::ISector*>*>(data)->push_back(sector);
    return sector;
}

// Gives a mesh record back to the engine, also when an exception leaves `Terrain`'s constructor.
// It holds no state and so looks the engine up at each release.
struct ReleaseMeshData {
    void operator()(engine::MeshData* mesh) const
    {
        engine::IEngine* iEngine = nullptr;
        lookupInterface("Engine", iEngine)->releaseMeshData(mesh);
    }
};

// Ball and bat differ only in their shape and extra flags. With no damping here and no gravity in
// the scene, nothing but contacts changes the ball's motion within a step. The callers check the
// result for null.
NxActor* createBody(NxScene& scene, const NxShapeDesc& shape, NxU32 extraFlags)
{
    const NxBodyDesc nxBodyDesc{.massSpaceInertia{0, 0, 0},
                                .mass = 1,
                                .linearDamping = 0,
                                .angularDamping = 0,
                                .flags = NX_BF_VISUALIZATION | extraFlags,
                                .solverIterationCount = 16};
    return scene.createActor({.body = &nxBodyDesc, .shapes{&shape}});
}

} // namespace

// ---- The component ----------------------------------------------------------

ccor::IComponent* coreInitComponent(ccor::ICore* core)
{
    setCore(core);
    return &_component;
}

const char* SampleComponent::getVersion()
{
    return CCOR_VERSION("Sample");
}

const EntityClassEntry* SampleComponent::getEntityClasses()
{
    // The table is static, so the returned pointer outlives the call. The pair of nulls marks its
    // end.
    static constexpr EntityClassEntry classes[] = {{"Sample", Sample::create}, {nullptr, nullptr}};
    return classes;
}

// ---- Set-up and tear-down ---------------------------------------------------

Terrain::Terrain(engine::ISector* sector, NxScene* scene)
{
    assert(sector->getGeometry());
    const std::unique_ptr<engine::MeshData, ReleaseMeshData> record(
        sector->getGeometry()->getMeshData());
    _mesh = nx::TerrainMesh(*require(record.get(), "a sector's mesh", LEVEL_FILE));

    NxTriangleMesh* cooked = nx::cookMesh<MemoryWriteBuffer>(_mesh.describe());
    require(cooked, "a sector's cooked mesh", LEVEL_FILE);
    // The actor goes into its owner before it is checked. If a later check throws, the members
    // built so far are destroyed, and the actor leaves the scene with them.
    _phTerrainActor = {nx::createTerrainActor(*scene, *cooked), {scene}};
    require(_phTerrainActor.get(), "a sector's physics actor", LEVEL_FILE);
    // `isTriangleMesh` gives null for a shape of another type, which the next line turns into an
    // exception.
    _phTerrainShape = _phTerrainActor->getShapes()[0]->isTriangleMesh();
    require(_phTerrainShape, "a sector's shape", LEVEL_FILE);
}

// The order matters: the scene takes its bounds from the level's BSP, the terrains need both the
// BSP and the scene, and the ball and bat need the scene. A throw leaves the later members empty.
void Sample::init(std::uint32_t)
{
    findServices();
    startPhysics();
    loadLevel();
    createScene();
    createTerrains();
    createBallAndBat();
}

// Clumps go before the assets that own them, and the level's asset goes after both, because its
// BSP holds the clumps. In the same way the terrain actors go before the scene and the scene
// before the runtime. Resetting an empty member does nothing, so this also works after an `init`
// that stopped halfway.
Sample::~Sample()
{
    _ballClump.reset();
    _ballAsset.reset();
    _batClump.reset();
    _batAsset.reset();
    _sceneAsset.reset();
    _inputDevice.reset();
    for (std::unique_ptr<Terrain>& terrain : _terrains)
        terrain.reset();
    _phScene.reset();
    _cooker.reset();
    _phSDK.reset();
}

void Sample::findServices()
{
    require(lookupInterface("Engine", _iEngine), "the \"Engine\" interface");
    require(lookupInterface("Input", _iInput), "the \"Input\" interface");
    _inputDevice.reset(require(_iInput->createDevice(), "an input device"));
}

void Sample::startPhysics()
{
    _phSDK.reset(require(NxCreatePhysicsSDK(NX_SDK_VERSION_2_2_0, &_allocator, &_outputStream),
                         "the physics runtime"));
    _cooker.emplace(nullptr, nullptr);
    for (const auto& [number, value] : PHYSICS_PARAMETERS)
        _phSDK->setParameter(number, value);
}

void Sample::loadLevel()
{
    _sceneAsset = loadAsset(LEVEL_FILE);
    _sceneAsset->forAllBsps(takeFirstBsp, &_bsp);
    // Checked at this point because the next walk, `addFirstClump` and `createScene` use `_bsp`
    // without a check of their own.
    require(_bsp, "a world", LEVEL_FILE);
    _sceneAsset->forAllClumps(addClumpToBsp, _bsp);

    _ballAsset = loadAsset(BALL_FILE);
    _ballClump = addFirstClump(*_ballAsset, BALL_FILE);
    _batAsset = loadAsset(BAT_FILE);
    _batClump = addFirstClump(*_batAsset, BAT_FILE);

    _sceneAsset->forAllClumps(findLightsClump, &_lights);
    require(_lights, "a clump named \"Lights\"", LEVEL_FILE);
}

Owned<engine::IAsset> Sample::loadAsset(const char* file)
{
    return Owned<engine::IAsset>(
        require(_iEngine->loadAsset(engine::ASSET_WORLD, file), "an asset", file));
}

engine::ClumpInBsp Sample::addFirstClump(engine::IAsset& asset, const char* file)
{
    engine::IClump* clump = nullptr;
    asset.forAllClumps(takeFirstClump, &clump);
    return engine::addToBsp(require(clump, "a clump", file), _bsp);
}

void Sample::createScene()
{
    // The bounds and limits are members, because the scene description, a member too, keeps
    // pointers to them.
    _phBounds = {toNxVec3(_bsp->getInf()), toNxVec3(_bsp->getSup())};
    _phLimits = nx::uniformLimits(SCENE_LIMIT);
    _phSceneDesc = {.gravity{0, 0, 0},
                    .maxTimestep = 1.0f / 60,
                    .maxIter = 1,
                    .timeStepMethod = NX_TIMESTEP_VARIABLE,
                    .maxBounds = &_phBounds,
                    .boundsPlanes = false,
                    .groundPlane = false,
                    .collisionDetection = true,
                    .limits = &_phLimits,
                    .broadPhase = NX_BROADPHASE_DEFAULT};
    _phScene = {_phSDK->createScene(_phSceneDesc), {_phSDK.get()}};
    require(_phScene.get(), "a physics scene", LEVEL_FILE);

    // Material 0 is the one a shape gets when its descriptor names no other, as with the ball and
    // the bat.
    NxMaterial* material = require(_phScene->getMaterialFromIndex(0), "the default material");
    material->setRestitution(RESTITUTION);
    material->setStaticFriction(FRICTION);
    material->setDynamicFriction(FRICTION);
}

void Sample::createTerrains()
{
    std::vector<engine::ISector*> sectors;
    // The walk only collects. The actors are built after it, so an exception from `Terrain` need
    // not pass through the engine's walk.
    _bsp->forAllSectors(collectSectorWithGeometry, &sectors);
    for (engine::ISector* sector : sectors)
        _terrains.push_back(std::make_unique<Terrain>(sector, _phScene.get()));
}

void Sample::createBallAndBat()
{
    NxSphereShapeDesc nxBallDesc;
    nxBallDesc.radius = BALL_RADIUS;
    _phBall = require(createBody(*_phScene, nxBallDesc, 0), "the ball's physics actor");
    _phBall->setGlobalPosition(BALL_START);
    _phBall->setLinearVelocity(BALL_START_VELOCITY);

    NxBoxShapeDesc nxBatDesc;
    nxBatDesc.dimensions = BAT_HALF_EXTENTS;
    // A kinematic body goes where `moveGlobalPose` sends it and pushes the ball without being
    // pushed back.
    _phBat = require(createBody(*_phScene, nxBatDesc, NX_BF_KINEMATIC), "the bat's physics actor");
}

// ---- The frame --------------------------------------------------------------

void Sample::update(float dt)
{
    orbitCamera(dt);
    const Matrix4f cameraMatrix = placeCamera();

    // The bat's model shows the pose asked for before the step, the ball's the pose after it.
    const Matrix4f batMatrix = aimBat(cameraMatrix);
    _batClump->getFrame()->setMatrix(batMatrix);
    // 45 degrees a second make a full turn in 8 seconds, whatever the frame rate.
    _lights->getFrame()->rotate(Y_AXIS, LIGHTS_SPIN * dt);
    stepPhysics(batMatrix, dt);
    _ballClump->getFrame()->setMatrix(toMatrix4f(_phBall->getGlobalPose()));

    draw(cameraMatrix);
}

void Sample::orbitCamera(float dt)
{
    MouseState mouseState{}; // What a failed read leaves: no motion and no button.
    _inputDevice->getMouseState(&mouseState);

    // Mouse counts are already a distance, so they are not scaled by `dt`: 8 counts turn the view
    // by 1 degree.
    _cameraYaw -= TURN_PER_MOUSE_COUNT * static_cast<float>(mouseState.x);
    _cameraPitch -= TURN_PER_MOUSE_COUNT * static_cast<float>(mouseState.y);
    _cameraPitch = std::clamp(_cameraPitch, MIN_PITCH, MAX_PITCH);

    // From the starting distance of 1000 the approach takes 9 seconds to reach the minimum of 100.
    // The retreat has no limit.
    if (input::isDown(mouseState.buttons[input::BUTTON_LEFT]))
        _cameraDistance = std::max(_cameraDistance - APPROACH_SPEED * dt, MIN_DISTANCE);
    if (input::isDown(mouseState.buttons[input::BUTTON_RIGHT]))
        _cameraDistance += RETREAT_SPEED * dt;
}

Matrix4f Sample::placeCamera()
{
    const Matrix4f orientation = engine::tiltAndTurn(*_iEngine, _cameraPitch, _cameraYaw);
    // The camera looks along its negative `at` axis. Standing at the target plus `at` times the
    // distance, it therefore has the target straight ahead.
    return _iEngine->translate(orientation, _cameraTarget + orientation.at() * _cameraDistance);
}

Matrix4f Sample::aimBat(const Matrix4f& cameraMatrix)
{
    const Vector3f cameraAt = cameraMatrix.at();
    // The negative offset puts the bat 100 units in front of the camera. With the camera 1000 from
    // the target, the bat is 900 from it; at the minimum distance it is at the target itself.
    const Vector3f batPos = _iEngine->translate(cameraMatrix, cameraAt * BAT_OFFSET).position();

    Vector3f at =
        normalized(cameraAt * CAMERA_WEIGHT_IN_AIM + toVector3f(_phBall->getLinearVelocity()));
    // The first sum was cut to length 1, but the offset from the ball to the bat is added at full
    // length. If that offset is 200 long, it outweighs the first sum 200 to 1.
    at = normalized(at + (batPos - toVector3f(_phBall->getGlobalPosition())));

    const Vector3f cameraUp = normalized(cameraMatrix.up());
    const Vector3f right = normalized(cross(cameraUp, at));
    // The camera's up is only a hint for finding `right`. Taking `up` anew from `at` and `right`
    // puts the three axes at right angles.
    const Vector3f up = normalized(cross(at, right));
    return Matrix4f::fromAxes(right, up, at, batPos);
}

void Sample::stepPhysics(const Matrix4f& batMatrix, float dt)
{
    // Sets the target that the bat travels to during the coming step, so it has to come before
    // `simulate`.
    _phBat->moveGlobalPose(toNxMat34(batMatrix));

    NxVec3 ballMotionDir = _phBall->getLinearVelocity();
    ballMotionDir.normalize();
    // Contacts may change the ball's speed, so each step keeps its direction and restores the
    // length. The start velocity of (-1, -1, -1) becomes about -5.77 on each axis.
    _phBall->setLinearVelocity(ballMotionDir * BALL_SPEED);

    // A frame of 0.02 seconds passes 0.005 on to the physics, in which a free ball covers 10 *
    // 0.005 = 0.05 physics units.
    _phScene->simulate(PHYSICS_TIME_SCALE * dt);
    _phScene->flushStream();
    // `true` waits for the step to end, so the ball's pose that `update` reads next belongs to
    // this frame.
    _phScene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    _phScene->finishStep();
}

void Sample::draw(const Matrix4f& cameraMatrix)
{
    _iEngine->getCamera()->setParameterC(FIELD_OF_VIEW);
    _iEngine->getCamera()->setParameterA(NEAR_PLANE);
    _iEngine->getCamera()->setParameterB(FAR_PLANE);
    _iEngine->getCamera()->getFrame()->setMatrix(cameraMatrix);

    _iEngine->getCamera()->begin(engine::CLEAR_COLOUR | engine::CLEAR_DEPTH, BACKGROUND);
    // This draws the ball and the bat too, since `loadLevel` put their clumps into the BSP.
    _bsp->render();
    _iEngine->getCamera()->end();
    _iEngine->present();
}
