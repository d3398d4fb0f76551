// The CPU a second of play costs as the display draws more often: the game's loop (the frame
// driver) at 30, 60 and 120 passes a second of a clock of our own (no waiting), offscreen at
// 540x960, idle on a level's main screen (level 2: level 1's has the tutorial's finger beating)
// and driving level 1. The game's frames stay 1/30 s; a pass between them draws only what
// moves between physics steps, and a pass with nothing new draws nothing. The CPU is the
// whole process's (the GL driver's threads too). The last lines are the ratios against 30 a
// second, with the frames drawn a second: idle within 1.1, driving within the share of
// frames drawn.
//     build/bench/DrawRateBench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/FrameDriver.h"
#include "app/GameRegistration.h"
#include "app/Presentation.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/Layout.h"

namespace {

using namespace Engine;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class BenchClock : public App::FrameClock {
public:
    double Seconds() override { return now; }
    double now = 1000.0;
};

enum class Moment { Idle, Driving };

// A level in an offscreen window, run by the frame driver at `rate` passes a second.
struct PacedLevel {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<App::Presentation> presentation;
    BenchClock clock;
    std::unique_ptr<App::FrameDriver> driver;
    double period = 1.0 / 30.0;
    std::string error;

    PacedLevel(Moment moment, int rate) : period(1.0 / rate) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const int level = moment == Moment::Idle ? 2 : 1;
        RuntimeOptions options;
        options.contentDir = SCRAPDASH_CONTENT_DIR;
        options.arguments["level"] = std::to_string(level);
        options.seed = 7;
        options.audioDriver = "dummy";
        runtime = std::make_unique<Runtime>(options);
        App::RegisterGame(*runtime);
        runtime->GetLog().SetMemoryLimit(256);
        presentation = App::CreateWindowPresentation(true);
        App::Options shown;
        if (!presentation->Open(*runtime, shown, error)) return;
        driver = std::make_unique<App::FrameDriver>(*runtime, presentation.get(), &clock);
        runtime->Scenes().LoadNow(0);
        Seconds(2.0);
        if (runtime->Scenes().ActiveBuildIndex() != level) {
            error = "level " + std::to_string(level) + " did not load";
            return;
        }
        if (moment == Moment::Driving) Drive();
        Seconds(2.0);  // settled, or up to speed
    }

    void Seconds(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / period); i < n; ++i) Pass();
    }
    void Pass() {
        clock.now += period;
        driver->Tick();
    }
    // START, the tray's first part onto the cell under the body, DONE.
    void Drive() {
        Tap("Canvas/Main/StartButton");
        Seconds(0.6);
        Node* part = runtime->Scenes().Find("Player/Canvas/Construct/Tray/Viewport/Content");
        Node* cell = runtime->Scenes().Find("Player/Canvas/Construct/Grid/Cell_3_3");
        if (!part || part->ChildCount() == 0 || !cell) {
            error = "no construction grid";
            return;
        }
        const glm::vec2 from = Center(*part->Child(0)), to = Center(*cell);
        auto* pointer = runtime->GetSystem<Input::Pointer>();
        pointer->QueuePress(from);
        Seconds(0.1);
        for (int i = 1; i <= 10; ++i) {
            pointer->QueueMove(from + (to - from) * (static_cast<float>(i) / 10.0f));
            Seconds(0.05);
        }
        pointer->QueueRelease(to);
        Seconds(0.1);
        Tap("Player/Canvas/Construct/DoneButton");
    }
    glm::vec2 Center(const Node& node) {
        UI::Layout::Update(*runtime);
        return UI::Layout::ScreenCenter(node);
    }
    void Tap(const std::string& path) {
        Node* node = runtime->Scenes().Find(path);
        if (!node) {
            error = "no " + path;
            return;
        }
        auto* pointer = runtime->GetSystem<Input::Pointer>();
        pointer->QueuePress(Center(*node));
        Seconds(0.1);
        pointer->QueueRelease(Center(*node));
        Seconds(0.1);
    }
};

struct Figures {
    double cpu = 0.0;    // seconds of CPU per second of play, the median repetition's
    double drawn = 0.0;  // frames drawn per second of play
};
std::map<std::string, Figures> g_figures;

std::string Name(Moment moment, int rate) {
    return std::string(moment == Moment::Idle ? "idle" : "driving") + "/" + std::to_string(rate);
}

// One iteration: one second of play, rate passes.
void BM_SecondOfPlay(benchmark::State& state) {
    const Moment moment = static_cast<Moment>(state.range(0));
    const int rate = static_cast<int>(state.range(1));
    PacedLevel level(moment, rate);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    const long drawnBefore = level.driver->Drawn();
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        level.Seconds(1.0);
        const double spent = ProcessCpuSeconds() - start;
        cpu += spent;
        state.SetIterationTime(spent);
    }
    const double seconds = static_cast<double>(state.iterations());
    Figures& f = g_figures[Name(moment, rate)];
    f.drawn = static_cast<double>(level.driver->Drawn() - drawnBefore) / seconds;
    state.counters["drawn_per_s"] = f.drawn;
}
BENCHMARK(BM_SecondOfPlay)
    ->ArgsProduct({{static_cast<int>(Moment::Idle), static_cast<int>(Moment::Driving)},
                   {30, 60, 120}})
    ->Iterations(4)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Keeps the median manual time of each run: the CPU of a second of play.
class CpuReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.args] = run.GetAdjustedRealTime() / 1e3;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    CpuReporter reporter;
    Bench::RunInterleaved(argc, argv, &reporter);
    for (const char* moment : {"idle", "driving"}) {
        const std::string base = std::string(moment) + "/30";
        const int key = moment == std::string("idle") ? 0 : 1;
        auto cpuOf = [&](int rate) {
            const auto it = reporter.medians.find(std::to_string(key) + "/" + std::to_string(rate));
            return it == reporter.medians.end() ? 0.0 : it->second;
        };
        const double cpu30 = cpuOf(30);
        if (cpu30 <= 0.0) continue;
        for (int rate : {60, 120}) {
            const Figures& f = g_figures[Name(key == 0 ? Moment::Idle : Moment::Driving, rate)];
            const Figures& b = g_figures[base];
            std::printf(
                "%s at %d draws a second: CPU per second of play %.1f ms against %.1f ms at 30, "
                "ratio %.2f; frames drawn a second %.0f against %.0f (%.2f)\n",
                moment, rate, cpuOf(rate) * 1e3, cpu30 * 1e3, cpuOf(rate) / cpu30, f.drawn, b.drawn,
                b.drawn > 0 ? f.drawn / b.drawn : 0.0);
        }
    }
    return 0;
}
