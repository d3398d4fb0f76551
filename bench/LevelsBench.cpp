// Levels beyond the campaign: `--verify-level` of a 20-item plan (level 30's: planned from the
// rules and confirmed by a headless run; target 2 s on 2 cores) and the daily level of 30
// consecutive dates, each found and proven (target 5 s for all 30 on 2 cores), both against
// the baseline of one boot of the game to its first level in the same run. The last lines
// printed are the times and the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "BenchSupport.h"
#include "app/GameRegistration.h"
#include "app/Levels/LevelCommands.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneManager.h"

namespace {

void Boot(benchmark::State& state) {
    for (auto _ : state) {
        Engine::RuntimeOptions options;
        options.contentDir = SCRAPDASH_CONTENT_DIR;
        Engine::Runtime runtime(options);
        App::RegisterGame(runtime);
        runtime.Scenes().LoadNow(0);
        for (int frame = 0; frame < 10 && runtime.Scenes().ActiveBuildIndex() < 1; ++frame)
            runtime.Step(1.0f / 30.0f);
        runtime.Shutdown();
    }
}

void VerifyTwentyItems(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out, err;
        App::Levels::LevelCommands commands(SCRAPDASH_CONTENT_DIR, out, err);
        if (commands.Verify(SCRAPDASH_CONTENT_DIR "/Levels/Level30.json") != 0)
            state.SkipWithError("level 30 was not winnable");
    }
}

void DailyThirtyDays(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out, err;
        App::Levels::LevelCommands commands(SCRAPDASH_CONTENT_DIR, out, err);
        for (int day = 1; day <= 30; ++day) {
            char date[16];
            std::snprintf(date, sizeof date, "2027-01-%02d", day);
            if (commands.PrintDaily(date) != 0) state.SkipWithError("a day had no level");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Boot", Boot)->Unit(benchmark::kMillisecond)->Repetitions(3);
    benchmark::RegisterBenchmark("VerifyLevel/20items", VerifyTwentyItems)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
    benchmark::RegisterBenchmark("Daily/30days", DailyThirtyDays)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
    Bench::MedianReporter reporter;
    Bench::RunInterleaved(argc, argv, &reporter);
    const double boot = reporter.medians["Boot"];
    for (const char* name : {"VerifyLevel/20items", "Daily/30days"}) {
        const double ms = reporter.medians[name];
        std::printf("%s: %.0f ms, %.1f boots\n", name, ms, boot > 0 ? ms / boot : 0.0);
    }
    return 0;
}
