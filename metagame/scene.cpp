/*
 * Builds a world in a fixed order: the asset with its BSP, then a physics scene bounded by the
 * BSP's sectors, then the terrain cooked from their meshes. A step that fails throws, so a
 * finished scene has all three. From then on its default action steps the physics scene.
 */
#include "metagame/scene.h"

#include "foundation/callbacks.h"
#include "foundation/terrainmesh.h"
#include "foundation/units.h"
#include "metagame/ixml.h"
#include "metagame/metagame.h"
#include "metagame/simulation.h"
#include "metagame/terrain.h"

#include <algorithm>

namespace {

constexpr NxVec3 GRAVITY{0, -9.8f, 0};
// With `MAX_SUBSTEPS`, one simulate call covers at most 16 * 0.01 = 0.16 seconds.
constexpr NxReal SUBSTEP_TIME = 0.01f;
constexpr NxU32 MAX_SUBSTEPS = 16;
constexpr NxU32 SCENE_LIMIT = 1000;

/// Always holds the origin.
struct SceneVisualAABB {
    Vector3f sup{0, 0, 0};
    Vector3f inf{0, 0, 0};
};

engine::ISector* accumulateSectorBounds(engine::ISector* sector, void* data)
{
    auto& bounds = *static_cast<SceneVisualAABB*>(data);
    if (engine::IGeometry* geometry = sector->getGeometry()) {
        const Vector3f inf = geometry->getInf();
        const Vector3f sup = geometry->getSup();
        for (int i = 0; i < 3; ++i) {
            // Sectors that span 10 to 20 on an axis give bounds of 0 to 20, and a BSP without
            // geometry leaves a single point.
            bounds.inf[i] = std::min(bounds.inf[i], inf[i]);
            bounds.sup[i] = std::max(bounds.sup[i], sup[i]);
        }
    }
    // Returning the sector keeps the enumeration going, where null would end it.
    return sector;
}

} // namespace

Scene::Scene(TiXmlElement* element, Node* parent)
    : Node(element, parent), _resource(xml::getRequired(element, "resource"))
{
    loadAsset();
    createPhysicsScene();
    createTerrain();
    // Sent last, so that receivers find the scene complete. If an earlier step throws, `~Scene`
    // does not run, but the members built so far are still released.
    notify(EVENT_NODE_CREATED, nullptr, false);
}

Scene::~Scene()
{
    // Characters must give back their actors while the physics scene still exists.
    notify(EVENT_NODE_DESTROYED, nullptr, false);
}

void Scene::onIdle()
{
    // Only a missing action is replaced. One that has ended would stay in place.
    if (!getAction())
        setAction(action::Simulation::createDefault(this));
}

TiXmlElement Scene::save()
{
    TiXmlElement element = Node::save();
    // The constructor requires this attribute, so an element without it could not be loaded again.
    element.SetAttribute("resource", _resource.c_str());
    return element;
}

void Scene::loadAsset()
{
    _asset.reset(Metagame::_iEngine->loadAsset(engine::ASSET_WORLD, _resource.c_str()));
    if (!_asset)
        throw ccor::Exception("Scene::Scene() cannot open specified resource!");

    // `_bsp` starts as null and is passed by address, so null afterwards means that none was
    // found.
    _asset->forAllBsps(takeFirstBsp, &_bsp);
    if (!_bsp)
        throw ccor::Exception("Scene::Scene() cannot find BSP in loaded asset!");
    // Comes after the check, because the clumps are added to that BSP.
    _asset->forAllClumps(addClumpToBsp, _bsp);
}

void Scene::createPhysicsScene()
{
    SceneVisualAABB sceneVisualAABB;
    _bsp->forAllSectors(accumulateSectorBounds, &sceneVisualAABB);
    // The descriptor below stores the addresses of the bounds and limits, so both are members and
    // not locals.
    _nxBounds = {toNxVec3(sceneVisualAABB.inf), toNxVec3(sceneVisualAABB.sup)};
    _nxLimits = nx::uniformLimits(SCENE_LIMIT);
    _nxSceneDesc = {.gravity = GRAVITY,
                    .maxTimestep = SUBSTEP_TIME,
                    .maxIter = MAX_SUBSTEPS,
                    .timeStepMethod = NX_TIMESTEP_FIXED,
                    .maxBounds = &_nxBounds,
                    .boundsPlanes = true,
                    .groundPlane = false,
                    .userNotify = this,
                    .userTriggerReport = this,
                    .userContactReport = this,
                    .limits = &_nxLimits,
                    .simType = NX_SIMULATION_SW,
                    .staticStructure = NX_PRUNING_STATIC_AABB_TREE,
                    .dynamicStructure = NX_PRUNING_DYNAMIC_AABB_TREE,
                    .userData = this};

    NxPhysicsSDK* sdk = Metagame::_instance->getPhysicsSdk();
    _nxScene = {sdk->createScene(_nxSceneDesc), {sdk}};
    if (!_nxScene)
        fail("gets no physics scene for");
}

void Scene::createTerrain()
{
    const engine::OwnedMeshData mergedMesh = mergeSectorMeshes(*_bsp);
    if (!mergedMesh)
        fail("gets missing or differing sector meshes from");

    // The descriptor refers to data that it does not own, so the merged mesh and this object must
    // both live until the cooking is done.
    const nx::TerrainMesh terrainMesh(*mergedMesh);
    const NxTriangleMeshDesc phTerrainDesc = terrainMesh.describe();
    if (!phTerrainDesc.isValid())
        fail("finds no usable geometry in");

    _nxTerrainMesh = {nx::cookMesh<nx::MemoryWriteBuffer>(phTerrainDesc), {NxGetPhysicsSDK()}};
    if (!_nxTerrainMesh)
        fail("cannot cook the terrain of");

    _nxTerrain = nx::createTerrainActor(*_nxScene, *_nxTerrainMesh);
    if (!_nxTerrain)
        fail("gets no physics actor for the terrain of");
}

// The complaint is a phrase that runs on into the resource's name, as in: Scene "a" cannot cook
// the terrain of "b".
void Scene::fail(const char* complaint)
{
    throw ccor::Exception("Scene \"%s\" %s \"%s\"", getName(), complaint, _resource.c_str());
}
