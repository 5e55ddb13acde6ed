/*
 * Checks the physics engine against numbers worked out by hand, from free fall and friction to the
 * refusal of bad input. The fixture owns the SDK and a cooker; a test calls start() for a scene,
 * adds actors made from the shared body description, steps the scene and compares positions and
 * velocities. Fields of that description count at creation, so they have to be set before the
 * actor is added. Errors go to a list that must be empty when a test ends, so a test that provokes
 * them has to take them out.
 */
#include <NxCooking.h>
#include <NxPhysics.h>

#include "foundation/nxglue.h"
#include "foundation/terrainmesh.h"
#include "tests/support/fakecore.h"
#include "tests/support/matchers.h"

#include <functional>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr NxVec3 GRAVITY{0, -9.8f, 0};
constexpr NxVec3 WEIGHTLESS{0, 0, 0};

struct Mesh {
    std::vector<NxVec3> points;
    std::vector<NxU32> indices;

    NxTriangleMeshDesc describe() const
    {
        // The description points into this mesh's vectors, so the mesh has to outlive it
        // unchanged. Both strides are 12 bytes: three floats to a point, three 32-bit indices to a
        // triangle.
        return {NxU32(points.size()), NxU32(indices.size() / 3), 12, 12, points.data(),
                indices.data()};
    }
};

/// A flat floor of 40 by 40 metres around the origin, in squares of half a metre.
Mesh tiledFloor()
{
    // 81 points to a side enclose 80 squares: column 0 lies at -20 and column 80 at 80 * 0.5 - 20
    // = 20.
    constexpr NxU32 ROW = 81;
    Mesh floor;
    for (NxU32 i = 0; i < ROW * ROW; ++i) {
        floor.points.emplace_back(i % ROW * 0.5f - 20, 0.0f, i / ROW * 0.5f - 20);
        // Each point outside the first row and column closes the square behind it with two
        // triangles. Point 82, for one, gives 82, 1, 81 and 81, 1, 0. Both wind so that their
        // normals point up; another order could turn the floor over.
        if (i >= ROW && i % ROW != 0)
            floor.indices.insert(floor.indices.end(),
                                 {i, i - ROW, i - 1, i - 1, i - ROW, i - ROW - 1});
    }
    return floor;
}

struct Reports : nx::OutputStream {
    void reportError(NxErrorCode, const char* message, const char*, int) override
    {
        lines.emplace_back(message);
    }

    Lines lines;
};

/// Leaves its scenes, actors and meshes to the runtime's release.
class Physics : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(reports.lines, IsEmpty()); }

    void start(const NxVec3& gravity, NxTimeStepMethod method = NX_TIMESTEP_FIXED,
               const NxBounds3* bounds = nullptr)
    {
        // With steps of 0.01 s and at most 16 of them, a fixed-step call advances 0.16 s at most.
        // Calling start() again replaces only the pointer; the earlier scene stays with the SDK.
        scene = sdk->createScene({.gravity = gravity,
                                  .maxTimestep = 0.01f,
                                  .maxIter = 16,
                                  .timeStepMethod = method,
                                  .maxBounds = bounds,
                                  .boundsPlanes = bounds != nullptr});
    }

    NxActor* add(const NxShapeDesc& shape, const NxVec3& position)
    {
        NxActor* actor = scene->createActor({.body = &body, .shapes = {&shape}});
        if (actor)
            actor->setGlobalPosition(position);
        return actor;
    }

    NxActor* addBall(const NxVec3& position = {}, float radius = 0.25f)
    {
        NxSphereShapeDesc sphere;
        sphere.radius = radius;
        return add(sphere, position);
    }

    NxActor* addKinematicBox(const NxVec3& halfExtents, const NxVec3& position)
    {
        NxBoxShapeDesc box;
        box.dimensions = halfExtents;
        // The flag is set for this one creation, so that actors added later are dynamic again.
        body.flags |= NX_BF_KINEMATIC;
        NxActor* actor = add(box, position);
        body.flags &= ~NX_BF_KINEMATIC;
        return actor;
    }

    NxTriangleMesh* cook(const Mesh& mesh)
    {
        return nx::cookMesh<nx::MemoryWriteBuffer>(mesh.describe());
    }

    NxActor* addFloor() { return nx::createTerrainActor(*scene, *cook(tiledFloor())); }

    void run(int frames, float dt = FRAME)
    {
        for (int frame = 0; frame < frames; ++frame)
            scene->simulate(dt);
    }

    // Declared before the SDK, which is given its address, and therefore destroyed after it.
    Reports reports;
    Owned<NxPhysicsSDK> sdk{NxCreatePhysicsSDK(NX_SDK_VERSION_2_6_2, nullptr, &reports)};
    std::optional<nx::Cooker> cooker{std::in_place, nullptr, nullptr};
    NxScene* scene = nullptr;
    // The zero inertia leaves the engine to derive one from the shape: a ball of 2 kg and 0.25 m
    // gets 0.4 * 2 * 0.0625 = 0.05.
    NxBodyDesc body{.massSpaceInertia = {}, .mass = 2, .angularDamping = 0};
};

} // namespace

TEST_F(Physics, FreeFallFollowsItsFormula)
{
    start(GRAVITY);
    NxActor* ball = addBall();
    // One second, or 100 substeps. Each raises the speed before it moves the ball, so the distance
    // is 9.8 * 0.0001 * (1 + 2 + ... + 100) = 4.949.
    run(60);
    EXPECT_THAT(ball->getLinearVelocity(), IsAt(0, -9.8, 0));
    // Substeps of h seconds fall g * t * h / 2 further than the continuous formula.
    EXPECT_THAT(ball->getGlobalPosition(), IsAt(0, -4.9 - 0.049, 0));
}

TEST_F(Physics, DampingIsARate)
{
    start(WEIGHTLESS);
    body.linearDamping = 0.9f;
    body.angularDamping = 2;
    NxActor* ball = addBall();
    ball->setLinearVelocity({10, 0, 0});
    ball->addTorque({0, 0.1f, 0}, NX_SMOOTH_IMPULSE, true); // 2 rad/s at an inertia of 0.05.
    run(100, 0.01f);
    // After one second the speed is about 4.066. Multiplying by 1 - 0.9 * 0.01 in each of the 100
    // steps would give 4.049, a result that depends on the step length.
    EXPECT_THAT(ball->getLinearVelocity(), IsAt(10 * std::exp(-0.9), 0, 0));
    EXPECT_THAT(ball->getAngularVelocity(), IsAt(0, 2 * std::exp(-2.0), 0));
}

TEST_F(Physics, ImpulsesAndForcesDoTheSameAtEveryFrameRate)
{
    for (const int rate : {30, 60, 240}) {
        SCOPED_TRACE(rate);
        start(WEIGHTLESS);
        NxActor* ball = addBall();
        ball->addForce({10, 0, 0}, NX_SMOOTH_IMPULSE, true);
        for (int frame = 0; frame < rate; ++frame) {
            ball->addForce({0, 0, 6}, NX_FORCE, true);
            // A step of no time must not use up the force that is waiting for the next one.
            scene->simulate(0);
            scene->simulate(1.0f / rate);
        }
        // The impulse gives 10 / 2 = 5 m/s at once, the force 6 / 2 = 3 m/s over one second. At
        // 240 frames a second a frame is shorter than a substep, so some frames make no step, yet
        // the sum has to be the same.
        EXPECT_THAT(ball->getLinearVelocity(), IsAt(5, 0, 3));
    }
}

TEST_F(Physics, AFixedStepCarriesItsRemainderAndDropsWhatIsBeyondItsLimit)
{
    start(WEIGHTLESS);
    NxActor* ball = addBall();
    ball->setLinearVelocity({1, 0, 0});
    // At 1 m/s the position equals the time simulated. 0.006 s is too short for a step; a second
    // 0.006 s makes one and leaves 0.002 s. The 5 s give 16 steps and lose the rest. The last
    // 0.009 s suffice for a step only because a small remainder was kept.
    const std::pair<float, double> steps[] = {{0, 0},    {0.006f, 0}, {0.006f, 0.01},
                                              {5, 0.17}, {0, 0.17},   {0.009f, 0.18}};
    for (const auto& [dt, x] : steps) {
        scene->simulate(dt);
        EXPECT_THAT(ball->getGlobalPosition(), IsAt(x, 0, 0)) << dt;
    }
}

TEST_F(Physics, SpinIsCapped)
{
    start(WEIGHTLESS);
    NxActor* ball = addBall();
    // Uncapped, this torque on an inertia of 0.05 would give a spin far beyond 7 rad/s within a
    // single frame.
    ball->addTorque({1e6f, 0, 0}, NX_FORCE, true);
    run(1);
    EXPECT_THAT(ball->getAngularVelocity(), IsAt(7, 0, 0));
}

TEST_F(Physics, ACapsuleRestsOnAMeshAndSlidesOverItsInnerEdges)
{
    start(GRAVITY);
    EXPECT_NE(addFloor()->getShapes()[0]->isTriangleMesh(), nullptr);
    body.massSpaceInertia = {1e6f, 1e6f, 1e6f}; // So that it cannot tip over.
    NxCapsuleShapeDesc shape;
    shape.radius = 0.25f;
    shape.height = 0.5f;
    NxActor* capsule = add(shape, {-10, 1, 0.1f});
    EXPECT_EQ(capsule->getShapes()[0]->isTriangleMesh(), nullptr);

    run(120);
    // Half the height plus the radius, 0.25 + 0.25, puts the centre of the resting capsule at 0.5.
    EXPECT_THAT(capsule->getGlobalPosition(), IsAt(-10, 0.5, 0.1, 0.005));

    capsule->setLinearVelocity({7, 0, 0});
    for (int frame = 0; frame < 180; ++frame) {
        run(1);
        ASSERT_NEAR(capsule->getGlobalPosition().y, 0.5, 0.003) << "a bump in frame " << frame;
    }
    // Sliding friction of 0.35 brakes at 3.43 m/s², so the capsule stops after about 7.14 m and
    // 2.04 s, within the 180 frames. On the way it crosses an edge at least every half metre.
    const double brakingDistance = 7 * 7 / (2 * 0.35 * 9.8);
    EXPECT_THAT(capsule->getGlobalPosition(), IsAt(-10 + brakingDistance, 0.5, 0.1, 0.1));
}

TEST_F(Physics, ABallOfRestitutionOneKeepsItsSpeedWhereverInAStepItHits)
{
    start(WEIGHTLESS, NX_TIMESTEP_VARIABLE);
    addFloor();
    scene->getMaterialFromIndex(0)->setRestitution(1);
    NxActor* ball = addBall();
    for (const float dt : {FRAME / 4, 0.025f, 0.1f}) {
        // The ball touches the floor with its centre at 0.25, after 0.075 to 0.1 s. The heights
        // span 0.25 m, which is 0.025 s of fall, so the hits are spread over a whole step of that
        // length. In 0.1 s the ball covers 1 m, twice its diameter.
        for (float height = 1; height < 1.25f; height += 0.003f) {
            ball->setGlobalPosition({0.1f, height, 0.2f});
            ball->setLinearVelocity({0, -10, 0});
            run(static_cast<int>(0.3f / dt), dt);
            ASSERT_THAT(ball->getLinearVelocity(), IsAt(0, 10, 0, 0.05)) << dt << ' ' << height;
        }
    }
}

TEST_F(Physics, AKinematicBoxPushesABallWithTheSpeedOfItsMove)
{
    start(WEIGHTLESS);
    NxActor* ball = addBall({1, 0, 0});
    NxActor* box = addKinematicBox({0.5f, 1, 1}, {});
    for (int frame = 1; frame <= 50; ++frame) {
        // 0.04 m in 0.02 s is 2 m/s, the speed the ball has to take on. The box's face starts at
        // 0.5 and the ball's near side at 0.75, so they meet on the way.
        box->moveGlobalPose({{}, {0.04f * frame, 0, 0}});
        scene->simulate(0.02f);
    }
    EXPECT_THAT(box->getGlobalPosition(), IsAt(2, 0, 0));
    EXPECT_THAT(ball->getLinearVelocity(), IsAt(2, 0, 0, 0.01));

    // Without a new target the box has to stand still instead of keeping the speed of its last
    // move.
    run(1);
    EXPECT_THAT(box->getLinearVelocity(), IsAt(0, 0, 0));
}

TEST_F(Physics, NothingSqueezesABallThroughAMesh)
{
    start(WEIGHTLESS, NX_TIMESTEP_VARIABLE);
    addFloor();
    NxActor* ball = addBall({0, 0.3f, 0});
    NxActor* press = addKinematicBox({5, 5, 5}, {0, 6, 0});
    for (int frame = 1; frame <= 30; ++frame) {
        // The underside of the press starts at 1 and ends at -2, well below the floor, so in the
        // end there is no room left for the ball between them.
        press->moveGlobalPose({{}, {0, 6 - 0.1f * frame, 0}});
        run(1);
        ASSERT_GT(ball->getGlobalPosition().y, 0) << frame;
    }
}

TEST_F(Physics, BoundsPlanesHoldOnAllSixSides)
{
    const NxBounds3 bounds{{-1, -2, -3}, {4, 5, 6}};
    start(WEIGHTLESS, NX_TIMESTEP_FIXED, &bounds);
    // With friction, the plane that is hit first would slow the ball's slide towards the others.
    scene->getMaterialFromIndex(0)->setDynamicFriction(0);
    NxActor* ball = addBall();

    ball->setLinearVelocity({50, 50, 50});
    run(60);
    // The centre stops one radius, 0.25, short of each plane.
    EXPECT_THAT(ball->getGlobalPosition(), IsAt(3.75, 4.75, 5.75, 0.01));
    ball->setLinearVelocity({-50, -50, -50});
    run(60);
    EXPECT_THAT(ball->getGlobalPosition(), IsAt(-0.75, -1.75, -2.75, 0.01));
}

TEST_F(Physics, AReleasedActorIsOutOfTheWayAndAReleasedMeshLastsWhileItIsUsed)
{
    start(GRAVITY);
    NxTriangleMesh* mesh = cook(tiledFloor());
    NxActor* floor = nx::createTerrainActor(*scene, *mesh);
    NxActor* ball = addBall({0, 1, 0});
    // The floor's shape still uses the mesh, so the ball has to land on it all the same.
    sdk->releaseTriangleMesh(*mesh);
    run(60);
    EXPECT_THAT(ball->getGlobalPosition(), IsAt(0, 0.25, 0, 0.01));

    scene->releaseActor(*floor);
    run(60);
    // From 0.25 the ball falls about 4.9 m in a second once nothing holds it, to roughly -4.7.
    EXPECT_LT(ball->getGlobalPosition().y, -4);
}

TEST_F(Physics, BadInputIsRefusedWithAReport)
{
    start(WEIGHTLESS);
    NxActor* floor = addFloor();
    NxActor* ball = addBall({0, 2, 0});
    const Mesh triangle{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}};

    const auto weigh = [&](float mass) {
        const float before = std::exchange(body.mass, mass);
        EXPECT_EQ(addBall(), nullptr);
        body.mass = before;
    };
    const auto refuse = [&](const Mesh& mesh) { EXPECT_EQ(cook(mesh), nullptr); };
    const auto turn = [&](const NxVec3& firstRow) {
        // The pose also carries a new position, so the check at the end shows whether a refused
        // rotation still moved the ball.
        ball->setGlobalPose({NxMat33(firstRow, {0, 1, 0}, {0, 0, 1}), {9, 9, 9}});
    };
    const NxU8 rubbish[12] = {};

    // Each case pairs a word expected in the report with the attempt that causes it. The order
    // matters at the end: the last case closes the cooker, after which even a good mesh is
    // refused.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"mass", [&] { weigh(0); }},
        {"mass", [&] { weigh(-1); }},
        {"mass", [&] { weigh(NAN); }},
        {"mass", [&] { weigh(INFINITY); }},
        {"size", [&] { EXPECT_EQ(addBall({}, 0), nullptr); }},
        {"one shape", [&] { EXPECT_EQ(scene->createActor({}), nullptr); }},
        {"no mesh", [&] { EXPECT_EQ(add(NxTriangleMeshShapeDesc(), {}), nullptr); }},
        {"not valid", [&] { refuse({}); }},
        {"index",
         [&] {
             // The mesh has three points, so 3 is the first index out of range.
             refuse({triangle.points, {0, 1, 3}});
         }},
        {"area",
         [&] {
             refuse({triangle.points, {0, 1, 1}});
         }},
        {"vertex",
         [&] {
             refuse({{{0, 0, 0}, {0, NAN, 1}, {1, 0, 0}}, triangle.indices});
         }},
        {"no cooked",
         [&] { EXPECT_FALSE(sdk->createTriangleMesh(nx::MemoryReadBuffer(rubbish))); }},
        {"position",
         [&] {
             ball->setGlobalPosition({NAN, 0, 0});
         }},
        {"position",
         [&] {
             // Finite, but still too far out to be accepted.
             ball->setGlobalPosition({1e30f, 0, 0});
         }},
        {"no rotation",
         [&] {
             turn({0, 0, 0});
         }},
        {"no rotation",
         [&] {
             // Its rows are perpendicular and of unit length, but the determinant is -1: a mirror
             // image.
             turn({-1, 0, 0});
         }},
        {"no rotation",
         [&] {
             // This row has unit length, since 0.64 + 0.36 = 1, but is not perpendicular to the
             // second.
             turn({0.8f, 0.6f, 0});
         }},
        {"no rotation",
         [&] {
             turn({NAN, 0, 0});
         }},
        {"velocity",
         [&] {
             ball->setLinearVelocity({0, INFINITY, 0});
         }},
        {"force",
         [&] {
             ball->addForce({NAN, 0, 0}, NX_FORCE, true);
         }},
        {"not kinematic", [&] { ball->moveGlobalPose({}); }},
        {"not dynamic", [&] { floor->setLinearVelocity({}); }},
        {"static", [&] { floor->setGlobalPose({}); }},
        {"time", [&] { scene->simulate(-1); }},
        {"time", [&] { scene->simulate(NAN); }},
        {"material", [&] { EXPECT_EQ(scene->getMaterialFromIndex(1), nullptr); }},
        {"bounds", [&] { EXPECT_FALSE(sdk->createScene({.gravity = {}, .boundsPlanes = true})); }},
        {"version", [&] { EXPECT_FALSE(NxCreatePhysicsSDK(0x02030000, nullptr, &reports)); }},
        {"already", [&] { EXPECT_FALSE(NxCreatePhysicsSDK(0x02020000, nullptr, &reports)); }},
        {"not open", [&] { cooker.reset(), refuse(triangle); }},
    };
    for (const auto& [complaint, attempt] : cases) {
        attempt();
        // Exactly one report is expected for each attempt. Taking the list out leaves it empty for
        // the next case and for TearDown.
        EXPECT_THAT(std::exchange(reports.lines, {}), ElementsAre(HasSubstr(complaint)));
    }

    run(10);
    EXPECT_THAT(ball->getGlobalPosition(), IsAt(0, 2, 0));
}

TEST_F(Physics, ServesTheOlderVersionTooAndStoresParameters)
{
    // Only one SDK can exist at a time, so the fixture's own has to go first.
    sdk.reset();
    EXPECT_EQ(NxGetPhysicsSDK(), nullptr);

    nx::MemoryAllocator allocator;
    const Owned<NxPhysicsSDK> older(NxCreatePhysicsSDK(0x02020000, &allocator, &reports));
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(NxGetPhysicsSDKAllocator(), &allocator);
    older->setParameter(9, 100);
    EXPECT_EQ(NxGetPhysicsSDK()->getParameter(9), 100);
}
