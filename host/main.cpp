#include "host/core.h"
#include "host/engine.h"
#include "host/glcanvas.h"
#include "host/gui.h"
#include "host/options.h"
#include "host/window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

namespace host {
namespace {

constexpr float FRAME_TIME = 1.0f / 60;
constexpr float MAX_FRAME_TIME = 0.1f;

/// Keeps frames at 60 a second, because the game pushes the hero once a frame.
class Pacer {
public:
    /// Returns the seconds since the previous frame began.
    float waitForNextFrame()
    {
        // A late frame moves the timetable, so that no burst of frames follows it.
        const Clock::time_point due = std::max(_previous + PERIOD, Clock::now());
        std::this_thread::sleep_until(due);
        const Seconds elapsed = due - std::exchange(_previous, due);
        return std::min(elapsed.count(), MAX_FRAME_TIME);
    }

private:
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<float>;
    static constexpr auto PERIOD = std::chrono::round<Clock::duration>(Seconds(FRAME_TIME));

    Clock::time_point _previous = Clock::now();
};

/// Prints the message of a fatal error in `work`. True if there was none.
bool succeeds(auto work)
{
    const auto print = [](const char* message) { std::fprintf(stderr, "Error: %s\n", message); };
    try {
        work();
        return true;
    } catch (const ccor::Exception& error) {
        print(error.message);
    } catch (const std::exception& error) {
        print(error.what());
    }
    return false;
}

void playFrames(const Options& options, Window& window, Core& core)
{
    Pacer pacer;
    for (std::int64_t frame = 0; frame != options.frames; ++frame) {
        const float dt = options.frames ? FRAME_TIME : pacer.waitForNextFrame();
        options.replay.play(frame);
        if (!window.pumpEvents() || takeQuitMessage())
            return;
        core.update(dt);
    }
}

bool play(const Options& options)
{
    Window window(options.component, options.size, options.headless);
    if (!window.isOnDisplay() && !options.headless && !options.frames)
        throw std::runtime_error("There is no display to play on. Try --headless --frames N.");

    GlCanvas canvas(window, options.size);
    Engine engine(canvas);
    Gui gui(canvas);
    Core core(std::filesystem::read_symlink("/proc/self/exe").parent_path(), stdout);
    core.offer<engine::IEngine>("Engine", engine);
    core.offer<gui::IGui>("Gui", gui);
    core.offer<mainwnd::IMainWnd>("MainWnd", window);

    // Caught here, while the library that an exception came from is still loaded.
    const bool played = succeeds([&] {
        core.load("input");
        core.load(options.component);
        playFrames(options, window, core);
    });
    if (options.screenshot && (played || canvas.hasPresented()))
        canvas.capture().savePng(*options.screenshot);
    return played;
}

} // namespace
} // namespace host

int main(int argc, char** argv)
{
    const std::variant<host::Options, int> parsed = host::parseCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;

    bool played = false;
    host::succeeds([&] { played = host::play(std::get<host::Options>(parsed)); });
    return played ? EXIT_SUCCESS : EXIT_FAILURE;
}
