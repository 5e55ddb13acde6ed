/*
 * Drives the sample's entity against fake services and checks both the calls it makes and the
 * state it leaves. The constructor fills the fake files, `start` creates and sets up the entity,
 * and `frame` sets the mouse, updates once and reads the camera. The fakes write their calls to
 * one trace, which keeps the order across engine, input and physics until `takeTrace` empties it.
 * A call named in `_failingCall` fails, and `_lent` counts what is still handed out.
 */
#include "sample/sample.h"

#include "tests/support/fakehost.h"

using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

class SampleDemo : public FakeHost {
protected:
    SampleDemo()
    {
        // The names differ in case on purpose: all three clumps are added to the engine, but the
        // set-up also asks for one called "Lights".
        level.clumps = {"lights", "Lights", "Lights"};
        level.bsps = {smallWorld(), {}};
        // Only the first clump may be used, so "Spare" must not turn up in the trace.
        ballAsset.clumps = {"Ball", "Spare"};
        batAsset.clumps = {"Bat"};
    }

    void start()
    {
        sample.reset(coreInitComponent(&core)->getEntityClasses()->create());
        sample->init(0);
    }

    /// Plays a frame and returns where the camera stands after it.
    Vector3f frame(float dt, int mouseX = 0, int mouseY = 0)
    {
        input.mouse.x = mouseX;
        input.mouse.y = mouseY;
        sample->update(dt);
        return engine.camera.frame.matrix.position();
    }

    // Actors are numbered as they are made. The level's two sectors take 0 and 1, then come the
    // ball and the bat.
    FakeActor& ball() { return fakeActor(2); }
    FakeActor& bat() { return fakeActor(3); }

    // Making these entries is what lets the fake engine find the paths; it returns null for
    // others.
    FakeAsset& level = engine.files["./res/level00/level00.rv"];
    FakeAsset& ballAsset = engine.files["./res/level00/ball.rv"];
    FakeAsset& batAsset = engine.files["./res/level00/bat.rv"];
    // As a member of the derived class it goes before the fakes in the base, which its teardown
    // still calls.
    Owned<ccor::EntityBase> sample;
};

} // namespace

TEST_F(SampleDemo, OffersOneEntityThatDoesNothingBeforeItsSetUp)
{
    ccor::IComponent* component = coreInitComponent(&core);
    EXPECT_THAT(component->getVersion(), StartsWith("Sample v0/0.0 "));
    EXPECT_STREQ(component->getEntityClasses()[0].name, "Sample");
    // An entry without a name ends the list.
    EXPECT_EQ(component->getEntityClasses()[1].name, nullptr);

    // Without `init` there is nothing to give back, so release must make no calls.
    Sample::create()->release();
    EXPECT_THAT(takeTrace(), IsEmpty());
}

TEST_F(SampleDemo, SetsUpInOrder)
{
    start();
    EXPECT_EQ(takeTrace({"create", "parameter", "load", "addClump", "material", "cook"}),
              (Lines{"createDevice",
                     "createRuntime 0x2020000",
                     "createCooker without allocator",
                     "parameter 9 100",
                     "parameter 37 1",
                     "parameter 39 1",
                     "parameter 46 1",
                     "parameter 47 1",
                     "loadAsset 1 ./res/level00/level00.rv",
                     "addClump lights",
                     "addClump Lights",
                     "addClump Lights",
                     "loadAsset 1 ./res/level00/ball.rv",
                     "addClump Ball",
                     "loadAsset 1 ./res/level00/bat.rv",
                     "addClump Bat",
                     "createScene gravity (0, 0, 0) step 0.0167 x1 method 1 bounds (-5, 1, -8) "
                     "(12, 3, 9) planes 0 limit 100",
                     "material.restitution 1",
                     "material.static 0.5",
                     "material.dynamic 0.5",
                     "cook (-5, 1, -8) (1.5, 2, 3) (12, 3, 9) 201",
                     "createTriangleMesh",
                     "createActor mesh 1 static",
                     "cook (0, 1, 0) (1, 1, 0) (1, 4, 1) 012",
                     "createTriangleMesh",
                     "createActor mesh 1 static",
                     "createActor sphere 0.25 mass 1 damping 0 0 flags 0x100 iterations 16",
                     "createActor box (0.01, 2, 2) mass 1 damping 0 0 flags 0x180 iterations 16"}));
    // The fake physics moves nothing, so these are the values the set-up gave.
    EXPECT_THAT(ball().pose.t, IsAt(5, 5, 5));
    EXPECT_THAT(ball().velocity, IsAt(-1, -1, -1));
}

TEST_F(SampleDemo, CooksThroughTheRuntimesAllocator)
{
    start();
    EXPECT_THAT(takeTrace({"getAllocator"}), testing::SizeIs(4)); // Two blocks, taken and freed.
}

TEST_F(SampleDemo, TearsDownInOrder)
{
    start();
    // Drops the lines of the set-up, so that only the teardown is compared.
    takeTrace();
    sample.reset();
    // Clumps leave the engine before their assets go, actors go before their scene, and the
    // runtime goes last. Of the four actors made, two get a release of their own.
    EXPECT_EQ(takeTrace(), (Lines{"removeClump Ball", "release asset ball.rv", "removeClump Bat",
                                  "release asset bat.rv", "release asset level00.rv",
                                  "release device", "release actor", "release actor",
                                  "release scene", "release cooker", "release runtime"}));
}

TEST_F(SampleDemo, AFailedSetUpSaysWhatIsMissingAndLeaksNothing)
{
    // The first text picks the call to fail, with enough of its arguments to tell it from others.
    // "cook (0" is the second sector's, as the first begins with (-5, so one mesh is already made
    // when it fails.
    const std::pair<const char*, const char*> cases[] = {
        {"createDevice", "an input device"},
        {"createRuntime", "the physics runtime"},
        {"createCooker", "cooker"},
        {"loadAsset 1 ./res/level00/level00", "an asset from \"./res/level00/level00.rv\""},
        {"forAllBsps", "a world from \"./res/level00/level00.rv\""},
        {"loadAsset 1 ./res/level00/ball", "an asset from \"./res/level00/ball.rv\""},
        {"forAllClumps ball", "a clump from \"./res/level00/ball.rv\""},
        {"loadAsset 1 ./res/level00/bat", "an asset from \"./res/level00/bat.rv\""},
        {"forAllClumps bat", "a clump from \"./res/level00/bat.rv\""},
        {"forAllClumps level00", "\"Lights\" from \"./res/level00/level00.rv\""},
        {"createScene", "a physics scene"},
        {"getMaterial", "material"},
        {"getMeshData", "a sector's mesh from \"./res/level00/level00.rv\""},
        {"cook (0", "a sector's cooked mesh from \"./res/level00/level00.rv\""},
        {"createTriangleMesh", "a sector's cooked mesh"},
        {"createActor mesh", "a sector's physics actor"},
        {"isTriangleMesh", "a sector's shape"},
        {"createActor sphere", "the ball's"},
        {"createActor box", "the bat's"},
    };
    const auto expectFailure = [&](const char* message) {
        EXPECT_THAT(failureOf([&] { start(); }), HasSubstr(message));
        // What the broken set-up had taken is given back here, so the count is read only
        // afterwards.
        sample.reset();
        EXPECT_EQ(_lent, 0) << message;
    };
    for (const auto& [call, message] : cases) {
        _failingCall = call;
        expectFailure(message);
    }
    // "Input" is still null when "Engine" is taken away, and must not hide the complaint about
    // "Engine".
    core.offer<input::IInput>("Input", nullptr);
    expectFailure("\"Input\"");
    core.offer<engine::IEngine>("Engine", nullptr);
    expectFailure("\"Engine\"");
}

TEST_F(SampleDemo, AFrameStepsAQuarterOfItsTimeAtFullSpeedAndDraws)
{
    start();
    // The speed is 5 and must become 10 in the same direction, which doubles each part. The
    // physics step is 0.04 / 4 = 0.01, and the turn of 1.8 comes to 45 a second.
    ball().velocity = {3, 0, -4};
    takeTrace();
    frame(0.04f);
    EXPECT_EQ(takeTrace(),
              (Lines{"read mouse", "frame.rotate (0, 1, 0) 1.8", "step.simulate 0.01", "step.flush",
                     "step.fetch 1 1", "step.finish", "draw.C 75", "draw.A 1", "draw.B 100000",
                     "draw.begin 3 (1, 1, 1)", "draw.render", "draw.end", "draw.present"}));
    EXPECT_THAT(ball().velocity, IsAt(6, 0, -8));
    // Physics units are drawn a hundred times as large: 5 becomes 500.
    EXPECT_THAT(ballAsset.clumps[0].frame.matrix.position(), IsAt(500, 500, 500));

    // A ball at rest has no direction to scale, so it must stay at zero and not turn into NaN.
    ball().velocity = {0, 0, 0};
    frame(0.04f);
    EXPECT_THAT(ball().velocity, IsAt(0, 0, 0));
}

TEST_F(SampleDemo, TheCameraOrbitsBetweenItsPitchLimits)
{
    start();
    // The distance is 1000 and the lowest pitch 1 degree: 1000 * sin(1°) is 17.452. An eighth of a
    // degree for each mouse count makes -720 a quarter turn, and 232 adds 29 degrees to reach 30.
    // The far moves stop at 89 and 1 degrees.
    EXPECT_THAT(frame(0), IsAt(0, 17.452, 999.848, 0.01));
    EXPECT_THAT(frame(0, -720, 232), IsAt(866.025, 500, 0, 0.01));
    EXPECT_THAT(frame(0, 0, 9000), IsAt(17.452, 999.848, 0, 0.01));
    EXPECT_THAT(frame(0, 0, -9000), IsAt(999.848, 17.452, 0, 0.01));

    // When the mouse can't be read, the camera must stay where it was, whatever the motion and
    // time.
    _failingCall = "read mouse";
    EXPECT_THAT(frame(1, 50, 50), IsAt(999.848, 17.452, 0, 0.01));
}

TEST_F(SampleDemo, TheButtonsChangeTheDistanceDownToItsFloor)
{
    struct Step {
        std::uint8_t left, right;
        float seconds, distance;
    };
    // Steps build on each other from 1000. Left takes 100 a second and right adds 250. The fifth
    // step shows the order: left is held at the floor of 100 first, then right makes it 350, not
    // 250. Only the top bit means pressed, so 0x7F does nothing.
    const Step steps[] = {{0x80, 0, 1, 900},  {0, 0x80, 2, 1400},   {0x80, 0x80, 2, 1700},
                          {0x80, 0, 60, 100}, {0x80, 0x80, 1, 350}, {0x7F, 0x7F, 1, 350}};
    start();
    for (const auto& [left, right, seconds, distance] : steps) {
        input.mouse.buttons[0] = left;
        input.mouse.buttons[1] = right;
        EXPECT_NEAR(frame(seconds).length(), distance, 0.01);
    }
}

TEST_F(SampleDemo, TheBatStandsBeforeTheCameraAndAimsByTheBall)
{
    start();
    // With the camera 30 degrees up, the bat is at (0, 450, 779.4). The ball is one unit beside it
    // and flies straight up, so the two terms of the aim weigh the same.
    ball().pose.t = {-0.01f, 4.5f, 7.794229f};
    ball().velocity = {0, 100, 0};
    // The pitch starts from 0 here, so 240 counts make 30 degrees. The orbit test needed only 232,
    // because its first frame had already raised the pitch to 1.
    frame(0, 0, 240);

    const Matrix4f& model = batAsset.clumps[0].frame.matrix;
    EXPECT_THAT(model.position(), IsAt(0, 450, 779.42, 0.01));
    // Away from the ball is (1, 0, 0) and its flight is (0, 1, 0); their sum at length 1 is
    // (0.707, 0.707, 0).
    EXPECT_THAT(model.at(), IsAt(0.707, 0.707, 0, 0.002));
    EXPECT_THAT(model.right(), IsAt(0.447, -0.447, -0.775, 0.002));
    EXPECT_THAT(model.up(), IsAt(-0.548, 0.548, -0.632, 0.002));
    // The actor must follow the drawn bat, at a hundredth of the size and with the same aim in its
    // third column.
    EXPECT_THAT(bat().pose.t, IsAt(0, 4.5, 7.794));
    EXPECT_THAT(bat().pose.M.getColumn(2), IsAt(0.707, 0.707, 0, 0.002));
}
