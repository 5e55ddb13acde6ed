/*
 * Drives the free and the third-person camera through whole game frames with chosen keys and mouse
 * motion. The results are read from the draw trace, the saved angles, the engine's camera matrix
 * and the push that a camera leaves on its character. The scenes are built from elements, so the
 * order of the nodes decides which child a test looks at.
 */
#include "metagame/character.h"
#include "metagame/thirdperson.h"

#include "tests/metagame/game.h"

using namespace input;
using testing::HasSubstr;

namespace {

class Cameras : public Game {
protected:
    const Matrix4f& view = engine.camera.frame.matrix;

    // The node must be a `Character`, as the cast is not checked.
    static Vector3f pushOf(Node* character)
    {
        return static_cast<Character*>(character)->getMotion()->impulse;
    }
};

} // namespace

TEST_F(Cameras, EachDrawsOneFrameInItsOwnMode)
{
    load(sceneElement(freeCameraElement() + followingCameraElement()));
    EXPECT_EQ(takeTrace({"draw"}),
              (Lines{"draw.begin 7 (0, 0, 0)", "draw.mode 1", "draw.render", "draw.postRender",
                     "draw.end", "draw.present", "draw.C 75", "draw.begin 7 (0, 0, 0)",
                     "draw.mode 0", "draw.render", "draw.postRender", "draw.end", "draw.present"}));
}

TEST_F(Cameras, TheMouseTurnsWithoutLimitAndTiltsWithin89Degrees)
{
    // One count of the mouse is half a degree, with the sign reversed. The second step turns by
    // 730, from -5 to 725, without wrapping, while the tilt of 10 + 200 stops at 89. The last adds
    // 119 to -89 and 85 to 725.
    const std::tuple<int, int, const char*> steps[] = {
        {10, -20, R"(cameraTilt="10.00" cameraTurn="-5.00")"},
        {-1460, -400, R"(cameraTilt="89.00" cameraTurn="725.00")"},
        {0, 4000, R"(cameraTilt="-89.00" cameraTurn="725.00")"},
        {-170, -238, R"(cameraTilt="30.00" cameraTurn="810.00")"},
    };
    for (const std::string& camera : {freeCameraElement(), followingCameraElement("nobody")}) {
        load(sceneElement(camera));
        for (const auto& [x, y, angles] : steps) {
            input.mouse = {x, y, 0, {}};
            frame();
            EXPECT_THAT(save(), HasSubstr(angles));
        }
        // A turn of 810 is two full circles and 90 degrees, and the tilt of 30 gives cos 30 =
        // 0.866 along x and -sin 30 = -0.5 in height.
        EXPECT_THAT(view.at(), IsAt(0.866, -0.5, 0));
        EXPECT_THAT(view.position(), IsAt(1, 2, 3));
    }
}

TEST_F(Cameras, TheFreeCameraFliesAlongItsOwnAxes)
{
    const std::pair<std::vector<int>, Vector3f> cases[] = {
        {{KEY_W}, {-100, 0, 0}},
        {{KEY_S, KEY_A}, {100, 0, 100}},
        {{KEY_D}, {0, 0, -100}},
        {{KEY_W, KEY_S, KEY_A, KEY_D}, {0, 0, 0}}};
    load(sceneElement(freeCameraElement()));
    // This turns the camera by 90 degrees in the first frame, and it stays there for the other
    // cases. W and S therefore move along x, A and D along z, by 1000 units a second.
    input.mouse.x = -180;
    for (const auto& [keys, way] : cases) {
        const Vector3f before = view.position();
        frame(keys, 0.1f);
        EXPECT_THAT(view.position() - before, IsAt(way.x, way.y, way.z));
    }
}

TEST_F(Cameras, TheThirdPersonCameraDrivesItsCharacter)
{
    // Opposite keys cancel out, two directions are not scaled down, and Shift halves the push. The
    // case without keys follows one with a push, to show that the old push does not linger.
    const std::pair<std::vector<int>, Vector3f> cases[] = {
        {{KEY_W}, {0, 0, 10}},
        {{KEY_A, KEY_S}, {10, 0, -10}},
        {{KEY_D, KEY_LEFT_SHIFT}, {-5, 0, 0}},
        {{KEY_W, KEY_S, KEY_A, KEY_D}, {0, 0, 0}},
        {{KEY_W, KEY_LEFT_SHIFT}, {0, 0, 5}},
        {{}, {0, 0, 0}},
    };
    load(sceneElement(heroElement() + followingCameraElement()));
    for (const auto& [keys, push] : cases) {
        frame(keys);
        EXPECT_THAT(pushOf(root()->getFirstChild()), IsAt(push.x, push.y, push.z));
    }
}

TEST_F(Cameras, TheThirdPersonCameraStandsBehindAndAboveTheShoulderOfTheLastToAnswer)
{
    load(sceneElement(nodeElement("Camera", "camera") + heroElement() + heroElement("Hero") +
                      heroElement("hero", idleElement())));
    Node* camera = root()->getFirstChild();
    camera->setAction(action::ThirdPersonMode::createDefault(camera, "hero"));
    Node* last = camera->getLastSibling();
    fakeActor(3).pose.M = toNxMat34(engine.rotate(identity4f, Y_AXIS, 90)).M;
    frame();
    frame({KEY_W});
    // The push is in the character's own axes, so the quarter turn of his body does not change it.
    EXPECT_THAT(pushOf(last), IsAt(0, 0, 10));
    // The fake shoulder stays at (20, 150, 0). The turned body faces along x, so 50 behind it is
    // -50 in x, and 50 is added in height.
    EXPECT_THAT(view.position(), IsAt(20 - 50, 150 + 50, 0));

    // The search is made anew in every frame.
    last->release();
    frame({KEY_W});
    EXPECT_THAT(view.position(), IsAt(20, 150 + 50, -50));

    // When nobody answers, it stays where it is.
    camera->getLastSibling()->release(); // "Hero"
    camera->getLastSibling()->release();
    frame({KEY_W});
    EXPECT_THAT(view.position(), IsAt(20, 150 + 50, -50));
}
