// A headless scenario that takes a screenshot renders every frame offscreen without reading
// it back: its memory must not grow with the number of frames. Peak memory of the game at N
// frames, against the same run at 300 frames.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Peak resident memory of one game run, in MiB.
double PeakMiB(int frames) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("scrapdash-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "play.txt").string();
    std::ofstream(script) << "screenshot " << (dir / "shot.png").string() << "\nframes " << frames
                          << "\n";
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::execl(SCRAPDASH_BINARY, SCRAPDASH_BINARY, "--headless", "--script", script.c_str(),
                "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    std::filesystem::remove_all(dir);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_OffscreenPeakMemory(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    double baseline = 0.0, peak = 0.0;
    for (auto _ : state) {
        baseline = PeakMiB(300);
        peak = PeakMiB(frames);
    }
    state.counters["peak_MiB"] = peak;
    state.counters["baseline_300_MiB"] = baseline;
    state.counters["ratio"] = peak / baseline;
    state.counters["KiB_per_frame"] = (peak - baseline) * 1024.0 / (frames - 300);
}
BENCHMARK(BM_OffscreenPeakMemory)->Arg(1200)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
