/*
 * Plays the sample component for 20,000 frames on the blind host and watches how the ball moves,
 * through the frame of the clump that its asset hands out. The parameters set the frame time and
 * whether random mouse motion is pushed before each frame. The loop only gathers bounds and a
 * count of frames; the checks come after it.
 */
#include "foundation/callbacks.h"
#include "host/convert.h"
#include "host/geometry.h"
#include "tests/support/blindhost.h"
#include "tests/support/hostprocess.h"
#include "tests/support/sdlevents.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int FRAMES = 20'000;
/// Engine units a second of frame time.
constexpr float SPEED = 250;

/// The frame time, and whether the mouse swings the bat about.
class Ball : public testing::TestWithParam<std::pair<float, bool>> {};

} // namespace

TEST_P(Ball, KeepsItsSpeedAndRoamsTheLevelWithoutLeavingIt)
{
    const auto [dt, swinging] = GetParam();
    const GameFolder folder;
    BlindHost host("sample");
    engine::IClump* ball = nullptr;
    engine::IBsp* level = nullptr;
    host.engine.assetsByFileName["ball.rv"]->forAllClumps(takeFirstClump, &ball);
    host.engine.assetsByFileName["level00.rv"]->forAllBsps(takeFirstBsp, &level);

    // The fixed seed repeats the same swings in each run.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> swing(-150, 150);
    host::Bounds whole, secondHalf;
    int framesAtSpeed = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        if (swinging)
            pushMotion(swing(random), swing(random));
        const Vector3f before = ball->getFrame()->getPosition();
        host.frame(SDL_SCANCODE_UNKNOWN, dt);
        const Vector3f after = ball->getFrame()->getPosition();

        // Counts a frame whose mean speed is within 1 % of SPEED, so between 247.5 and 252.5.
        framesAtSpeed += std::abs((after - before).length() / dt - SPEED) < SPEED / 100;
        whole.include(host::toGlm(after));
        // A ball that roams at first and then gets stuck must fail, so the later half has bounds
        // of its own.
        if (frame > FRAMES / 2)
            secondHalf.include(host::toGlm(after));
    }

    // Nothing would bring it back from outside. It is off its speed only in the frames of a bounce.
    EXPECT_TRUE(all(greaterThan(whole.inf, host::toGlm(level->getInf()))));
    EXPECT_TRUE(all(lessThan(whole.sup, host::toGlm(level->getSup()))));
    // More than 19,000 of the 20,000 frames.
    EXPECT_GT(framesAtSpeed, FRAMES * 0.95);
    EXPECT_TRUE(all(greaterThan(secondHalf.sup - secondHalf.inf, glm::vec3(1000))));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, Ball,
                         testing::Values(std::pair(1.0f / 60, false), std::pair(0.1f, false),
                                         std::pair(0.1f, true)));
