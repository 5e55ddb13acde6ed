/*
 * Answers the entry points of the physics runtime and its cooker with fakes that write to the
 * trace. One static object serves as the runtime and as the mesh it hands out, while createScene
 * makes a new scene that owns its actors. Calls that go through attempt can be made to fail by the
 * test. _lent goes up when the runtime, a scene or the cooker opens and down when it is released,
 * so a leak leaves it above zero; actors and meshes are not counted. Cooking writes a marker that
 * createTriangleMesh looks for.
 */
#include "tests/support/fakephysics.h"

#include <NxCooking.h>

#include <list>
#include <span>

namespace {

std::string describe(const NxShapeDesc* shape)
{
    if (const auto* sphere = dynamic_cast<const NxSphereShapeDesc*>(shape))
        return formatString("sphere %g", sphere->radius);
    if (const auto* box = dynamic_cast<const NxBoxShapeDesc*>(shape))
        return "box " + text(box->dimensions);
    if (const auto* capsule = dynamic_cast<const NxCapsuleShapeDesc*>(shape))
        return formatString("capsule %g %g", capsule->radius, capsule->height);
    return formatString("mesh %u", dynamic_cast<const NxTriangleMeshShapeDesc&>(*shape).meshFlags);
}

std::string describe(const NxBodyDesc* body)
{
    if (!body)
        return "static";
    return formatString("mass %g damping %g %g flags %#x iterations %u", body->mass,
                        body->linearDamping, body->angularDamping, body->flags,
                        body->solverIterationCount);
}

struct FakeScene final : NxScene, NxMaterial {
    NxActor* createActor(const NxActorDesc& desc) override
    {
        // The call is recorded before the mass is looked at, so a refused body still shows in the
        // trace. Only the first shape is described.
        if (!attempt("createActor %s %s", describe(desc.shapes.at(0)).c_str(),
                     describe(desc.body).c_str()) ||
            (desc.body && desc.body->mass <= 0))
            return nullptr;
        actors.emplace_back().mass = desc.body ? desc.body->mass : 0;
        // A std::list keeps its elements in place, so this pointer survives the creation and
        // release of other actors.
        return &actors.back();
    }

    void releaseActor(NxActor& actor) override
    {
        trace("release actor");
        actors.remove_if([&](const FakeActor& own) { return &own == &actor; });
    }

    void simulate(NxReal elapsedTime) override { trace("step.simulate %g", elapsedTime); }
    void flushStream() override { trace("step.flush"); }
    bool fetchResults(NxSimulationStatus status, bool block, NxU32*) override
    {
        return attempt("step.fetch %d %d", status, block);
    }
    NxMaterial* getMaterialFromIndex(NxU16) override
    {
        return attempt("getMaterial") ? this : nullptr;
    }
    void finishStep() override { trace("step.finish"); }

    void setRestitution(NxReal value) override { trace("material.restitution %g", value); }
    void setStaticFriction(NxReal value) override { trace("material.static %g", value); }
    void setDynamicFriction(NxReal value) override { trace("material.dynamic %g", value); }

    std::list<FakeActor> actors;
};

// Set by createScene and read by fakeActor, which therefore needs the newest scene to be still
// alive.
FakeScene* _newestScene = nullptr;

struct FakeSdk final : NxPhysicsSDK, NxTriangleMesh {
    void release() override
    {
        trace("release runtime");
        --_lent;
    }

    bool setParameter(NxU32 number, NxReal value) override
    {
        return attempt("parameter %u %g", number, value);
    }

    NxReal getParameter(NxU32) const override { return 0; }

    NxScene* createScene(const NxSceneDesc& desc) override
    {
        if (!attempt(
                "createScene gravity %s step %.4f x%u method %d bounds %s %s planes %d limit %u",
                text(desc.gravity).c_str(), desc.maxTimestep, desc.maxIter, desc.timeStepMethod,
                text(desc.maxBounds->min).c_str(), text(desc.maxBounds->max).c_str(),
                desc.boundsPlanes, desc.limits->maxNbJoints))
            return nullptr;
        ++_lent;
        return _newestScene = new FakeScene;
    }

    void releaseScene(NxScene& scene) override
    {
        trace("release scene");
        --_lent;
        delete static_cast<FakeScene*>(&scene);
    }

    NxTriangleMesh* createTriangleMesh(const NxStream& stream) override
    {
        // If the call is made to fail, the stream is not read. Otherwise the next value in it must
        // be the marker that NxCookTriangleMesh stored.
        return attempt("createTriangleMesh") && stream.readDword() == COOKED ? this : nullptr;
    }

    void releaseTriangleMesh(NxTriangleMesh&) override { trace("release mesh"); }

    static constexpr NxU32 COOKED = 0xC00C;
    NxUserAllocator* allocator = nullptr;
} _sdk;

} // namespace

void FakeActor::addForce(const NxVec3& force, NxForceMode mode, bool wakeUp)
{
    trace("add force %s %d %d", text(force).c_str(), mode, wakeUp);
}

void FakeActor::addTorque(const NxVec3& torque, NxForceMode mode, bool wakeUp)
{
    trace("add torque %s %d %d", text(torque).c_str(), mode, wakeUp);
}

NxTriangleMeshShape* FakeActor::isTriangleMesh()
{
    // Every actor passes for a mesh, whatever shape it was created with, unless the test makes
    // this call fail.
    return attempt("isTriangleMesh") ? this : nullptr;
}

FakeActor& fakeActor(int index)
{
    // Counts the actors still in the list: once the first of three is released, index 0 is the
    // second one created. The index must be within the list.
    return *std::next(_newestScene->actors.begin(), index);
}

NxPhysicsSDK* NxCreatePhysicsSDK(NxU32 version, NxUserAllocator* allocator, NxUserOutputStream*,
                                 const NxPhysicsSDKDesc&, NxSDKCreateError*)
{
    if (!attempt("createRuntime %#x", version))
        return nullptr;
    ++_lent;
    _sdk.allocator = allocator;
    return &_sdk;
}

NxPhysicsSDK* NxGetPhysicsSDK()
{
    return &_sdk;
}

NxUserAllocator* NxGetPhysicsSDKAllocator()
{
    trace("getAllocator");
    return _sdk.allocator;
}

bool NxInitCooking(NxUserAllocator* allocator, NxUserOutputStream*)
{
    const bool opens = attempt("createCooker %s allocator", allocator ? "with" : "without");
    _lent += opens;
    return opens;
}

void NxCloseCooking()
{
    trace("release cooker");
    --_lent;
}

bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream)
{
    std::string mesh;
    for (const NxVec3& point : std::span(static_cast<const NxVec3*>(desc.points), desc.numVertices))
        mesh += text(point) + ' ';
    // Indices run together without a separator, so a last triangle of 2, 0, 1 ends the record as
    // 201.
    for (const NxU32 index :
         std::span(static_cast<const NxU32*>(desc.triangles), 3 * desc.numTriangles))
        mesh += std::to_string(index);
    // Stored before the outcome is known, so the caller must go by the return value and not by the
    // stream.
    stream.storeDword(FakeSdk::COOKED);
    return attempt("cook %s", mesh.c_str());
}
