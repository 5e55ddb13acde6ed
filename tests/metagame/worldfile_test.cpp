/*
 * Checks how a world is written to savegame.xml and what becomes of the game when such a file is
 * loaded. F5 saves the running world and F6 replaces it with the one in the file, and the results
 * are read from the file, the folder, the log, the trace and the node tree. Bad files fall into
 * two kinds: one that holds no readable world is refused with a log line and the running world
 * stays, while one that describes an impossible world throws and leaves no world at all. A save
 * either replaces the file as a whole or leaves the old one as it was.
 */
#include "tests/metagame/game.h"

#include <csignal>

#include <sys/resource.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    while (times-- > 0)
        text += piece;
    return text;
}

Lines filesInFolder()
{
    Lines names;
    // The iterator gives paths such as "./plot.lua" in no particular order, so they are cut to the
    // bare name and sorted before anything is compared.
    for (const fs::path& file : fs::directory_iterator("."))
        names.push_back(file.filename());
    std::ranges::sort(names);
    return names;
}

class WorldFile : public Game {
protected:
    const std::string wholeWorld =
        sceneElement(heroElement("hero", idleElement()) + followingCameraElement() + plotElement());

    // Expects the same root as before, nothing released, and exactly one log line that names the
    // file. An empty reason matches any text, so such a call checks the refusal but not its
    // wording.
    void expectRefused(const char* reason)
    {
        const Node* running = root();
        frame({input::KEY_F6});
        EXPECT_THAT(takeTrace({"release"}), IsEmpty());
        EXPECT_EQ(root(), running);
        EXPECT_THAT(core.takeLog(),
                    ElementsAre(AllOf(HasSubstr("\"savegame.xml\""), HasSubstr(reason))));
    }

    // The old content must be unchanged and the folder must hold nothing else, so a temporary file
    // left behind by the failed save would show up here.
    void expectNotSaved(const std::string& reason)
    {
        const std::string before = readFile("savegame.xml");
        frame({input::KEY_F5});
        EXPECT_EQ(core.takeLog(), Lines{"Cannot save \"savegame.xml\": " + reason});
        EXPECT_EQ(readFile("savegame.xml"), before);
        EXPECT_THAT(filesInFolder(), ElementsAre(SCRIPT_FILE, "savegame.xml"));
    }
};

} // namespace

TEST_F(WorldFile, IsWrittenExactlyWithSiblingsInReverse)
{
    // The "note" attribute is unknown to the node and is not written back. The free camera and the
    // plot come without an action, and the saved file shows the default ones they were given.
    load(sceneElement(heroElement("hero", "", 10, -20) + followingCameraElement() +
                      nodeElement("Node", "a &amp; b", R"(note="dropped")",
                                  nodeElement("Plot", "plot", R"(resource="plot.lua")")) +
                      nodeElement("Camera", "free")));
    // The file holds a hundred times the actor's velocity, so 1 and -0.5 are written as 100.00 and
    // -50.00.
    fakeActor(1).velocity = {1, 0, -0.5f};
    frame();
    EXPECT_EQ(save(), R"(    <node class="Scene" name="scene" resource="level.obj">
        <action class="Simulation" />
        <node class="Camera" name="free">
            <action class="Browse" cameraTilt="0.00" cameraTurn="0.00" cameraPos="0.00,0.00,0.00" />
        </node>
        <node class="Node" name="a &amp; b">
            <node class="Plot" name="plot" resource="plot.lua">
                <action class="Performance" />
            </node>
        </node>
        <node class="Camera" name="camera">
            <action class="ThirdPersonMode" character="hero" cameraTilt="0.00" cameraTurn="0.00" cameraPos="20.00,200.00,-50.00" />
        </node>
        <node class="Character" name="hero" template="Tervin" mass="60.00" pose="1.000,0.000,0.000,0.000,0.000,1.000,0.000,0.000,0.000,0.000,1.000,0.000,10.000,42.000,-20.000,1.000" vel="100.00,0.00,-50.00">
            <action class="Idle" blendTime="0.00" actionTime="0.25" animSpeed="0.50" animStartTime="0.15" animEndTime="6.00" animLoopType="2" animLoopStartTime="0.15" />
        </node>
    </node>
)");
    // The time depends on the clock, so only its form is checked: numbers without leading zeros
    // and a year from 2000 on.
    EXPECT_THAT(readFile("savegame.xml"),
                testing::ContainsRegex("^<save time=\"[1-9][0-9]?\\.[1-9][0-9]?\\.2[0-9]{3} "
                                       "[12]?[0-9]:[1-5]?[0-9]:[1-5]?[0-9]\">\n"));
}

TEST_F(WorldFile, ATinyMassIsNotWrittenAsNone)
{
    // Two decimals would turn 0.004 into 0.00, and a character with a mass of 0 cannot be built,
    // so the saved world would not load again. The smallest mass written is therefore 0.01.
    load(replaced(wholeWorld, R"(mass="60")", R"(mass="0.004")"));
    EXPECT_THAT(save(), HasSubstr(R"(mass="0.01")"));
}

TEST_F(WorldFile, BothKeysHeldWriteAndRebuildOnEveryFrame)
{
    load(wholeWorld);
    const std::string first = save();
    // Each save reverses the siblings. The plot, last in the world loaded first, is therefore the
    // first child after one round, and after the second round the order is back, so that the final
    // save equals the first. A frame time of 0 keeps the action times from moving on.
    frame({input::KEY_F5, input::KEY_F6}, 0);
    EXPECT_STREQ(root()->getFirstChild()->getName(), "plot");
    frame({input::KEY_F5, input::KEY_F6}, 0);
    EXPECT_EQ(takeTrace({"release mesh", "createTriangleMesh"}),
              (Lines{"release mesh", "createTriangleMesh"}));
    EXPECT_EQ(save(), first);
}

TEST_F(WorldFile, TheLastActionHoldsAndWhatIsUnknownIsPassedOver)
{
    // The camera already has an action, so the appended one must win. The text, the comment and
    // the unknown element between them are ignored.
    load(
        sceneElement(replaced(followingCameraElement(), "</node>",
                              "text<!-- node --><camera/>" + actionElement("Browse") + "</node>")) +
        nodeElement("Nonsense", "a second root"));
    // The load did not throw over the class "Nonsense", so elements after the first root are not
    // built.
    EXPECT_STREQ(root()->getFirstChild()->getAction()->getClassName(), "Browse");
    EXPECT_EQ(root()->getFirstChild()->getFirstChild(), nullptr);
}

TEST_F(WorldFile, OneThatHoldsNoWorldLeavesTheRunningOneAlone)
{
    load(wholeWorld);
    const std::string whole = readFile("savegame.xml");
    // The save element must open the file and its first node must follow directly. A declaration
    // or a comment in front of either is refused although it is well-formed XML. The wrong end tag
    // stands on the third row, which the message has to name.
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {"<save>\n<node>\n</nod>\n</save>", "(row 3)"},
        {"<?xml version=\"1.0\"?>" + whole, "does not start"},
        {"<!--save-->" + whole, "does not start"},
        {"<save/>", "does not start"},
        {"<save><!--node-->" + wholeWorld + "</save>", "does not start"},
    };
    for (const auto& [text, reason] : cases) {
        writeFile("savegame.xml", text);
        expectRefused(reason);
    }
    // Cuts the file at every possible length, so even a world that lacks just its last character
    // is refused.
    for (std::size_t length = 1; length < whole.size(); ++length) {
        SCOPED_TRACE(whole.substr(0, length));
        writeFile("savegame.xml", whole.substr(0, length));
        expectRefused("");
    }
    fs::remove("savegame.xml");
    expectRefused("No such file");
    fs::create_symlink("/proc/self/mem", "savegame.xml"); // Opens, but cannot be read.
    expectRefused("");
    fs::remove("savegame.xml");
    fs::create_directory("savegame.xml");
    expectRefused("not a file");
}

TEST_F(WorldFile, NoDisguiseGetsDeepNestingToTheParser)
{
    // Every row really nests 50,000 levels, but a simple count of tags would miss it, because
    // quotes, comments, CDATA and declarations hold text that looks like the end of an element or
    // of a quoted value. In the last row 0xC3 announces a two-byte UTF-8 character, so TinyXML
    // takes the "<" after it as the second byte and sees no end tag. TinyXML parses nested
    // elements by recursion, so the depth must be judged before it gets the text.
    const std::pair<std::string, std::string> startsAndLevels[] = {
        {"<save>", R"(<node name="/>"><!-- </node> --><![CDATA[></node>]]>)"},
        {"<save><?note don't?>", "<a>"},
        {"<save><!x '>", "<a>"},
        {"<save><!-->'<'-->", "<a>"},
        {"<save>< '>", "<a>"},
        {"<save>", "<a><?xml version='></a>'?>"},
        // TinyXML takes all of this for one character.
        {"<save>", "<a>&#x</a>x41;"},
        {"<save>", R"(<a b="&#x"/>x41;">)"},
        {"\xEF\xBB\xBF<save>", "<a>\xC3</a>"},
    };
    load(wholeWorld);
    for (const auto& [start, level] : startsAndLevels) {
        SCOPED_TRACE(start + level);
        writeFile("savegame.xml", start + repeated(level, 50'000));
        expectRefused("nest deeper than 1000");
    }
}

TEST_F(WorldFile, TheDeepestThatLoadsStillLoadsOnceItIsSaved)
{
    // Wraps the plot in level - 1 nodes, so the plot itself stands at the given level.
    const auto plotAtLevel = [](int level) {
        return repeated(R"(<node class="Node" name="n">)", level - 1) +
               R"(<node class="Plot" name="plot" resource="plot.lua"/>)" +
               repeated("</node>", level - 1);
    };
    load(plotAtLevel(1000));
    // Saving writes the plot's default action as an element inside the plot, one level below the
    // deepest node. At 1000 levels that extra one must not make the saved file unloadable.
    EXPECT_THAT(save(), HasSubstr("Performance"));
    frame({input::KEY_F6});
    EXPECT_THAT(core.takeLog(), IsEmpty());

    writeFile("savegame.xml", worldFile(plotAtLevel(1001)));
    expectRefused("nest");
}

TEST_F(WorldFile, BadDataThrowsAndWhatWasBuiltIsGivenBack)
{
    struct Case {
        std::string world;
        const char* message;
        const char* failingCall = "nothing";
    };
    // Most edits rename an attribute instead of cutting it out, which keeps the quotes balanced:
    // resource="level.obj" becomes x=".obj".
    const auto edited = [&](const char* from, const char* to) {
        return replaced(wholeWorld, from, to);
    };
    const auto inNode = [](const std::string& child) {
        return sceneElement(nodeElement("Node", "n", "", child));
    };
    // The first group spoils an attribute or its value, the second puts a node or an action under
    // the wrong parent, and the third takes a good world and lets one call of the fakes fail.
    const Case cases[] = {
        {edited(R"(class="Plot")", ""), R"(<node name="plot"> lacks the attribute "class")"},
        {edited(R"(name="hero")", ""), R"(<node class="Character"> lacks the attribute "name")"},
        {edited(R"(resource="level)", R"(x=")"), R"(name="scene"> lacks the attribute "resource")"},
        {edited(R"(resource="plot)", R"(x=")"), R"(name="plot"> lacks the attribute "resource")"},
        {edited("template=", "x="), R"(name="hero"> lacks the attribute "template")"},
        {edited("character=", "x="), R"("ThirdPersonMode"> lacks the attribute "character")"},
        {edited(R"(class="Idle")", ""), R"(<action> lacks the attribute "class")"},
        {edited("Camera", "camera"), R"(Unknown node class: "camera")"},
        {edited("Idle", "Behaviour"), R"(Unknown action class: "Behaviour" in Character "hero")"},
        {edited("Tervin", "Nobody"), R"(Character "hero" has the unknown template "Nobody")"},
        {edited("mass=", "x="), R"(Character "hero" gets no physics actor with a "mass" of 0)"},
        {edited("level.obj", "none"), "Scene::Scene() cannot open specified resource!"},
        {edited("plot.lua", "none"), R"(Can't find script resource "none")"},
        {edited("plot.lua", "."), R"(Can't find script resource ".")"},

        {heroElement(), "Attemption to create a Character node under non-Scene node."},
        {inNode(heroElement()), "Attemption to create a Character node under non-Scene node."},
        {inNode(freeCameraElement()), R"(Camera "camera" belongs under a Scene node)"},
        {inNode(actionElement("Simulation")),
         R"("Simulation"> belongs in a Scene node, not in Node "n")"},
        {inNode(actionElement("Performance")), R"("Performance"> belongs in a Plot node)"},
        {inNode(actionElement("Browse")), R"("Browse"> belongs in a Camera node)"},
        {inNode(actionElement("ThirdPersonMode")),
         R"("ThirdPersonMode"> belongs in a Camera node)"},
        {inNode(actionElement("Idle")), R"("Idle"> belongs in a Character node)"},

        {wholeWorld, "Scene::Scene() cannot find BSP in loaded asset!", "forAllBsps"},
        {wholeWorld, R"(Scene "scene" gets no physics scene for "level.obj")", "createScene"},
        {wholeWorld, R"(sector meshes from "level.obj")", "getMeshData"},
        {wholeWorld, R"(sector meshes from "level.obj")", "createMeshData"},
        {wholeWorld, R"(cannot cook the terrain of "level.obj")", "cook"},
        {wholeWorld, R"(cannot cook the terrain of "level.obj")", "createTriangleMesh"},
        {wholeWorld, R"(no physics actor for the terrain of "level.obj")", "createActor mesh"},
        {wholeWorld, R"(Character "hero" gets no clone of the template "Tervin")", "clone"},
        {wholeWorld, R"(Character "hero" finds no frame "Root")", "findFrame Root"},
        {wholeWorld, R"(Character "hero" finds no frame "Hair")", "findFrame Hair"},
        {wholeWorld, R"(Character "hero" finds no frame "L_Arm_Joint")", "findFrame L_Arm"},
        {wholeWorld, R"(no animation controller in the model of Character "hero")",
         "getAnimController"},
    };

    // The started game holds objects of its own, so the count after a failure is compared with
    // this one and not with zero.
    const int lentWithoutAWorld = _lent;
    for (const auto& [world, message, failingCall] : cases) {
        SCOPED_TRACE(message);
        _failingCall = failingCall;
        EXPECT_THAT(failureOf([&] { load(world); }), HasSubstr(message));
        EXPECT_EQ(root(), nullptr);
        EXPECT_EQ(_lent, lentWithoutAWorld);
        // However far the hero's construction got, its clump must have been taken out as often as
        // it was put in. Both counts are 0 if the failure came earlier.
        EXPECT_EQ(std::ranges::count(_trace, "addClump hero"),
                  std::ranges::count(_trace, "removeClump hero"));
    }
}

TEST_F(WorldFile, ALevelWhoseMeshesAreUnusableThrows)
{
    std::vector<FakeGeometry>& sectors = level.bsps[0].sectors;
    // The first pair is spelled out so that the type of the list can be deduced, which bare braces
    // would not allow. The rows put one count off, then both, and finally one too low.
    for (const auto& [vertices, triangles] : {std::pair(1, 0), {0, 1}, {1000, 1000}, {-1, 0}}) {
        sectors[2].extraVertices = vertices;
        sectors[2].extraTriangles = triangles;
        EXPECT_THAT(failureOf([&] { load(wholeWorld); }), HasSubstr("differing sector meshes"));
    }
    sectors = {{}};
    EXPECT_EQ(failureOf([&] { load(wholeWorld); }),
              R"(Scene "scene" finds no usable geometry in "level.obj")");
}

TEST_F(WorldFile, AFullDiskLeavesTheOldOneAsItWas)
{
    load(wholeWorld);
    // Capping the size of files at 100 bytes makes the write fail midway, as a full disk would.
    // The signal has to be ignored, because by default it ends the process. Only the soft limit is
    // lowered, so it can be raised again, without which later writes would fail too.
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit nearlyFull{100, limit.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &nearlyFull);
    expectNotSaved("File too large");
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(WorldFile, OneThatCannotBeReplacedIsReportedAndNothingIsLeftLying)
{
    load(wholeWorld);
    fs::remove("savegame.xml");
    // A file cannot be renamed over a folder, so the save fails at its last step, when the new
    // text has already been written elsewhere.
    fs::create_directory("savegame.xml");
    expectNotSaved("it cannot be replaced");
}

TEST_F(WorldFile, ItKeepsItsPermissionsAndIsNotReplacedIfTheyForbidWriting)
{
    load(wholeWorld);
    // The first mode must not be widened by a save. The second is wider than what the usual umask
    // gives a new file, so it has to be set explicitly.
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0666)}) {
        writeFile("savegame.xml", "");
        fs::permissions("savegame.xml", mode);
        EXPECT_THAT(save(), HasSubstr("hero"));
        EXPECT_EQ(fs::status("savegame.xml").permissions(), mode);
    }
    writeFile("savegame.xml", "protected");
    fs::permissions("savegame.xml", fs::perms(0444));
    expectNotSaved("it is write-protected");
}

TEST_F(WorldFile, ASaveWritesIntoNoFileThatWasThereBefore)
{
    load(wholeWorld);
    const std::string old = readFile("savegame.xml");
    // The link is a second name for the same file. Writing into that file would change what the
    // reader holds, so the save has to put a new file in its place.
    fs::create_hard_link("savegame.xml", "held by a reader");
    // Both names look like temporary files of a save and are already taken, one of them by a link
    // to nothing. Following that link would create "elsewhere", which the list of files at the end
    // would show.
    writeFile("savegame.xml.0.tmp", "another game's");
    fs::create_symlink("elsewhere", "savegame.xml.1.tmp");
    const Lines files = filesInFolder();

    frame({input::KEY_F5});
    EXPECT_THAT(readFile("savegame.xml"), testing::StartsWith("<save time="));
    EXPECT_EQ(readFile("held by a reader"), old);
    EXPECT_EQ(readFile("savegame.xml.0.tmp"), "another game's");
    EXPECT_EQ(filesInFolder(), files);
}

TEST_F(WorldFile, TenThousandSiblingsLoadUpdateAndSave)
{
    std::string siblings;
    // The "<" inside each comment opens no element. Counted as one, 10,000 of them would exceed
    // the limit of 1000 levels.
    for (int i = 0; i < 10'000; ++i)
        siblings += nodeElement("Node", std::to_string(i), "", "<!-- a<b -->");
    load(sceneElement(siblings + followingCameraElement() + heroElement()));
    frame({input::KEY_W});
    frame();
    EXPECT_THAT(takeTrace({"add force"}), testing::Contains("add force (0, 0, 10) 3 1"));

    const std::string saved = save();
    EXPECT_LT(saved.find("\"9999\""), saved.find("name=\"0\""));
    // Each sibling takes one line. The scene with its action, the camera and the hero take three
    // lines each, which makes 10,009.
    EXPECT_EQ(std::ranges::count(saved, '\n'), 10'009);
}
