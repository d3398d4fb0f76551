// Replaying a recorded level against playing the same frames from a scenario: the whole of
// level 1 won (tests/replays/level1-win.json), headless, on a fresh runtime each time (made and
// booted outside the timing, its first frame included: the boot's trial build of every level is
// the start's cost, not the replay's). The
// replay adds its state checks (a walk of every node every 30 frames) and its message
// listener; the scenario gives the same pointer events at the same frames through its own
// commands. The last lines printed are the ratio (target 1.1 at most) and how many times
// faster than real time the replay plays (target 1,000 at least).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "app/FrameDriver.h"
#include "app/GameRegistration.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ScriptRunner.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace {

const App::Replay& Recording() {
    static const App::Replay replay = [] {
        App::Replay r;
        std::string error;
        if (!App::ReplayFile::Read(SCRAPDASH_REPLAYS_DIR "/level1-win.json", r, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        return r;
    }();
    return replay;
}

// A headless runtime at the recording's start, as --replay makes it.
std::unique_ptr<Engine::Runtime> StartRuntime(const App::Replay& replay) {
    Engine::RuntimeOptions options;
    options.contentDir = SCRAPDASH_CONTENT_DIR;
    options.seed = replay.seed;
    options.audioDriver = "dummy";  // as a headless run has it
    auto runtime = std::make_unique<Engine::Runtime>(options);
    App::RegisterGame(*runtime);
    runtime->Settings().DeleteAll();
    runtime->Settings().FromJson(replay.progress.dump());
    return runtime;
}

// The recording's pointer events as scenario commands on the headless 540x960 screen: each
// in the frame it was recorded in (a second one in the same frame goes a frame later, as a
// scenario's tap does), then frames up to the recording's last.
std::string AsScenario(const App::Replay& replay) {
    std::string text;
    long ran = 0;
    for (const auto& e : replay.events) {
        if (!e.input.IsPointer()) continue;
        if (e.frame - 1 > ran) {
            text += "frames " + std::to_string(e.frame - 1 - ran) + "\n";
            ran = e.frame - 1;
        }
        const char* word = e.input.kind == App::InputEvent::Kind::Press  ? "press"
                           : e.input.kind == App::InputEvent::Kind::Move ? "move"
                                                                         : "release";
        text += std::string(word) + " " + std::to_string(e.input.x * 540) + " " +
                std::to_string(e.input.y * 960) + "\n";
        ++ran;
    }
    if (replay.frames > ran) text += "frames " + std::to_string(replay.frames - ran) + "\n";
    return text;
}

void PlayOut(App::FrameDriver& driver) {
    while (driver.Tick()) {
    }
}

void Replay(benchmark::State& state) {
    const App::Replay& replay = Recording();
    int failures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = StartRuntime(replay);
        App::ReplayPlayer player(*runtime, replay);
        runtime->Scenes().LoadNow(0);
        App::FrameDriver driver(*runtime, nullptr, nullptr);
        driver.SetWatcher(&player);
        driver.Tick();  // the boot frame: its start step trial-builds every level
        state.ResumeTiming();
        PlayOut(driver);
        std::string line;
        failures += player.Finish(driver.Frames(), line) != 0;
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    if (failures) state.SkipWithError("the replay did not match");
    // Seconds of game played per second of wall clock: times faster than real time.
    state.counters["x_real_time"] = benchmark::Counter(
        static_cast<double>(replay.frames) / 30.0, benchmark::Counter::kIsIterationInvariantRate);
}

void Scenario(benchmark::State& state) {
    const App::Replay& replay = Recording();
    const std::string text = AsScenario(replay);
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = StartRuntime(replay);
        App::ScriptRunner script;
        std::string error;
        if (!script.LoadText(text, "level1-win", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        runtime->Scenes().LoadNow(0);
        App::FrameDriver driver(*runtime, nullptr, nullptr);
        driver.SetScript(&script);
        driver.SetBounds(replay.frames, std::nullopt);
        driver.Tick();
        state.ResumeTiming();
        PlayOut(driver);
        benchmark::DoNotOptimize(driver.Frames());
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(Replay)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(Scenario)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    Bench::MedianReporter reporter;
    Bench::RunInterleaved(argc, argv, &reporter);
    // Medians in the benchmarks' unit, milliseconds.
    const double replay = reporter.medians["Replay"], scenario = reporter.medians["Scenario"];
    if (replay > 0 && scenario > 0) {
        std::printf("replay %.2f ms, scenario %.2f ms, ratio: %.3f\n", replay, scenario,
                    replay / scenario);
        std::printf("real time: %.0fx (%.1f s of game)\n",
                    static_cast<double>(Recording().frames) / 30.0 / (replay * 1e-3),
                    static_cast<double>(Recording().frames) / 30.0);
    }
    return 0;
}
