// The built host with the built libraries and the demos' data, as a player starts it.
#include "tests/support/hostprocess.h"
#include "tests/support/picture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <regex>
#include <sstream>

using glm::vec2;
using glm::vec3;
using testing::HasSubstr;

namespace {

// Tests reach the host only through its command line, its files and what it prints. Within a test,
// one play hands its world to the next through savegame.xml: F5 writes it and F6 reads it.
class Playing : public testing::Test {
protected:
    static HostProcess::Outcome run(const std::string& arguments)
    {
        return HostProcess("--headless " + arguments).wait();
    }

    /// Plays a replay that must go well, and returns its last picture.
    Picture play(const std::string& component, int frames, const std::string& replay = "")
    {
        // An empty replay is written too, but then the host isn't told to read it.
        writeFile("replay", replay);
        const HostProcess::Outcome outcome =
            run(component + " --size 320x180 --screenshot shot.png --frames " +
                std::to_string(frames) + (replay.empty() ? "" : " --input replay"));
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.errors, "");
        // Kept for the tests that compare the whole output.
        log = outcome.output;
        return {host::Image::load("shot.png")};
    }

    // Presses the key in the given frame and lets it go in the next: F5 at 10 gives "10 down F5"
    // and "11 up F5".
    static std::string tap(const std::string& key, int frame)
    {
        return std::to_string(frame) + " down " + key + '\n' + std::to_string(frame + 1) + " up " +
               key + '\n';
    }

    /// The numbers of the first attribute of that name in the world file.
    static std::vector<float> saved(const std::string& attribute)
    {
        const std::string world = readFile("savegame.xml");
        // The 2 skips the equals sign and the opening quote behind the name.
        std::istringstream text(world.substr(world.find(attribute + "=\"") + attribute.size() + 2));
        std::vector<float> numbers;
        // `ignore` drops the one character behind each number, be it a separator or the closing
        // quote. The loop ends at the first text that isn't a number.
        for (float number; text >> number; text.ignore())
            numbers.push_back(number);
        return numbers;
    }

    static vec3 savedPosition()
    {
        // Numbers 12 to 14 of the pose are its translation. `at` throws if fewer were read, so a
        // short pose fails the test.
        const std::vector<float> pose = saved("pose");
        return {pose.at(12), pose.at(13), pose.at(14)};
    }

    const GameFolder folder;
    std::string log;
};

// Blue must be more than twice red, in the band of x from 0.4 to 0.7 where the hero is expected.
// The ratio holds in light and in shade.
bool isTunic(vec3 colour, vec2 place)
{
    return colour.b > 2 * colour.r && place.y > 0.5f && std::abs(place.x - 0.55f) < 0.15f;
}

// Green must lead both others: (100, 130, 70) passes, as 130 is above 120 and 126.
bool isGrass(vec3 colour, vec2)
{
    return colour.g > 1.2f * colour.r && colour.g > 1.8f * colour.b;
}

} // namespace

TEST_F(Playing, TheCaptionShowsWhileTheGameLoads)
{
    // No frame is played, so the picture is what was shown before the first one.
    const Picture caption = play("", 0);
    const auto isText = [](vec3 colour, vec2 place) {
        return colour.g > 128 && distance(place, vec2(0.5f)) < 0.3f;
    };
    EXPECT_GT(caption.shareWhere(isText), 0.003);
    EXPECT_GT(caption.shareWhere([](vec3 colour, vec2) { return colour == vec3(0); }), 0.95);
}

TEST_F(Playing, TheHeroStandsInHisWorldAndIdles)
{
    const Picture first = play("", 40);
    EXPECT_GT(first.shareWhere(isTunic), 0.01);
    EXPECT_GT(first.shareWhere(isGrass), 0.1);

    // F6 loads the world in the first frame, and F5 saves it in frame 149, the last of 150 counted
    // from 0. The picture must change while the position stays within a unit, so he moves on the
    // spot.
    const Picture later = play("", 150, tap("F6", 0) + tap("F5", 149));
    EXPECT_GT(later.shareChangedFrom(first), 0.005);
    EXPECT_LT(distance(savedPosition(), vec3(0, 42, -560)), 1);
}

TEST_F(Playing, HeWalksIsSavedAndComesBackWhereHeWas)
{
    // He walks for 40 frames and the mouse moves once. The save comes long after both, when he has
    // come to rest.
    const Picture atSave =
        play("", 181, tap("F6", 0) + "1 down W\n41 up W\n50 move 20 0\n" + tap("F5", 180));
    const vec3 stood = savedPosition();
    // He covers about 250 units along z, which ends between -390 and -230.
    EXPECT_NEAR(stood.z, -560 + 250, 80);
    // Number 5 is the y part of the pose's second axis, the cosine of his tilt. It stays above
    // 0.9945 while he leans less than 6 degrees.
    EXPECT_GT(saved("pose").at(5), std::cos(glm::radians(6.0f))); // Upright again.
    EXPECT_EQ(saved("cameraTurn").at(0), 170);

    // S first takes him away from the saved place, so only the second F6, at frame 62, can bring
    // him back. F5 then writes the pose that is checked below.
    const Picture reloaded =
        play("", 66, tap("F6", 0) + "1 down S\n60 up S\n" + tap("F6", 62) + tap("F5", 64));
    EXPECT_LT(distance(savedPosition(), stood), 1);
    EXPECT_GT(reloaded.shareWhere(isTunic), 0.01);
    // An equal share of grass shows that the view came back as well, not just the hero.
    EXPECT_NEAR(reloaded.shareWhere(isGrass), atSave.shareWhere(isGrass), 0.01);
}

TEST_F(Playing, HeVaultsIntoTheFountainAndWalksOutAgain)
{
    // This save, made within 170 units of the origin, is where the next play starts.
    play("", 241, tap("F6", 0) + "1 down W\n181 up W\n" + tap("F5", 240));
    EXPECT_LT(length(savedPosition()), 170);
    play("", 181, tap("F6", 0) + "1 down S\n" + tap("F5", 180));
    EXPECT_GT(length(savedPosition()), 400);
}

TEST_F(Playing, ThePlotSpeaksThroughASaveAndAReload)
{
    // At 60 frames a second, the reload at frame 65 ends the first welcome after one whole second.
    // The second has run for far less when the play stops at 70 frames, so it reports 0 s.
    play("", 70, tap("F6", 0) + tap("F5", 10) + tap("F6", 65));
    EXPECT_EQ(log, "lua: Welcome to the Courtyard. W, A, S and D walk.\n"
                   "lua: F5 saves the world, and F6 brings it back.\n"
                   "lua: Welcome ends after 1 s.\n"
                   "lua: Welcome to the Courtyard. W, A, S and D walk.\n"
                   "lua: Welcome ends after 0 s.\n");
}

TEST_F(Playing, TheFreeCameraFliesUpOverTheCourtyard)
{
    // The mode is changed in the file, so the F6 at frame 0 has to load it before the flight
    // starts.
    writeFile("savegame.xml", replaced(readFile("savegame.xml"), "ThirdPersonMode", "Browse"));
    const Picture above = play("", 92, tap("F6", 0) + "1 down S\n61 up S\n" + tap("F5", 90));
    EXPECT_THAT(saved("cameraPos"),
                testing::Pointwise(testing::FloatNear(0.1f), {0.0f, 529.92f, -848.05f}));
    EXPECT_GT(above.shareWhere(isGrass), 0.3);
    EXPECT_LT(above.shareWhere([](vec3 colour, vec2) { return colour == vec3(0); }), 0.001);
}

TEST_F(Playing, TheSampleShowsLevelBallAndBatAndFollowsTheMouse)
{
    const Picture still = play("sample", 45);
    // White is what shows where the level doesn't cover the picture. It is nearly absent from the
    // usual distance and fills over 30 % once Mouse2 has been held for 300 frames.
    const auto isBackground = [](vec3 colour, vec2) { return colour == vec3(255); };
    const auto isBall = [](vec3 c, vec2 place) {
        return c.r > 230 && c.g > 190 && c.b < 130 && place.y < 0.15f;
    };
    const auto isBat = [](vec3 c, vec2 place) { return c.r > 3 * c.g && place.y > 0.6f; };
    EXPECT_LT(still.shareWhere(isBackground), 0.001);
    EXPECT_GT(still.shareWhere(isBall), 0.0003);
    EXPECT_GT(still.shareWhere(isBat), 0.001);

    const std::string orbit = "3 move -200 150\n5 down Mouse1\n";
    const Picture moved = play("sample", 45, orbit);
    EXPECT_GT(moved.shareChangedFrom(still), 0.3);
    // The same replay must give the same pixels, which needs frames that don't depend on the
    // clock.
    EXPECT_EQ(play("sample", 45, orbit).image.levels, moved.image.levels);

    EXPECT_GT(play("sample", 300, "0 down Mouse2").shareWhere(isBackground), 0.3);
}

TEST_F(Playing, EscEndsAGameThatFollowsTheClock)
{
    // The middle line has a carriage return, extra spaces and a key name of two words, all of
    // which the reader must accept. Without --frames, only the Escape at frame 200 ends the game.
    writeFile("replay", tap("F6", 0) + "\r\n 5  down  Left Shift \r\n" + tap("Escape", 200));
    const auto start = std::chrono::steady_clock::now();
    const HostProcess::Outcome outcome = run("--size 64x64 --input replay");
    const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome.status, 0);

    // A slow machine makes frames longer, but none makes them shorter or outruns the clock.
    std::smatch played;
    // Must stop the test here, as `stoi` throws on the empty match.
    ASSERT_TRUE(std::regex_search(outcome.output, played, std::regex("ends after (\\d+) s")));
    // The division is between integers, so at least 3 whole seconds must have been played.
    EXPECT_GE(std::stoi(played[1]), 200 / 60);
    EXPECT_LE(std::stoi(played[1]), passed.count());
}

TEST_F(Playing, WithoutAWorldFileTheGameSaysSoAndGoesOn)
{
    // `play` still expects status 0 and no errors, so the complaint has to come by the normal
    // output.
    std::filesystem::remove("savegame.xml");
    play("", 3);
    EXPECT_EQ(log, "Cannot load \"savegame.xml\": No such file or directory\n");
}

TEST_F(Playing, ABadCommandLineIsStatusTwo)
{
    // Each command line comes with a word that the complaint must contain.
    const std::pair<const char*, const char*> arguments[] = {
        {"chess", "chess"},           {"--fast", "--fast"},         {"--frames -1", "--frames"},
        {"--frames 1.5", "--frames"}, {"--frames", "--frames"},     {"--size 640", "--size"},
        {"--size 0x1", "--size"},     {"--size 9x99999", "--size"}, {"--input none", "none"},
        {"--input res", "res"},
    };
    const auto expectRefused = [](const std::string& given, const char* complaint) {
        const HostProcess::Outcome outcome = run(given);
        EXPECT_EQ(outcome.status, 2) << given;
        EXPECT_THAT(outcome.errors, HasSubstr(complaint));
        EXPECT_EQ(outcome.output, "");
    };
    for (const auto& [given, complaint] : arguments)
        expectRefused(given, complaint);
    // Each bad line follows a good one, so the complaint must count lines from 1 and pass over the
    // first.
    for (const std::string line :
         {"down W", "1down W", "1 move 1-2", "-1 down W", "1 press W", "1 down", "1 down Mouse9",
          "1 move 1", "1 move 1 2 3", "1 move 1 99999999999"}) {
        writeFile("replay", "0 down W\n" + line);
        expectRefused("--input replay", "line 2");
    }
    EXPECT_EQ(run("--help").status, 0);
}

TEST_F(Playing, ADamagedDataFileIsStatusOne)
{
    const std::pair<const char*, const char*> cases[] = {{"metagame", "res/x/tervin.x"},
                                                         {"metagame", "res/courtyard/courtyard.x"},
                                                         {"sample", "res/level00/level00.rv"},
                                                         {"sample", "res/level00/bat.rv"}};
    // Half the file is cut off, and the whole is written back so that the next case has just one
    // damaged file.
    for (const auto& [component, file] : cases) {
        const std::string whole = readFile(file);
        writeFile(file, whole.substr(0, whole.size() / 2));
        const HostProcess::Outcome outcome =
            run(component + std::string(" --size 64x64 --frames 2"));
        EXPECT_EQ(outcome.status, 1) << file;
        // The pattern must match everything on the error output, so these two lines are all that
        // may be there.
        EXPECT_THAT(outcome.errors, testing::MatchesRegex(std::string("Cannot load \"./") + file +
                                                          "\": [^\n]*\nError: [^\n]*\n"));
        writeFile(file, whole);
    }
}

TEST_F(Playing, AScreenshotThatCannotBeWrittenIsStatusOne)
{
    // The first path has no folder to be created in. The second can be opened, but writing to it
    // fails for want of space.
    for (const std::string file : {"none/shot.png", "/dev/full"}) {
        const HostProcess::Outcome outcome =
            run("sample --size 64x64 --frames 1 --screenshot " + file);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors, HasSubstr(file));
    }
}
