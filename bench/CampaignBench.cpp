// The campaign's costs: a boot of the game with the whole build list (the boot scene looks
// for every level's scene file; each level is built when it loads) against a boot with the
// first three levels only, which must stay within 1.2 times of each other, and
// `--solve all` (every level planned and confirmed by a headless run). The last lines
// printed are the boot ratio and the solver's time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchSupport.h"
#include "app/GameRegistration.h"
#include "app/Solver/CampaignSolver.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// A copy of the content whose build list stops after `levels` levels.
fs::path TrimmedContent(int levels) {
    const fs::path dir =
        fs::temp_directory_path() / ("scrapdash-bench-content-" + std::to_string(levels));
    fs::remove_all(dir);
    fs::copy(SCRAPDASH_CONTENT_DIR, dir, fs::copy_options::recursive);
    std::string list = "{\"scenes\":[\"Scenes/Boot\"";
    for (int n = 1; n <= levels; ++n)
        list += ",\"Generated/Scenes/Level" + std::to_string(n) + "\"";
    std::ofstream(dir / "Scenes" / "BuildList.json") << list << "]}";
    return dir;
}

// From nothing to the first level's scene running: the boot scene's checks and the level.
void Boot(benchmark::State& state, const fs::path& content) {
    for (auto _ : state) {
        Engine::RuntimeOptions options;
        options.contentDir = content;
        Engine::Runtime runtime(options);
        App::RegisterGame(runtime);
        runtime.Scenes().LoadNow(0);
        for (int frame = 0; frame < 10 && runtime.Scenes().ActiveBuildIndex() < 1; ++frame)
            runtime.Step(1.0f / 30.0f);
        if (runtime.Scenes().ActiveBuildIndex() < 1) state.SkipWithError("the level never loaded");
        runtime.Shutdown();
    }
}

void SolveAll(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out, err;
        if (App::Solver::CampaignSolver(SCRAPDASH_CONTENT_DIR, {}, out, err).Run(0) != 0)
            state.SkipWithError("a level was not winnable");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path all = SCRAPDASH_CONTENT_DIR;
    const fs::path four = TrimmedContent(3);
    benchmark::RegisterBenchmark("Boot/allScenes", [all](benchmark::State& s) { Boot(s, all); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("Boot/fourScenes", [four](benchmark::State& s) { Boot(s, four); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("SolveAll", SolveAll)->Unit(benchmark::kSecond)->Iterations(1);
    Bench::MedianReporter reporter;
    Bench::RunInterleaved(argc, argv, &reporter);
    const auto a = reporter.medians.find("Boot/allScenes"),
               b = reporter.medians.find("Boot/fourScenes");
    if (a != reporter.medians.end() && b != reporter.medians.end() && b->second > 0)
        std::printf("boot with every scene over boot with four: %.1f ms over %.1f ms, ratio %.2f\n",
                    a->second, b->second, a->second / b->second);
    fs::remove_all(four);
    return 0;
}
