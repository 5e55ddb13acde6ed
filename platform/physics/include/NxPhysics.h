// The physics runtime, as far as the components use it. Units are metres, kilograms and seconds.
//
// Bad input is refused: the call has no effect, gives null or false where it has a result, and
// says why on the runtime's output stream. Numbers that are not finite are bad input, and so are
// those too large to simulate in single precision.
#pragma once

#include <NxMath.h>

#include <cstddef>
#include <vector>

class NxActor;
class NxJoint;
struct NxContactPair;

// ---- What the user supplies -------------------------------------------------

enum NxMemoryType { NX_MEMORY_PERSISTENT = 0 };

class NxUserAllocator {
public:
    virtual void* mallocDEBUG(std::size_t size, const char* fileName, int line,
                              const char* className, NxMemoryType type) = 0;
    virtual void* mallocDEBUG(std::size_t size, const char* fileName, int line) = 0;
    virtual void* malloc(std::size_t size, NxMemoryType type) = 0;
    virtual void* malloc(std::size_t size) = 0;
    virtual void* realloc(void* memory, std::size_t size) = 0;
    virtual void free(void* memory) = 0;
    virtual void check() {}
    virtual ~NxUserAllocator() = default;
};

enum NxErrorCode { NXE_INVALID_PARAMETER = 1 };
enum NxAssertResponse { NX_AR_BREAKPOINT = 2 };

class NxUserOutputStream {
public:
    virtual void reportError(NxErrorCode code, const char* message, const char* file, int line) = 0;
    virtual NxAssertResponse reportAssertViolation(const char* message, const char* file,
                                                   int line) = 0;
    virtual void print(const char* message) = 0;
    virtual ~NxUserOutputStream() = default;
};

/// Carries a cooked mesh from the cooker to the runtime.
class NxStream {
public:
    virtual ~NxStream() = default;

    virtual NxU8 readByte() const = 0;
    virtual NxU16 readWord() const = 0;
    virtual NxU32 readDword() const = 0;
    virtual NxF32 readFloat() const = 0;
    virtual NxF64 readDouble() const = 0;
    virtual void readBuffer(void* buffer, NxU32 size) const = 0;

    virtual NxStream& storeByte(NxU8 value) = 0;
    virtual NxStream& storeWord(NxU16 value) = 0;
    virtual NxStream& storeDword(NxU32 value) = 0;
    virtual NxStream& storeFloat(NxF32 value) = 0;
    virtual NxStream& storeDouble(NxF64 value) = 0;
    virtual NxStream& storeBuffer(const void* buffer, NxU32 size) = 0;
};

// ---- Meshes and shapes ------------------------------------------------------

enum NxHeightFieldAxis { NX_NOT_HEIGHTFIELD = 0xFF };

struct NxTriangleMeshDesc {
    NxU32 numVertices = 0;
    NxU32 numTriangles = 0;
    NxU32 pointStrideBytes = 0;
    NxU32 triangleStrideBytes = 0;
    const void* points = nullptr;    ///< An `NxVec3` for each vertex.
    const void* triangles = nullptr; ///< Three 32-bit vertex indices for each triangle.
    NxU32 flags = 0;

    // Without effect: a scene has one material, and no mesh is a height field.
    NxU32 materialIndexStride = 0;
    const void* materialIndices = nullptr;
    NxHeightFieldAxis heightFieldVerticalAxis = NX_NOT_HEIGHTFIELD;
    NxReal heightFieldVerticalExtent = 0;

    bool isValid() const
    {
        return numVertices >= 3 && numTriangles >= 1 && points && triangles && flags == 0 &&
               pointStrideBytes >= sizeof(NxVec3) && triangleStrideBytes >= 3 * sizeof(NxU32);
    }
};

class NxTriangleMesh {
protected:
    ~NxTriangleMesh() = default;
};

/// A shape is centred on its actor and has the scene's material.
struct NxShapeDesc {
    virtual ~NxShapeDesc() = default;
};

struct NxSphereShapeDesc : NxShapeDesc {
    NxReal radius = 0;
};

struct NxBoxShapeDesc : NxShapeDesc {
    NxVec3 dimensions; ///< Half extents.
};

/// Stands along its y axis.
struct NxCapsuleShapeDesc : NxShapeDesc {
    NxReal radius = 0;
    NxReal height = 0; ///< Between the centres of the two caps.
};

/// Every mesh is smooth, with or without the flag.
inline constexpr NxU32 NX_MESH_SMOOTH_SPHERE_COLLISIONS = 1;

/// For static actors only.
struct NxTriangleMeshShapeDesc : NxShapeDesc {
    NxTriangleMesh* meshData = nullptr;
    NxU32 meshFlags = 0;
};

class NxTriangleMeshShape;

class NxShape {
public:
    /// Null for a shape of another kind.
    virtual NxTriangleMeshShape* isTriangleMesh() = 0;

protected:
    ~NxShape() = default;
};

class NxTriangleMeshShape : public NxShape {
protected:
    ~NxTriangleMeshShape() = default;
};

// ---- Actors -----------------------------------------------------------------

inline constexpr NxU32 NX_BF_KINEMATIC = 0x80;
// Without effect: nothing is visualised, and bodies never sleep.
inline constexpr NxU32 NX_BF_VISUALIZATION = 0x100;
inline constexpr NxU32 NX_BF_ENERGY_SLEEP_TEST = 0x800;

struct NxBodyDesc {
    NxVec3 massSpaceInertia; ///< Zero: computed from the shape.
    NxReal mass = 0;
    NxReal linearDamping = 0; ///< A rate: v *= exp(-damping * dt).
    NxReal angularDamping = 0.05f;
    NxReal sleepLinearVelocity = 0;
    NxU32 flags = NX_BF_VISUALIZATION | NX_BF_ENERGY_SLEEP_TEST;
    NxU32 solverIterationCount = 4;
};

/// An actor starts at the origin, unturned.
struct NxActorDesc {
    const NxBodyDesc* body = nullptr; ///< Null for a static actor.
    void* userData = nullptr;
    std::vector<const NxShapeDesc*> shapes; ///< Exactly one.
};

enum NxForceMode {
    /// Acts through every substep of the next step.
    NX_FORCE = 0,
    /// Is delivered exactly, spread over the substeps of the next step that has any.
    NX_SMOOTH_IMPULSE = 3,
};

class NxActor {
public:
    void* userData = nullptr;

    virtual NxMat34 getGlobalPose() const = 0;
    virtual NxVec3 getGlobalPosition() const = 0;
    virtual NxVec3 getLinearVelocity() const = 0;
    virtual NxVec3 getAngularVelocity() const = 0;
    virtual NxReal getMass() const = 0;
    virtual NxShape* const* getShapes() const = 0;

    // For actors with a body.
    virtual void setGlobalPose(const NxMat34& pose) = 0;
    virtual void setGlobalPosition(const NxVec3& position) = 0;

    // For dynamic bodies.
    virtual void setLinearVelocity(const NxVec3& velocity) = 0;
    virtual void addForce(const NxVec3& force, NxForceMode mode, bool wakeUp) = 0;
    virtual void addTorque(const NxVec3& torque, NxForceMode mode, bool wakeUp) = 0;

    /// Carries a kinematic body to the pose during the next step, pushing what is in its way.
    virtual void moveGlobalPose(const NxMat34& pose) = 0;

protected:
    ~NxActor() = default;
};

// ---- Scenes -----------------------------------------------------------------

// A scene takes these three receivers and has nothing to tell them: there are no joints, no
// triggers, no sleeping bodies and no pairs marked for contact reports.

class NxUserNotify {
public:
    virtual bool onJointBreak(NxReal breakingImpulse, NxJoint& brokenJoint) = 0;
    virtual void onWake(NxActor** actors, NxU32 count) = 0;
    virtual void onSleep(NxActor** actors, NxU32 count) = 0;
    virtual ~NxUserNotify() = default;
};

enum NxTriggerFlag : int;

class NxUserTriggerReport {
public:
    virtual void onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) = 0;
    virtual ~NxUserTriggerReport() = default;
};

class NxUserContactReport {
public:
    virtual void onContactNotify(NxContactPair& pair, NxU32 events) = 0;
    virtual ~NxUserContactReport() = default;
};

/// Expected sizes; a scene may outgrow them.
struct NxSceneLimits {
    NxU32 maxNbActors = 0;
    NxU32 maxNbBodies = 0;
    NxU32 maxNbStaticShapes = 0;
    NxU32 maxNbDynamicShapes = 0;
    NxU32 maxNbJoints = 0;
};

enum NxTimeStepMethod {
    /// Whole substeps of `maxTimestep`, at most `maxIter`; less than one is carried over.
    NX_TIMESTEP_FIXED = 0,
    /// One substep of the time given.
    NX_TIMESTEP_VARIABLE = 1,
};

enum NxBroadPhaseType { NX_BROADPHASE_DEFAULT = 2 };
enum NxSimulationType { NX_SIMULATION_SW = 0 };
enum NxPruningStructure { NX_PRUNING_DYNAMIC_AABB_TREE = 3, NX_PRUNING_STATIC_AABB_TREE = 4 };

struct NxSceneDesc {
    NxVec3 gravity;
    NxReal maxTimestep = 1.0f / 60;
    NxU32 maxIter = 8;
    NxTimeStepMethod timeStepMethod = NX_TIMESTEP_FIXED;
    const NxBounds3* maxBounds = nullptr;
    bool boundsPlanes = false; ///< Closes the scene with the six sides of `maxBounds`.

    // Any other value than these is refused.
    bool groundPlane = false;
    bool collisionDetection = true;

    // Without effect.
    NxUserNotify* userNotify = nullptr;
    void* reservedCallback = nullptr;
    NxUserTriggerReport* userTriggerReport = nullptr;
    NxUserContactReport* userContactReport = nullptr;
    const NxSceneLimits* limits = nullptr;
    NxBroadPhaseType broadPhase = NX_BROADPHASE_DEFAULT;
    NxSimulationType simType = NX_SIMULATION_SW;
    NxPruningStructure staticStructure = NX_PRUNING_STATIC_AABB_TREE;
    NxPruningStructure dynamicStructure = NX_PRUNING_DYNAMIC_AABB_TREE;
    void* userData = nullptr;
};

/// Starts with friction 0.35 and restitution 0.
class NxMaterial {
public:
    virtual void setRestitution(NxReal restitution) = 0;
    /// Without effect: bodies stick and slide with the dynamic friction.
    virtual void setStaticFriction(NxReal friction) = 0;
    virtual void setDynamicFriction(NxReal friction) = 0;

protected:
    ~NxMaterial() = default;
};

enum NxSimulationStatus { NX_RIGID_BODY_FINISHED = 1 };

class NxScene {
public:
    virtual NxActor* createActor(const NxActorDesc& desc) = 0;
    virtual void releaseActor(NxActor& actor) = 0;

    /// Runs the whole step at once, which leaves `flushStream`, `fetchResults` and `finishStep`
    /// nothing to do. No body turns faster than 7 rad/s or moves faster than 10 km/s.
    virtual void simulate(NxReal elapsedTime) = 0;
    virtual void flushStream() = 0;
    virtual bool fetchResults(NxSimulationStatus status, bool block,
                              NxU32* errorState = nullptr) = 0;

    /// Index 0 is the only material.
    virtual NxMaterial* getMaterialFromIndex(NxU16 index) = 0;

    virtual void finishStep() = 0;

protected:
    ~NxScene() = default;
};

// ---- The runtime ------------------------------------------------------------

class NxPhysicsSDK {
public:
    /// Takes every scene and mesh that is left with it.
    virtual void release() = 0;

    /// Numbered parameters are stored and have no effect.
    virtual bool setParameter(NxU32 parameter, NxReal value) = 0;
    virtual NxReal getParameter(NxU32 parameter) const = 0;

    virtual NxScene* createScene(const NxSceneDesc& desc) = 0;
    /// Takes the scene's actors with it.
    virtual void releaseScene(NxScene& scene) = 0;

    /// Reads what `NxCookTriangleMesh` wrote.
    virtual NxTriangleMesh* createTriangleMesh(const NxStream& stream) = 0;
    /// An actor that still uses the mesh keeps it until the actor goes.
    virtual void releaseTriangleMesh(NxTriangleMesh& mesh) = 0;

protected:
    ~NxPhysicsSDK() = default;
};

struct NxPhysicsSDKDesc {};

enum NxSDKCreateError { NXCE_NO_ERROR = 0, NXCE_WRONG_VERSION, NXCE_ALREADY_RUNNING };

inline constexpr NxU32 NX_SDK_VERSION_2_2_0 = 0x02020000;
inline constexpr NxU32 NX_SDK_VERSION_2_6_2 = 0x02060200;

/// Starts the library's one runtime. The allocator and the stream must outlive it.
NxPhysicsSDK* NxCreatePhysicsSDK(NxU32 version, NxUserAllocator* allocator,
                                 NxUserOutputStream* outputStream,
                                 const NxPhysicsSDKDesc& desc = {},
                                 NxSDKCreateError* errorCode = nullptr);

/// Null while no runtime is running.
NxPhysicsSDK* NxGetPhysicsSDK();

/// The allocator that the running runtime was given. It keeps its own objects on the C++ heap.
NxUserAllocator* NxGetPhysicsSDKAllocator();
