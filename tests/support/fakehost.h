#pragma once

#include "tests/support/fakeengine.h"
#include "tests/support/fakephysics.h"
#include "tests/support/matchers.h"

/// Everything around a component, faked. In the end the component must have given all of it back.
class FakeHost : public testing::Test {
protected:
    FakeHost()
    {
        _trace.clear();
        _failingCall.reset();
        _lent = 0;
        core.offer<engine::IEngine>("Engine", &engine);
        core.offer<gui::IGui>("Gui", &engine);
        core.offer<input::IInput>("Input", &input);
    }

    ~FakeHost() override { EXPECT_EQ(_lent, 0); }

    /// Two sectors of one triangle each, with an empty one between them.
    static FakeBsp smallWorld()
    {
        FakeBsp world;
        world.sectors = {{{{-500, 100, -800}, {150, 200, 300}, {1200, 300, 900}}, {{{2, 0, 1}, 7}}},
                         {},
                         {{{0, 100, 0}, {100, 100, 0}, {100, 400, 100}}, {{{0, 1, 2}, 7}}}};
        return world;
    }

    FakeCore core;
    FakeEngine engine;
    FakeInput input;
};
