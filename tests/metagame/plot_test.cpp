/*
 * Runs Lua scripts inside Plot nodes and checks when their callbacks come, what the functions
 * offered to them answer or refuse, and how errors, nested broadcasts and outdated handles are
 * dealt with. A test writes a script to a file, loads a world whose plot refers to it, lets frames
 * pass, and compares the lines that the script printed, which arrive in the core's log. Since a
 * script's own errors are silent, a handler that failed or never ran shows only as a missing line.
 */
#include "metagame/plot.h"

#include "tests/metagame/game.h"
#include "tests/support/commalocale.h"

#include <lua.hpp>

#include <cinttypes>

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Plots : public Game {
protected:
    /// A plot with a script of its own, which can use `try(f, ...)` to print the error of a call.
    static std::string plot(const std::string& name, const std::string& script,
                            const std::string& children = "")
    {
        writeFile(name + ".lua", "function try(...) print((select(2, pcall(...)))) end\n" + script);
        return plotElement(name, name + ".lua", children);
    }

    void loadUnderRoot(const std::string& nodes) { load(nodeElement("Node", "root", "", nodes)); }

    /// What scripts have printed since the last time.
    Lines printed()
    {
        Lines lines = core.takeLog();
        for (std::string& line : lines)
            line = replaced(line, "lua: ", "");
        return lines;
    }

    int stackHeight()
    {
        // The cast is unchecked, so the root's first child must be a Plot. Between frames a height
        // of 0 means that no call has left a value on the Lua stack.
        return lua_gettop(static_cast<Plot*>(root()->getFirstChild())->getLuaState());
    }
};

} // namespace

TEST_F(Plots, AScriptRunsOnceAndThenGetsItsCallbacks)
{
    // The body of the script runs before "this" is set, hence the nil. Only the callbacks can use
    // it.
    loadUnderRoot(plot("p", R"(
        print(type(this))
        function onAct(...) print(nodeGetName(this) .. " acts " .. table.concat({...}, "|")) end
        function onEvent(sender, event, arg) print(nodeGetName(sender) .. event .. type(arg)) end
        function onRelease() print(nodeGetClassName(this) .. " ends") end)"));
    // The script gets its time rounded to thousandths: 0.0166 arrives as 0.017 and 0.0004 as 0.
    // The first "p acts 0" comes from the frame that loaded the world.
    frame({}, 0.0166f);
    frame({}, 0.0004f);
    game.reset();
    EXPECT_EQ(printed(), (Lines{"nil", "p acts 0", "root50userdata", "p acts 0.017", "p acts 0",
                                "Plot ends"}));
}

TEST_F(Plots, AScriptReadsTheTree)
{
    // The five answers are, in order: the action goes on, the hero exists, the scene as root has
    // no parent, the hero has no child, and the leaf has no action. Null results are handles that
    // isNull can test, not nil.
    load(sceneElement(heroElement("hero", idleElement()) + plot("p", R"(
        function onAct()
            local scene = nodeGetParent(this)
            local hero = nodeGetFirstChild(scene)
            local action = nodeGetAction(hero)
            print(nodeGetClassName(scene), nodeGetName(hero), actionGetClassName(action))
            for _, answer in ipairs{actionIsEndOfAction(action), isNull(hero), isNull(nodeGetParent(scene)),
                    isNull(nodeGetFirstChild(hero)), isNull(nodeGetAction(nodeGetFirstChild(this)))} do
                print(tostring(answer))
            end
        end)",
                                                                nodeElement("Node", "leaf"))));
    EXPECT_EQ(printed(),
              (Lines{"Scene", "hero", "Idle", "false", "false", "true", "true", "true"}));
}

TEST_F(Plots, PrintAndAlertLogWhatHasAText)
{
    load(plot("p", R"(function onAct()
        print() print("100%s", 1.5, nil, true, {}, this) _ALERT("fire", "ignored") _ALERT() _ALERT({})
    end)"));
    // The plot is the root here, so "this" prints as the root's address in hexadecimal. Nil,
    // booleans and tables are passed over, a percent sign is not taken as a format, and a print
    // without arguments still logs an empty line.
    const auto address = reinterpret_cast<std::uintptr_t>(root());
    EXPECT_EQ(core.takeLog(),
              (Lines{"lua: ", "lua: 100%s", "lua: 1.5",
                     formatString("lua: [%" PRIXPTR "]", address), "lua: alert: fire"}));
}

TEST_F(Plots, EachCheckHasItsMessage)
{
    // An event number may come as a numeric string, and it is checked after its conversion to an
    // integer: 101.25 counts as 101 and 2^32 + 102 as 102, so neither gets round the ban on these
    // events. In the expected texts an octal escape ends after three digits, so the last digit
    // before the exclamation mark is the argument's number.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"isNull()", R"("isNull" expects an argument!)"},
        {"isNull(nil)", R"("isNull" expects an user-data argument!)"},
        {"nodeBroadcast(this, 1)", R"("nodeNotify" expects 3 arguments!)"},
        {"nodeBroadcast(1, {}, 1)", "\"nodeNotify\" expects an user-data in argument \2711!"},
        {"nodeBroadcast(null, 'x', 1)", "\"nodeNotify\" expects a number in argument \2712!"},
        {"nodeBroadcast(null, '1', nil)", "\"nodeNotify\" expects an user-data in argument \2713!"},
        {"nodeBroadcast(null, 1, null)", R"("nodeNotify" expects a Node pointer!)"},
        {"nodeBroadcast(action, 1, null)", R"("nodeNotify" expects a Node pointer!)"},
        {"nodeBroadcast(this, 101, null)", R"("nodeNotify" cannot send event 101!)"},
        {"nodeBroadcast(this, '102', this)", R"("nodeNotify" cannot send event 102!)"},
        {"nodeBroadcast(this, 101.25, null)", R"("nodeNotify" cannot send event 101!)"},
        {"nodeBroadcast(this, 2^32 + 102, null)", R"("nodeNotify" cannot send event 102!)"},
    };
    for (const std::string name :
         {"nodeGetName", "nodeGetClassName", "nodeGetParent", "nodeGetFirstChild", "nodeGetAction",
          "actionGetClassName", "actionIsEndOfAction"}) {
        // Each function is tried with no argument, with a userdata from Lua's io library, with a
        // null handle, with the event's own argument, and with a handle of the other kind.
        const bool ofNode = name.starts_with("node");
        const std::string expects = '"' + name + "\" expects ";
        const std::string pointer = expects + (ofNode ? "a Node pointer!" : "an Action pointer!");
        cases.insert(cases.end(), {{name + "()", expects + "an argument!"},
                                   {name + "(io.stdout)", expects + "an user-data argument!"},
                                   {name + "(null)", pointer},
                                   {name + "(arg)", pointer},
                                   {name + (ofNode ? "(action)" : "(this)"), pointer}});
    }

    for (const auto& [call, message] : cases) {
        // The calls are made from onEvent because only there is an event argument to misuse. The
        // plot is the root, so its parent serves as the null handle. Event 50 is singled out so
        // that the call is made once per case.
        load(plot("p", "function onEvent(_, event, arg) if event ~= 50 then return end"
                       " null, action = nodeGetParent(this), nodeGetAction(this)"
                       " try(function() " +
                           call + " end) end"));
        frame();
        EXPECT_EQ(printed(), Lines{"p.lua:2: Function " + message}) << call;
    }
}

TEST_F(Plots, ScriptsHearOfNodesComingAndGoingWhileTheyAreWhole)
{
    const char* witness = R"(
        function onEvent(sender, event)
            print(nodeGetName(this) .. " " .. event .. " " .. nodeGetClassName(sender))
        end
        function onRelease() print(nodeGetName(this) .. " ends") end)";
    loadUnderRoot(
        plot("a", witness, sceneElement(heroElement("hero", idleElement()) + freeCameraElement())) +
        plot("b", witness));
    // Plot "a" hears of the nodes created after it, while "b", created last, hears only event 200,
    // which comes when the world is complete.
    EXPECT_EQ(printed(), (Lines{"a 100 Scene", "a 100 Character", "a 100 Camera", "a 100 Plot",
                                "a 200 Scene", "b 200 Scene"}));
    game.reset();
    // A plot's end is announced before its own onRelease runs. After that "a" hears nothing, while
    // "b" is still told of each node under "a", with its proper class name.
    EXPECT_EQ(printed(), (Lines{"b 101 Plot", "a ends", "b 101 Scene", "b 101 Character",
                                "b 101 Camera", "b ends"}));
}

TEST_F(Plots, AHandleKeptPastItsObjectsEndIsRefused)
{
    // The hero precedes the plot among the scene's children, so both it and its action are gone
    // when onRelease runs, and the kept handles must be refused instead of followed. The scene is
    // still there to be named and to broadcast from.
    load(sceneElement(heroElement("hero", idleElement()) + plot("p", R"(
        function onAct() hero = nodeGetFirstChild(nodeGetParent(this)) action = nodeGetAction(hero) end
        function onRelease()
            try(nodeGetName, hero) try(actionGetClassName, action) try(nodeBroadcast, hero, 1, hero)
            nodeBroadcast(nodeGetParent(this), 200, this)
            print(nodeGetName(nodeGetParent(this)))
        end)")));
    game.reset();
    EXPECT_THAT(printed(), ElementsAre(EndsWith("a Node pointer!"), EndsWith("an Action pointer!"),
                                       EndsWith("a Node pointer!"), "scene"));
}

TEST_F(Plots, ABroadcastIsDeliveredWithinTheCallAndMayReEnterItsScript)
{
    // Each listener raises an error after printing, which must neither stop the delivery to the
    // next one nor reach the sender.
    const std::string listener = R"(
        function onEvent(sender, event)
            if event < 10 then print(nodeGetName(this) .. event .. nodeGetName(sender)) error("ignored") end
        end )";
    loadUnderRoot(plot("a", listener + R"(
        function onAct()
            local kept = "done"
            nodeBroadcast(this, 1, this)
            coroutine.wrap(function() nodeBroadcast(nodeGetParent(this), "2", this) end)()
            print(kept)
        end)") + plot("b", listener));
    // In the second broadcast the root is the sender, so "a" is called while its own onAct is
    // still running, and from a coroutine at that. Its local value must survive this.
    EXPECT_EQ(printed(), (Lines{"b1a", "a2root", "b2root", "done"}));
    EXPECT_EQ(stackHeight(), 0);
}

TEST_F(Plots, ScriptsThatEchoEachOtherForEverAreStopped)
{
    // Every plot answers event 1 with another event 1, so without a limit the nesting would go on
    // until the native stack is used up. Event 2 must get through afterwards, which shows that the
    // limit does not stay in force once the nested calls have returned.
    std::string plots;
    for (int i = 0; i < 200; ++i) {
        plots += plot(
            std::to_string(i),
            "function onEvent(_, event) if event == 1 then nodeBroadcast(this, 1, this) end end");
    }
    loadUnderRoot(plots + plot("p", R"(
        function onAct() nodeBroadcast(this, 1, this) nodeBroadcast(nodeGetParent(this), 2, this) end
        function onEvent(_, event) if event == 2 then print("calm again") end end)"));
    EXPECT_EQ(printed(), Lines{"calm again"});
}

TEST_F(Plots, SoIsOneScriptThatEchoesItselfHoweverMuchStackItTakes)
{
    // Two shouts per event double the deliveries with each level, so ten levels would already make
    // 1024. The third script instead nests 150 calls from C back into Lua before each shout, which
    // makes every level costly in native stack.
    for (const char* echo :
         {"shout() shout()", "pcall(shout) pcall(shout)", "coroutine.wrap(dive)(150)"}) {
        loadUnderRoot(plot("p", formatString(R"(
            function shout() nodeBroadcast(nodeGetParent(this), 1, this) end
            function dive(n)
                if n == 0 then shout() else string.gsub("x", "x", function() dive(n - 1) end) end
            end
            function onEvent(_, event) if event == 1 then %s end end
            function onAct() shout() print("survived") end)",
                                             echo)));
        EXPECT_EQ(printed(), Lines{"survived"}) << echo;
    }
}

TEST_F(Plots, ErrorsAreSilentAndTheStackDoesNotGrow)
{
    // In turn: no callbacks at all, a syntax error, results that nobody takes, an error while
    // loading, an error that is not a string beside a handler that is not a function, and endless
    // recursion beside a yield outside any coroutine.
    for (const char* script : {"", "this is no Lua", "return 1, 2, 3", "error('early')",
                               "function onAct() error({}) end onEvent = 5 onRelease = error",
                               "function onAct() onAct() end onEvent = coroutine.yield"}) {
        SCOPED_TRACE(script);
        loadUnderRoot(plot("p", script));
        // Alternating two keys makes one go down and another come up in each frame, so onEvent is
        // called as well as onAct. One value left behind per call would add up to a hundred or
        // more.
        for (int i = 0; i < 100; ++i)
            frame({i % 2 ? input::KEY_W : input::KEY_S});
        EXPECT_EQ(stackHeight(), 0);
        EXPECT_THAT(printed(), IsEmpty());
    }
}

TEST_F(Plots, AStrictScriptRunsLikeAnyOther)
{
    // Once the metatable is set, any plain access to a missing global raises an error. This script
    // has no onEvent, so merely looking for it would fail, and event 50 must still reach the next
    // plot.
    loadUnderRoot(plot("strict", R"(
        function onAct() print(nodeGetName(this)) end
        setmetatable(_G, {__index = function() error("read") end, __newindex = function() error("write") end}))") +
                  plot("next", "function onEvent(_, event) print(event) end"));
    frame();
    EXPECT_EQ(printed(), (Lines{"strict", "50", "strict"}));
}

TEST_F(Plots, AnExceptionInAHandlerIsAnErrorOfTheBroadcast)
{
    loadUnderRoot(plot("p", "function onAct() try(nodeBroadcast, this, 1, this) print('on') end"));
    // Drops what the loading frame printed, when the probe did not exist yet and the broadcast
    // succeeded.
    printed();
    (new Probe("probe", root()))->whenTold = [](int event, void*) {
        if (event == 1)
            throw ccor::Exception("trouble");
    };
    frame();
    // The C++ exception reaches the script as an ordinary Lua error, which pcall can catch, and
    // the script then goes on.
    EXPECT_THAT(printed(), ElementsAre(HasSubstr("failed in a handler"), "on"));
    EXPECT_EQ(stackHeight(), 0);
}

TEST_F(Plots, AFinalizerCanUseTheFunctionsWhileItsStateCloses)
{
    // In Lua 5.1 newproxy(true) makes a userdata with a metatable of its own. Its __gc runs at the
    // latest when the state closes, so the node must still be usable at that point.
    loadUnderRoot(plot("p", R"(
        keep = newproxy(true)
        getmetatable(keep).__gc = function()
            nodeBroadcast(nodeGetParent(this), 1, this)
            print(nodeGetName(this))
        end)"));
    game.reset();
    EXPECT_EQ(printed(), Lines{"p"});
}

TEST_F(Plots, AScriptsLocaleChangesNeitherItsFrameTimeNorTheWorldFile)
{
    const CommaLocaleAtHand locale;
    // The locale belongs to the whole process, so a change made by one script reaches the game
    // too. The condition skips the loading frame, whose time is 0. After it a single number must
    // arrive, and 0.25 * 100 prints as 25.
    load(sceneElement(freeCameraElement() + plot("p", R"(
        print(os.setlocale("de_DE"))
        function onAct(...) if ... > 0 then print(select("#", ...), ... * 100) end end)")));
    frame({}, 0.25f);
    EXPECT_EQ(printed(), (Lines{COMMA_LOCALE, "1", "25"}));
    EXPECT_THAT(save(), HasSubstr(R"(cameraPos="1.00,2.00,3.00")"));
}
