/*
 * Checks the hero as a physical body, a model and an animated figure. `loadHero` builds a scene
 * with him as first child, a test then changes the fake actor or model, plays frames and compares
 * the calls in the trace. His body is measured in metres and his model in units, 100 to the metre,
 * so expected values often cross that scale.
 */
#include "metagame/character.h"

#include "tests/metagame/game.h"

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Hero : public Game {
protected:
    void loadHero(const std::string& action = idleElement())
    {
        load(sceneElement(heroElement("hero", action)));
    }
    Character& hero() { return static_cast<Character&>(*root()->getFirstChild()); }
    FakeActor& body() { return fakeActor(1); }

    // The turn starts from the identity and replaces the one before, so turns do not add up. The
    // position is kept.
    void turnBody(const Vector3f& axis, float degrees)
    {
        body().pose.M = toNxMat34(engine.rotate(identity4f, axis, degrees)).M;
    }
};

} // namespace

TEST_F(Hero, HisCapsuleReachesFromHisFeetToHisHair)
{
    // A height of 180 units is 1.8 m, and the two caps of radius 0.25 leave 1.3 between them. For
    // 40 units, 0.4 - 0.5 would be negative, so the height stops at 0.
    for (const auto& [height, capsule] : {std::pair(180.0f, "1.3"), {40.0f, "0"}}) {
        heroModel().frame.children["Hair"].matrix[3].y = height;
        loadHero();
        EXPECT_EQ(
            takeTrace({"createActor capsule"}),
            Lines{formatString(
                "createActor capsule 0.25 %s mass 60 damping 0.1 0.33 flags 0x100 iterations 16",
                capsule)});
    }
}

TEST_F(Hero, ARootWhoseZAxisPointsUpGivesHimNoFront)
{
    // With z pointing straight up, nothing of it is left on the ground to serve as his front, so
    // loading has to fail.
    heroModel().frame.children["Root"].matrix = engine.rotate(identity4f, X_AXIS, -90);
    EXPECT_THAT(failureOf([&] { loadHero(); }), HasSubstr("z axis of the frame \"Root\""));
}

TEST_F(Hero, HisModelFollowsHisBodyAndKeepsItsScale)
{
    // Tipped over about x, so that his model and his capsule differ by more than a shift.
    heroModel().frame.matrix = Matrix4f::fromAxes({2, 0, 0}, {0, 0, 3}, {0, -4, 0}, {0, 0, 5});
    loadHero();
    body().pose.t = {1, 2, 3};
    turnBody({0, 0, 1}, 90);
    frame();

    const Matrix4f model = hero().getClump()->getFrame()->getWorldMatrix();
    EXPECT_THAT(model.right(), IsAt(0, 2, 0));
    EXPECT_THAT(model.up(), IsAt(0, 0, 3));
    EXPECT_THAT(model.at(), IsAt(4, 0, 0));
    // The body is at (100, 200, 300) in units. The model's origin lies 90 below the middle of the
    // capsule, and the quarter turn about z swings that offset from -y to +x. The model's own
    // shift of 5 along z is not affected.
    EXPECT_THAT(model.position(), IsAt(100 + 90, 200, 300 + 5));
}

TEST_F(Hero, TorquesTurnHimUprightAndHisPushFollowsHisOwnAxes)
{
    // The righting torque is half the square of the tilt, against it: 60 gives -1800 and -10 gives
    // 50. The second torque is -20 times the spin. The push of 10 follows his tilted z axis, so at
    // 60 degrees it becomes -10 sin 60 = -8.66 and 10 cos 60 = 5.
    const std::pair<float, Lines> cases[] = {
        {0,
         {"add torque (0, 0, 0) 0 1", "add torque (-20, 0, 40) 0 1", "add force (0, 0, 10) 3 1",
          "add force (-5, 0, 0) 3 1"}},
        {60,
         {"add torque (-1800, 0, 0) 0 1", "add torque (-20, 0, 40) 0 1",
          "add force (0, -8.66, 5) 3 1", "add force (-5, 0, 0) 3 1"}},
        {-10,
         {"add torque (50, 0, 0) 0 1", "add torque (-20, 0, 40) 0 1",
          "add force (0, 1.736, 9.848) 3 1", "add force (-5, 0, 0) 3 1"}},
    };
    loadHero();
    body().spin = {1, 0, -2};
    // The 99 must not appear in any force: only the sideways and forward parts are used. The push
    // is set once and serves all three frames.
    hero().getMotion()->impulse.set(-5, 99, 10);
    for (const auto& [tilt, calls] : cases) {
        turnBody(X_AXIS, tilt);
        frame();
        EXPECT_EQ(takeTrace({"add "}), calls);
    }
}

TEST(SignedAngle, SurvivesRoundingAndIsZeroWithoutADirection)
{
    const NxVec3 up(0, 1, 0), axis(1, 0, 0);
    // Rounding can carry the cosine of two unit vectors past 1 or -1, where the arc cosine has no
    // value. Exactly opposite vectors have no side to turn to, so the last case gives 0 and not
    // 180.
    EXPECT_EQ(signedAngle(up, {0, 1.0001f, 0.001f}, axis), 0);
    EXPECT_EQ(signedAngle(up, {0, -1.0001f, 0.001f}, axis), -180);
    EXPECT_EQ(signedAngle(up, {0, -1, 0}, axis), 0);
}

TEST_F(Hero, HeLeavesHisSceneWhenEitherOfThemEnds)
{
    loadHero();
    const Owned<Probe> other(new Probe("other", nullptr));
    // The end of a node other than his scene's root must leave his body alone.
    hero().sendEvent(other.get(), EVENT_NODE_DESTROYED, nullptr);
    EXPECT_NE(hero().getNxActor(), nullptr);

    takeTrace();
    hero().release();
    EXPECT_EQ(takeTrace(), (Lines{"removeClump hero", "release actor", "release clone hero"}));

    loadHero();
    takeTrace();
    // He outlives his scene here, so the clone is kept. The later events must neither use the
    // released actor nor release it again.
    for (const int event : {EVENT_NODE_DESTROYED, EVENT_PRE_SIMULATE, EVENT_NODE_DESTROYED})
        hero().sendEvent(root(), event, nullptr);
    EXPECT_EQ(takeTrace(), (Lines{"removeClump hero", "release actor"}));
}

TEST_F(Hero, ThreeOfHisMaterialsGetNormalMaps)
{
    heroModel().parts.resize(3);
    heroModel().parts[0].shaders = {"Cloth01a", "Leather", "Hair02"};
    // None of these gets a map: a different case or an added extension is enough to miss the name.
    // This part is not refreshed either.
    heroModel().parts[1].shaders = {"cloth01a", "Cloth01a.dds", {"Cloth01a", 0}};
    heroModel().parts[2].shaders = {"Tervin_Face02"};
    loadHero();
    EXPECT_EQ(
        takeTrace({"loadTexture", "shader", "geometry"}),
        (Lines{"loadTexture ./res/x/textures/Cloth01a_nmap.dds", "shader.map Cloth01a_nmap",
               "shader.mode 0", "shader.colour (0.5, 0.5, 0.5)", "shader.factor 40",
               "loadTexture ./res/x/textures/Hair01_NormalMap.dds", "shader.map Hair01_NormalMap",
               "shader.mode 0", "shader.colour (1, 1, 1)", "shader.factor 30", "geometry.refresh",
               "loadTexture ./res/x/textures/TervinFace01_NormalMap.dds",
               "shader.map TervinFace01_NormalMap", "shader.mode 0", "geometry.refresh"}));

    // The textures are still in the engine from the first load, so none is read again.
    loadHero();
    EXPECT_THAT(takeTrace({"loadTexture"}), IsEmpty());

    engine.textures.clear();
    // A map that cannot be loaded costs only that map and the refresh of its part. The hero still
    // loads, and the log names the file.
    _failingCall = "loadTexture ./res/x/textures/Tervin";
    loadHero();
    EXPECT_EQ(
        takeTrace({"shader.map", "geometry"}),
        (Lines{"shader.map Cloth01a_nmap", "shader.map Hair01_NormalMap", "geometry.refresh"}));
    EXPECT_EQ(core.takeLog(),
              Lines{"Cannot load the normal map \"./res/x/textures/TervinFace01_NormalMap.dds\""});
}

TEST_F(Hero, IdlingTakesOverTwoTracksWithItsOwnRanges)
{
    heroModel().controller.enabledTracks = {2, 3};
    // Without an action of his own he falls back to idling. Track 0 starts at weight 0 and track 1
    // at 1, each set before its track is enabled.
    loadHero("");
    EXPECT_EQ(
        takeTrace({"anim"}),
        (Lines{"anim.begin", "anim.enable 2 0", "anim.range 0 5.91 7.11 2 5.91",
               "anim.speed 0 0.05", "anim.weight 0 0", "anim.enable 0 1", "anim.prepare 0",
               "anim.range 1 4.56 5.76 2 4.56", "anim.speed 1 0.05", "anim.weight 1 1",
               "anim.enable 1 1", "anim.prepare 1", "anim.advance 0", "anim.end", "anim.blend 0"}));
}

TEST_F(Hero, IdlingFadesBackAndForth)
{
    // A fade takes 2 seconds, so 0.5 gives 0.25. It turns round only once the time has passed 2,
    // and the surplus is dropped: the third frame holds 1, the fourth starts back at 0.75. After
    // the 9 seconds, one more gives 0.5.
    const std::pair<float, double> steps[] = {{0.5f, 0.25}, {1.5f, 1}, {0.5f, 1},
                                              {0.5f, 0.75}, {9, 0},    {1, 0.5}};
    loadHero();
    for (const auto& [dt, weight] : steps) {
        frame({}, dt);
        EXPECT_EQ(takeTrace({"anim.weight"}),
                  (Lines{formatString("anim.weight 0 %g", weight),
                         formatString("anim.weight 1 %g", 1 - weight)}));
    }
}

TEST_F(Hero, ABehaviourBlendsBeforeItAdvances)
{
    // A frame lasts 0.25. From 0.9 the time reaches 1.15, so the blend is over and the surplus of
    // 0.15 advances the animation. A negative time blends at 0, and without a positive blend time
    // the whole frame advances at once.
    const std::pair<const char*, Lines> cases[] = {
        {R"(blendTime="1" actionTime="0.25")",
         {"anim.blend 0.5", "anim.blend 0.75", "anim.advance 0", "anim.advance 0.25"}},
        {R"(blendTime="1" actionTime="0.9")", {"anim.advance 0.15", "anim.advance 0.25"}},
        {R"(blendTime="1" actionTime="-5")", {"anim.blend 0"}},
        {R"(blendTime="0" actionTime="-5")", {"anim.advance 0.25"}},
        {R"(blendTime="-1" actionTime="-5")", {"anim.advance 0.25"}},
    };
    for (const auto& [times, calls] : cases) {
        loadHero(idleElement(times));
        for (const std::string& call : calls) {
            frame();
            EXPECT_EQ(takeTrace({"anim.blend", "anim.advance"}), Lines{call}) << times;
        }
    }
}
