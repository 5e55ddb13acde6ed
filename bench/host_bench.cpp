// The built host with the demos, headless, as whole runs of the program.
#include "bench/stopwatch.h"
#include "tests/support/hostprocess.h"

#include <benchmark/benchmark.h>

namespace {

// Runs the program once to its end. If it exits with anything but 0, the benchmark is marked as
// failed, with the program's error output.
HostProcess::Outcome play(benchmark::State& state, const std::string& arguments, int frames)
{
    const HostProcess::Outcome outcome =
        HostProcess(arguments + " --headless --frames " + std::to_string(frames)).wait();
    if (outcome.status != 0)
        state.SkipWithError(outcome.errors.c_str());
    return outcome;
}

/// The first picture's time is a whole run of one frame, with no shader compiled beforehand.
void drawing(benchmark::State& state, const char* demo)
{
    constexpr int FRAMES = 600;
    const GameFolder folder;
    for ([[maybe_unused]] const auto iteration : state) {
        const double first = secondsOf([&] { play(state, demo, 1); });
        const double all = secondsOf([&] { play(state, demo, 1 + FRAMES); });
        state.counters["first_picture_s"] = first;
        // Both runs start the program and draw the first picture, so the difference is 600 frames
        // alone: 2 s and 12 s would give 60 a second.
        state.counters["frames_per_s"] = FRAMES / (all - first);
    }
}

void reloading(benchmark::State& state)
{
    const GameFolder folder;
    // F6 goes down at the start and is not released, and the number of reloads is passed on as the
    // number of frames. Memory that reloading failed to give back would make the second peak the
    // higher one.
    writeFile("replay", "0 down F6");
    const auto peakMegabytes = [&](int reloads) {
        return static_cast<double>(play(state, "--input replay", reloads).peakKilobytes) / 1024;
    };
    for ([[maybe_unused]] const auto iteration : state) {
        state.counters["MB_after_50"] = peakMegabytes(50);
        state.counters["MB_after_1000"] = peakMegabytes(1000);
    }
}

} // namespace

BENCHMARK_CAPTURE(drawing, metagame, "metagame")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(drawing, sample, "sample")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(reloading)->Iterations(1)->Unit(benchmark::kSecond);
