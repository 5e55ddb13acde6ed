/*
 * Runs a whole game against fakes that trace the calls they receive, and compares those traces
 * with the exact order expected. A test typically loads a world built from XML elements, lets
 * frames pass with chosen keys, mouse state and frame time, and then reads the trace, the core's
 * log or the node tree. Naming a call in _failingCall makes the fake fail it, which is how the
 * error paths are reached.
 */
#include "tests/metagame/game.h"

#include <windows.h>

using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(Game, OffersOneEntityWithOneInterface)
{
    ccor::IComponent* component = coreInitComponent(&core);
    EXPECT_THAT(component->getVersion(), testing::StartsWith("Metagame v0/0.0 "));
    EXPECT_STREQ(component->getEntityClasses()[0].name, "Metagame");
    // An entry with a null name ends the list, so this proves that there is just one class.
    EXPECT_EQ(component->getEntityClasses()[1].name, nullptr);

    EXPECT_EQ(game->queryInterface(ENGINE_INTERFACE_ID), nullptr);
    auto* face = static_cast<metagame::IMetagame*>(game->queryInterface(0));
    // F5 saves, but before a world is loaded there is no root to write, so no file may appear.
    frame({input::KEY_F5});
    EXPECT_EQ(face->getRoot(), nullptr);
    EXPECT_FALSE(std::filesystem::exists("savegame.xml"));
    load(nodeElement("Node", "top"));
    EXPECT_STREQ(face->getRoot()->getName(), "top");
}

TEST_F(Game, SetsUpInOrderAndNamesTheHerosClumps)
{
    // The asset is loaded last, when the physics runtime, cooker and device already exist.
    // Tear-down has to undo these steps backwards.
    EXPECT_EQ(takeTrace({"set", "create", "parameter", "load"}),
              (Lines{"set callback", "createRuntime 0x2060200", "createCooker with allocator",
                     "parameter 9 0.001", "parameter 37 1", "parameter 39 1", "parameter 47 1",
                     "parameter 48 1", "createDevice", "loadAsset 2 ./res/x/tervin.x"}));
    // The hero's file gives its second clump this name, and the lookup that follows is
    // case-sensitive.
    EXPECT_EQ(engine.files[HERO_FILE].clumps[1].name, "Tervin");
    EXPECT_EQ(game->findPreloadedClump("Tervin"), &heroModel());
    EXPECT_EQ(game->findPreloadedClump("tervin"), nullptr);
}

TEST_F(Game, TearsDownInOrder)
{
    load(sceneElement(heroElement()));
    takeTrace();
    game.reset();
    // The world goes first, while everything it was built from still exists: the hero's clone is
    // released before the asset that it was cloned from. Then the set-up is undone in reverse,
    // down to the callback.
    EXPECT_EQ(takeTrace(),
              (Lines{"removeClump hero", "release actor", "release scene", "release mesh",
                     "release asset level.obj", "release clone hero", "release asset tervin.x",
                     "release device", "release cooker", "release runtime", "clear callback"}));
    EXPECT_FALSE(Metagame::_instance || Metagame::_iEngine || Metagame::_iGui || Metagame::_iInput);

    // An instance that was never set up has nothing to give back, so its release must make no
    // traced call.
    Metagame::create()->release();
    EXPECT_THAT(takeTrace(), IsEmpty());
}

TEST_F(Game, AFailedSetUpThrowsAndLeaksNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"createRuntime", "PhysX driver is not found!"},
        {"createCooker", "cooker"},
        {"loadAsset", R"("Tervin" from "./res/x/tervin.x")"},
    };
    for (const auto& [call, message] : cases) {
        _failingCall = call;
        EXPECT_THAT(failureOf([&] { start(); }), HasSubstr(message));
        // What a failed set-up had already obtained is given back when the game is released, so
        // the count of lent objects is only compared after the reset.
        game.reset();
        EXPECT_EQ(_lent, 0) << call;
    }

    core.offer<gui::IGui>("Gui", nullptr);
    EXPECT_EQ(failureOf([&] { start(); }), "Critical interface cannot be found!");
    EXPECT_THAT(takeTrace(), IsEmpty());
}

TEST_F(Game, DrawsTheLoadingCaption)
{
    takeTrace();
    // Progress is a fraction from the engine and is drawn as a percentage with one decimal, so
    // 0.05 becomes 5.0%.
    engine.loadingCallback(L"Loading", 0.05f, nullptr);
    EXPECT_EQ(takeTrace(), (Lines{"draw.begin 3 (0, 0, 0)",
                                  "draw.text 0 0 640 480 caption (1, 1, 1) 4 4 1 1 "
                                  "Tervin Lomeric : The Prototype\n\nLoading...5.0%",
                                  "draw.end", "draw.present"}));
}

TEST_F(Game, PausesOrQuitsWhenTheHostCannotDraw)
{
    struct Case {
        int state;
        bool fullScreenFails;
        bool plays;
        Lines log;
    };
    // States 1 to 3 also have the full-screen check fail, yet its message is absent from their
    // logs, so the cooperative state decides first. States 1 and 2 only pause, in silence. State
    // 3, and a full-screen failure in state 0, log an error and quit.
    const Case cases[] = {
        {0, false, true, {}},
        {-1, false, true, {}},
        {4, false, true, {}},
        {1, true, false, {}},
        {2, true, false, {}},
        {3, true, false, {"Driver internal error occured during cooperative work!"}},
        {0, true, false, {"Error during full screen cooperative work!"}},
    };
    for (const auto& [state, fullScreenFails, plays, log] : cases) {
        SCOPED_TRACE(state);
        engine.cooperativeState = state;
        _failingCall = fullScreenFails ? "checkFullScreen" : "nothing";
        frame();
        // Reading the input is the sign that the frame was played and not skipped.
        EXPECT_EQ(takeTrace({"read"}), (plays ? Lines{"read mouse", "read keyboard"} : Lines{}));
        EXPECT_EQ(core.takeLog(), log);
        EXPECT_EQ(takeQuitMessage(), !log.empty());
    }
}

TEST_F(Game, TurnsEachChangeOfInputIntoOneEventBeforeTheUpdate)
{
    load(nodeElement("Node", "root"));
    (new Probe("probe", root()))->whenTold = [](int event, void* arg) {
        // A mouse move carries something other than an int, so its argument must not be read as
        // one.
        trace("heard %d %d", event, event == EVENT_MOUSE_MOVE ? 0 : *static_cast<int*>(arg));
    };

    input.mouse = {0, 0, 120, {0, 0, 0, 0, 0, 0, 0, 0x80}};
    frame({255, input::KEY_W});
    // Keys are told in the order of their codes, 17, 64, 255, not in the order they are listed
    // above. The mouse button and the motion follow, and the node idles only after all of them.
    EXPECT_EQ(takeTrace({"heard", "idle"}), (Lines{"heard 51 17", "heard 50 64", "heard 51 255",
                                                   "heard 53 7", "heard 54 0", "idle probe"}));

    // Only the top bit means pressed. 0x7F has every other bit set and still counts as a release,
    // while the keys that stay down send nothing more.
    input.mouse.buttons[7] = 0x7F;
    frame({255, input::KEY_W});
    EXPECT_EQ(takeTrace({"heard"}), Lines{"heard 52 7"});
}

TEST_F(Game, AFailedMouseReadIsNoMotionWithTheSameButtons)
{
    input.mouse = {5, 6, 7, {0x80}};
    frame();
    _failingCall = "read mouse";
    frame();
    const MouseState& mouse = *game->getMouseState();
    // Repeating the last motion would keep the view turning, and dropping the buttons would look
    // like a release, so only the motion is zeroed.
    EXPECT_EQ(std::tuple(mouse.x, mouse.y, mouse.z, mouse.buttons[0]), std::tuple(0, 0, 0, 0x80));
}

TEST_F(Game, ASceneMergesItsSectorsIntoOneTerrain)
{
    load(sceneElement());
    // The index list 201345 holds two triangles in one common numbering: 2, 0, 1 uses the first
    // three of the six vertices and 3, 4, 5 the last three.
    EXPECT_EQ(takeTrace({"load", "addClump", "create", "cook"}),
              (Lines{"loadAsset 1 level.obj", "addClump Sky",
                     "createScene gravity (0, -9.8, 0) step 0.0100 x16 method 0 bounds (-5, 0, -8) "
                     "(12, 4, 9) planes 1 limit 1000",
                     "createMeshData 6 2",
                     "cook (-5, 1, -8) (1.5, 2, 3) (12, 3, 9) (0, 1, 0) (1, 1, 0) (1, 4, 1) 201345",
                     "createTriangleMesh", "createActor mesh 1 static"}));
}

TEST_F(Game, TheSimulationTellsTheWholeTreeAndThenSteps)
{
    load(nodeElement("Node", "root", "", sceneElement()));
    (new Probe("outside", root()))->whenTold = [](int event, void* arg) {
        if (event == EVENT_PRE_SIMULATE)
            trace("step.announced %g", *static_cast<float*>(arg));
    };
    // The probe hangs beside the scene, not under it, and must still hear of the step before it
    // happens, with the frame time as a float.
    frame({}, 0.5f);
    EXPECT_EQ(takeTrace({"step"}),
              (Lines{"step.announced 0.5", "step.simulate 0.5", "step.flush", "step.fetch 1 1"}));
}

TEST_F(Game, ADefaultActionComesInTheFirstFrameAndRunsFromTheSecond)
{
    load(nodeElement("Scene", "scene", R"(resource="level.obj")", nodeElement("Camera", "camera")));
    // The frame that loads the world already builds the default actions, as the log shows, but
    // does not run them yet.
    EXPECT_THAT(takeTrace({"step", "draw"}), IsEmpty());
    EXPECT_THAT(core.takeLog(), testing::SizeIs(3)); // The free camera's missing attributes.
    frame();
    EXPECT_EQ(takeTrace({"step.sim", "draw.mode"}), (Lines{"step.simulate 0.25", "draw.mode 1"}));
}

TEST_F(Game, ASecondRegistrarOfANameChangesNothing)
{
    const auto loadedAction = [&] {
        load(sceneElement());
        return root()->getAction();
    };
    {
        // This function would give the scene no action, so a non-null action proves that the first
        // registration still holds.
        const ActionRegistrar second("Simulation",
                                     [](Node*, TiXmlElement*) -> Action* { return nullptr; });
        EXPECT_NE(loadedAction(), nullptr);
    }
    // The end of the second registrar must not take the first one's entry with it.
    EXPECT_NE(loadedAction(), nullptr);
}
