/*
 * Turns the command line into an `Options` or an exit status. Each option's text goes through a
 * reader function, which returns the value or throws `CLI::ValidationError`. CLI11 calls the
 * readers from inside `parse`, so the one handler in `parseCommandLine` meets bad values, unknown
 * options and the request for help alike. An option that is not given keeps its default from
 * `Options`.
 */
#include "host/options.h"

#include "host/number.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <fstream>

namespace host {
namespace {

constexpr int MAX_SIDE = 8192;

std::int64_t readFrames(const std::string& text)
{
    if (const auto frames = readNumber<std::int64_t>(text, 0))
        return *frames;
    throw CLI::ValidationError("--frames", text + " is not a number of frames");
}

glm::ivec2 readSize(const std::string& text)
{
    // Without an "x", `cross` is `npos`: the first substring is the whole text, and `cross + 1`
    // wraps to 0, so neither call throws. The check of `cross` below then refuses "640", which
    // would otherwise pass as 640x640.
    const std::size_t cross = text.find('x');
    const auto width = readNumber(text.substr(0, cross), 1, MAX_SIDE);
    const auto height = readNumber(text.substr(cross + 1), 1, MAX_SIDE);
    if (cross != std::string::npos && width && height)
        return {*width, *height};
    throw CLI::ValidationError("--size", text + " is not WxH with both from 1 to " +
                                             std::to_string(MAX_SIDE));
}

Replay readReplay(const std::string& file)
{
    std::ifstream text(file);
    // The peek forces a first read, so a file that opens but cannot be read is caught too. An
    // empty file sets only the end flag and gives a replay without events.
    if (text.peek(); text.fail())
        throw CLI::ValidationError("--input", "cannot read " + file);
    try {
        return Replay(std::move(text));
    } catch (const std::invalid_argument& error) {
        throw CLI::ValidationError(file, error.what());
    }
}

} // namespace

std::variant<Options, int> parseCommandLine(int argc, char** argv)
{
    Options options;
    CLI::App app("Plays the game or the ball-and-bat sample. Esc quits.", "host");
    const auto addOption = [&](const char* name, const char* value, const char* help, auto& target,
                               auto read) {
        // This runs during `parse`, after `addOption` has returned: `read` is therefore captured
        // by value, while `target` refers to a member of `options`, which is still alive.
        const auto store = [&target, read](const std::string& text) { target = read(text); };
        app.add_option_function<std::string>(name, store, help)->type_name(value);
    };

    app.add_option("component", options.component, "What to play; the default is metagame")
        ->check(CLI::IsMember({"metagame", "sample"}))
        ->type_name("");
    app.add_flag("--headless", options.headless, "Open no window");
    addOption("--frames", "N", "Play N frames of 1/60 s as fast as they go, then exit",
              options.frames, readFrames);
    addOption("--input", "FILE", "Replay keys and mouse from FILE", options.replay, readReplay);
    addOption("--screenshot", "FILE.png", "Write the last frame on exit", options.screenshot,
              std::identity());
    addOption("--size", "WxH", "The size of the picture; the default is 1280x720", options.size,
              readSize);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // `exit` prints the help or the complaint. CLI11 has a different code for each kind of
        // error; they are folded into one status here.
        return app.exit(error) == 0 ? EXIT_SUCCESS : EXIT_BAD_ARGUMENT;
    }
    return options;
}

} // namespace host
