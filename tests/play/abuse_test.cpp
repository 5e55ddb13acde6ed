// Random abuse of the built game. By default these are short runs; ABUSE=full makes them the long
// ones, and ABUSE_SEED=N chooses other random numbers. A seed always repeats its run.
#include "foundation/format.h"
#include "tests/support/blindhost.h"
#include "tests/support/hostprocess.h"
#include "tests/support/scenes.h"

#include <gmock/gmock.h>
#include <tinyxml.h>

#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <thread>
#include <utility>

using namespace std::chrono_literals;

namespace {

// Gives the tests a game folder with a flat level and one random generator. Since all choices come
// from that generator, adding or removing a draw changes what every later draw of the same seed
// does.
class Abuse : public testing::Test {
protected:
    Abuse() { writeFile(LEVEL_FILE, flatLevel(8)); }

    static int rounds(int brief, int full)
    {
        const char* size = std::getenv("ABUSE");
        return size && size == std::string_view("full") ? full : brief;
    }

    // Gives 0 to limit - 1. The limit must not be 0, because it is the divisor.
    std::size_t below(std::size_t limit) { return random() % limit; }
    auto oneOf(const auto& choices) { return choices[below(std::size(choices))]; }

    /// Replaces one of the matches of the pattern, if there is any.
    void replaceOne(std::string& text, const std::regex& pattern, const std::string& with)
    {
        // The matches hold iterators into the text, so they are of no use once it is changed.
        // Their positions count from the start of the whole text, which is what replace() needs.
        const std::vector<std::smatch> matches(
            std::sregex_iterator(text.begin(), text.end(), pattern), {});
        if (!matches.empty()) {
            const std::smatch match = oneOf(matches);
            text.replace(match.position(), match.length(), with);
        }
    }

    void mutate(std::string& world)
    {
        static const std::regex attribute(R"( \w+="[^"]*")"), className(R"(class="\w+")"),
            number(R"(-?\d+\.\d+)");
        static const std::string classes[] = {
            "Node", "Scene",  "Character",  "Camera",      "Plot",
            "Idle", "Browse", "Simulation", "Performance", "ThirdPersonMode"};
        static const std::string extremes[] = {"0",     "-1",    "1e-45", "1e-6", "1e-3",
                                               "1e5",   "-9e7",  "1e9",   "1e20", "3e38",
                                               "-3e38", "1e999", "nan",   "inf",  ""};
        // Six of the ten numbers fall to the default, so most changes put an extreme value in
        // place of a decimal number.
        switch (below(10)) {
        case 0:
            // The start is between 1 and the size, which erase() still accepts. The first
            // character therefore stays, and the text does not become empty for
            // below(world.size()). Half the time everything behind the start goes, otherwise at
            // most 199 characters.
            world.erase(below(world.size()) + 1, below(2) ? below(200) : world.npos);
            break;
        case 1:
            world[below(world.size())] ^= static_cast<char>(1 << below(8));
            break;
        case 2:
            replaceOne(world, attribute, "");
            break;
        case 3:
            replaceOne(world, className, "class=\"" + oneOf(classes) + '"');
            break;
        default:
            replaceOne(world, number, oneOf(extremes));
        }
    }

    static bool holdsAWorld(const char* file)
    {
        TiXmlDocument document;
        // A handle passes a missing node on as null, so a file without the save element or without
        // a node in it gives false rather than a crash.
        return document.LoadFile(file) &&
               TiXmlHandle(&document).FirstChild("save").FirstChild("node").ToElement();
    }

    const GameFolder folder;
    const char* const seedText = std::getenv("ABUSE_SEED");
    // Members are initialised in the order of their declaration, so this has to stay below
    // seedText.
    std::mt19937 random{seedText ? std::stoul(seedText) : 1};
};

/// Calls the eleven functions from all three callbacks. Besides good handles it uses the arguments
/// of events, and handles that it has kept of nodes that have gone since.
constexpr const char* ABUSIVE_SCRIPT = R"(
local functions = {_ALERT, print, isNull, nodeGetName, nodeGetClassName, nodeGetParent, nodeGetFirstChild,
                   nodeGetAction, nodeBroadcast, nodeBroadcast, actionGetClassName, actionIsEndOfAction}
local events = {50, 54, 100, 101, 102, 103, 104, 200, "200", -1, 2^32 + 101, 1e300, 0/0}
local oddities = {0, 1.5, "", "%s%n", true, {}, io.stdout, print, coroutine.create(function() end)}
local handles, known, depth, calls = {}, {}, 0, 0

local function keep(value)
    if type(value) == "userdata" and not known[value] then
        known[value] = true
        handles[#handles + 1] = value
    end
end

local function oneOf(list) return list[math.random(#list)] end
local function anything(likely) return oneOf(math.random(5) > 1 and likely or oddities) end

local function abuse(count)
    keep(this)
    if depth > 0 then return end
    depth = depth + 1
    for _ = 1, count do
        local arguments = {anything(handles), anything(events), anything(handles), anything(handles)}
        local _, result = pcall(oneOf(functions), unpack(arguments, 1, oneOf{0, 1, 2, 3, 3, 3, 4}))
        keep(result)
        calls = calls + 1
    end
    depth = depth - 1
end

function onAct() abuse(50) end
function onEvent(sender, _, arg) keep(sender) keep(arg) abuse(2) end
function onRelease() abuse(100) print("calls " .. calls) end
)";

} // namespace

TEST_F(Abuse, AMutatedWorldFileGivesAWorldALogLineOrAnException)
{
    writeFile(SCRIPT_FILE, "function onAct() end");
    writeFile("savegame.xml",
              worldFile(sceneElement(heroElement("hero", idleElement()) +
                                     heroElement("neighbour", "", 30, 0) + plotElement() +
                                     followingCameraElement() + freeCameraElement())));
    BlindHost host("metagame");
    // F6 loads the world written above and F5 saves it, so that the mutations start from a file in
    // the game's own form.
    for (const SDL_Scancode key : {SDL_SCANCODE_F6, SDL_SCANCODE_W, SDL_SCANCODE_F5})
        host.frame(key);
    const std::string original = readFile("savegame.xml");

    int worlds = 0, refusals = 0, exceptions = 0;
    for (int round = 0; round < rounds(200, 10'000); ++round) {
        std::string world = original;
        for (std::size_t changes = 1 + below(4); changes > 0; --changes)
            mutate(world);
        writeFile("savegame.xml", world);
        SCOPED_TRACE(world);

        // The size of the log before the load marks where this round's lines will begin.
        const auto logged = std::filesystem::file_size(BlindHost::LOG_FILE);
        try {
            host.frame(SDL_SCANCODE_F6);
        } catch (const ccor::Exception&) {
            ++exceptions;
            continue;
        }
        std::string firstWord;
        std::ifstream(BlindHost::LOG_FILE).seekg(logged) >> firstWord;
        // If the load logs nothing, the word stays empty and the round counts as a world.
        if (firstWord == "Cannot") {
            ++refusals;
            continue;
        }

        // A world that was accepted also has to survive being played for a few frames and saved
        // again.
        for (const SDL_Scancode key :
             {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_F5})
            host.frame(key, 0.05f);
        ++worlds;
        ASSERT_TRUE(holdsAWorld("savegame.xml"));
        // The characters around the word limit the match to whole values such as "-nan" or
        // 1.0,inf, and spare names that merely contain these letters.
        ASSERT_THAT(readFile("savegame.xml"),
                    testing::Not(testing::ContainsRegex("[\",-](nan|inf)[\",]")));
    }
    std::printf("%d worlds, %d refusals, %d exceptions\n", worlds, refusals, exceptions);
    // Each outcome has to turn up more than ten times, or the mutations would be too mild or too
    // harsh to test all three.
    EXPECT_GT(std::min({worlds, refusals, exceptions}), 10);
}

TEST_F(Abuse, NoCallOfAScriptCrashesTheGame)
{
    writeFile("savegame.xml",
              worldFile(sceneElement(heroElement("hero", idleElement()) + plotElement("first") +
                                     followingCameraElement() +
                                     plotElement("outer", SCRIPT_FILE, plotElement("inner")) +
                                     heroElement("last"))));

    int calls = 0;
    BlindHost host("metagame");
    // Kept open across the rounds, so that each round reads on from where the last one stopped.
    std::ifstream log(BlindHost::LOG_FILE);
    // There is nothing to compare here: the host runs inside the test, so a crash would end the
    // test program itself. The scripts report their own number of calls in the log, and the loop
    // goes on until enough have been counted.
    while (calls < rounds(10'000, 100'000)) {
        // A new seed in front of the script gives each round other calls, while the whole run
        // still follows from the one seed of the fixture.
        writeFile(SCRIPT_FILE,
                  formatString("math.randomseed(%zu)", below(1'000'000)) + ABUSIVE_SCRIPT);
        for (const SDL_Scancode key :
             {SDL_SCANCODE_F6, SDL_SCANCODE_W, SDL_SCANCODE_D, SDL_SCANCODE_F5})
            host.frame(key);

        // Reading to the end sets the stream's end and fail flags; without this, no later line
        // would be read.
        log.clear();
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("lua: calls "))
                calls += std::stoi(line.substr(line.rfind(' ')));
        }
    }
    std::printf("%d calls\n", calls);
}

TEST_F(Abuse, TwoGamesThatSaveAtOnceAndAreKilledNeverLeaveLessThanAWholeWorld)
{
    writeFile(SCRIPT_FILE,
              "function onEvent(_, event) if event == 51 then print('saving') end end");
    writeFile("savegame.xml", worldFile(sceneElement(heroElement() + plotElement())));
    // F5 goes down and is not let go, and the test relies on one save after another from then on.
    writeFile("replay", "0 down F6\n1 up F6\n1 down F5");

    for (int round = 0; round < rounds(3, 100); ++round) {
        SCOPED_TRACE(round);
        {
            std::optional<HostProcess> games[2];
            for (std::optional<HostProcess>& game : games) {
                game.emplace("--headless --size 16x16 --frames 1000000000 --input replay");
                // The script prints when event 51 arrives, so output from both games shows that
                // they are running before the watching begins.
                for (auto waited = 0ms; game->outputSoFar().empty(); waited += 5ms) {
                    ASSERT_LT(waited, 60s);
                    std::this_thread::sleep_for(5ms);
                }
            }
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            auto lastSave = std::filesystem::last_write_time("savegame.xml");
            // The random number, from 20 to 39, ends the games at a different moment in each
            // round. The file is checked again and again while both write it, so a half-written
            // world would show.
            for (std::size_t savesToSee = 20 + below(20); savesToSee > 0;) {
                ASSERT_TRUE(holdsAWorld("savegame.xml"));
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "Nothing is saved.";
                const auto save = std::filesystem::last_write_time("savegame.xml");
                // Subtracts 1 if the time of the file has changed since the last look, otherwise
                // 0. Two saves between looks count as one.
                savesToSee -= std::exchange(lastSave, save) != save;
            }
        }
        // Both games are gone once the block is left, so this sees what their sudden end left
        // behind.
        ASSERT_TRUE(holdsAWorld("savegame.xml"));
    }
}
