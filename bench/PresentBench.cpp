// Rendered frames in a real window, as a player measures them: vertical sync off, no frame
// cap, each frame's wall clock from one presented frame to the next. The baseline, in the
// same window in the same run, is a bare frame: clear and swap, nothing drawn. Run it under a
// display, e.g.
//     xvfb-run -s "-screen 0 1080x1920x24" build/bench/PresentBench
// The last lines printed are the medians, the 99th percentiles and their ratios, first of
// the two measured apart, then of the two measured in alternating blocks of frames, then the
// level against the bare window program (SDL2 + GL alone, bench/BareWindow.cpp), run after
// the benchmarks so the two never overlap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/GameRegistration.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/RenderRegistration.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Window.h"

namespace {

using namespace Engine;

constexpr float kFrame = 1.0f / 60.0f;

// The game's window size; one window for both benchmarks, so both pay the same present.
std::shared_ptr<Render::Window> SharedWindow(std::string& error) {
    static std::shared_ptr<Render::Window> window;
    if (!window) {
        window = Render::Window::Open(Render::WindowSettings{false, 540, 960, "bench"}, error);
        if (window) window->SetSwapInterval(0);
    }
    return window;
}

struct Frames {
    std::vector<double> seconds;
    double Percentile(double fraction) const {
        if (seconds.empty()) return 0.0;
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        const size_t rank = static_cast<size_t>(std::ceil(fraction * sorted.size()));
        return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
    }
};
std::map<std::string, Frames> g_frames;

// Times each frame from the end of the last present to the end of this one.
template <class Frame>
void TimePresented(benchmark::State& state, const std::string& name, Frame frame) {
    Frames& out = g_frames[name];
    for (int i = 0; i < 30; ++i) frame();  // warm caches and the driver
    auto last = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        state.SetIterationTime(seconds);
        out.seconds.push_back(seconds);
    }
    state.counters["median_ms"] = out.Percentile(0.5) * 1e3;
    state.counters["p99_ms"] = out.Percentile(0.99) * 1e3;
    state.SetItemsProcessed(state.iterations());
}

// A runtime, a renderer on the shared window, the screen set to its drawable.
std::unique_ptr<Runtime> MakeRuntime(benchmark::State& state, bool game,
                                     std::shared_ptr<Render::Window>& window) {
    std::string error;
    window = SharedWindow(error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    RuntimeOptions options;
    options.contentDir = SCRAPDASH_CONTENT_DIR;
    options.arguments["level"] = "1";
    auto runtime = std::make_unique<Runtime>(options);
    if (game)
        App::RegisterGame(*runtime);
    else
        Render::RegisterTypes(*runtime);  // the render scene, and nothing else to draw
    runtime->GetScreen().width = window->DrawableSize().x;
    runtime->GetScreen().height = window->DrawableSize().y;
    auto renderer = std::make_unique<Render::Renderer>(*runtime, window);
    if (!renderer->Init(error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    runtime->AddSystem(std::move(renderer));
    return runtime;
}

// Nothing to draw: the renderer clears and the window swaps.
void BareClearAndSwap(benchmark::State& state) {
    std::shared_ptr<Render::Window> window;
    auto runtime = MakeRuntime(state, false, window);
    if (!runtime) return;
    TimePresented(state, "bare", [&] {
        runtime->Step(kFrame);
        window->Swap();
    });
}

// The first level with its UI, booted as the game boots it.
void LevelFrame(benchmark::State& state) {
    std::shared_ptr<Render::Window> window;
    auto runtime = MakeRuntime(state, true, window);
    if (!runtime) return;
    runtime->Scenes().LoadNow(0);
    for (int i = 0; i < 60; ++i) runtime->Step(kFrame);
    TimePresented(state, "level", [&] {
        runtime->Step(kFrame);
        window->Swap();
    });
    if (auto* renderer = runtime->GetSystem<Render::Renderer>()) {
        state.counters["drawCalls"] = renderer->LastFrame().drawCalls;
        state.counters["meshes"] = renderer->LastFrame().meshes;
        state.counters["quads"] = renderer->LastFrame().quads;
        state.counters["culled"] = renderer->LastFrame().culled;
    }
}

// Both in one loop, ten frames of one then ten of the other, so a machine busy with other
// work weighs on both alike; the first two frames after each switch are not counted.
void Alternating(benchmark::State& state) {
    std::shared_ptr<Render::Window> window;
    auto bare = MakeRuntime(state, false, window);
    auto level = MakeRuntime(state, true, window);
    if (!bare || !level) return;
    level->Scenes().LoadNow(0);
    for (int i = 0; i < 60; ++i) level->Step(kFrame);
    Frames& bareFrames = g_frames["alternating bare"];
    Frames& levelFrames = g_frames["alternating level"];
    for (auto _ : state) {
        for (int block = 0; block < 150; ++block)
            for (Runtime* runtime : {bare.get(), level.get()}) {
                Frames& out = runtime == bare.get() ? bareFrames : levelFrames;
                auto last = std::chrono::steady_clock::now();
                for (int i = 0; i < 12; ++i) {
                    runtime->Step(kFrame);
                    window->Swap();
                    const auto now = std::chrono::steady_clock::now();
                    if (i >= 2)
                        out.seconds.push_back(std::chrono::duration<double>(now - last).count());
                    last = now;
                }
            }
    }
    state.counters["bare_median_ms"] = bareFrames.Percentile(0.5) * 1e3;
    state.counters["level_median_ms"] = levelFrames.Percentile(0.5) * 1e3;
    state.counters["level_p99_ms"] = levelFrames.Percentile(0.99) * 1e3;
}
BENCHMARK(Alternating)->Unit(benchmark::kMillisecond)->Iterations(1);

// Repetitions interleave, so a busy machine weighs on both alike.
BENCHMARK(BareClearAndSwap)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300)
    ->Repetitions(5);
BENCHMARK(LevelFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300)
    ->Repetitions(5);

void Summarise(const char* how, const Frames& bare, const Frames& level) {
    if (bare.seconds.empty() || level.seconds.empty()) return;
    const double bareMedian = bare.Percentile(0.5), levelMedian = level.Percentile(0.5);
    std::printf("%sbare clear and swap: %zu frames, median %.3f ms, p99 %.3f ms\n", how,
                bare.seconds.size(), bareMedian * 1e3, bare.Percentile(0.99) * 1e3);
    std::printf("%slevel frame: %zu frames, median %.3f ms, p99 %.3f ms\n", how,
                level.seconds.size(), levelMedian * 1e3, level.Percentile(0.99) * 1e3);
    std::printf("%slevel median / bare median: ratio %.3f\n", how, levelMedian / bareMedian);
    std::printf("%slevel p99 / level median: ratio %.3f\n", how,
                level.Percentile(0.99) / levelMedian);
}

// The bare window program's median frame in ms, from its frame-stats line; 0 when it failed.
double BareWindowMedian(size_t frames) {
    const std::string command = std::string(SCRAPDASH_BARE_WINDOW) + " --screen 540x960 --frames " +
                                std::to_string(std::max<size_t>(frames, 100));
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0.0;
    char line[512];
    double median = 0.0, p99 = 0.0;
    while (std::fgets(line, sizeof line, pipe))
        if (std::sscanf(line,
                        "Frame stats: %*d frames; frame (wall clock) median %lf ms, p99 %lf ms",
                        &median, &p99) == 2)
            std::printf("bare window program: median %.3f ms, p99 %.3f ms\n", median, p99);
    pclose(pipe);
    return median;
}

}  // namespace

int main(int argc, char** argv) {
    Bench::RunInterleaved(argc, argv);
    Summarise("", g_frames["bare"], g_frames["level"]);
    Summarise("alternating ", g_frames["alternating bare"], g_frames["alternating level"]);
    const Frames& level = g_frames["level"];
    if (!level.seconds.empty()) {
        const double bare = BareWindowMedian(level.seconds.size());
        if (bare > 0.0)
            std::printf("level median / bare window program median: ratio %.3f\n",
                        level.Percentile(0.5) * 1e3 / bare);
    }
    return 0;
}
