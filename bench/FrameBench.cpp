// Frames of the real levels as the game runs them: fixed frames of 1/30 s, the sound device
// open on SDL's dummy driver as with --headless. Every repetition starts from the same state,
// a level brought to a chosen moment by the same steps and inputs (same seed), made outside
// the timing, so repetitions measure the same frames and no ratio moves with the game's phase:
//  - idle: the level 2 s after it loaded, its start screen up, the car on the road;
//  - driving (level 1): START, the wheel dragged onto the car, DONE, and 8 s of game time.
// Questions, each against a baseline measured in the same run:
//  - allocations per frame of the whole process: operator new and C's malloc family, every
//    thread, headless and through the offscreen renderer; rendered, what the draw and the
//    swap allocate is counted apart (Mesa's llvmpipe lives there, and it is C: its mallocs
//    show under "draw C");
//  - the UI's cost: a frame of a level with its canvases against the same level and moment
//    with every canvas removed, and with a UI node of each canvas moving every frame;
//  - scaling: copies of the road until the scene holds ten times the nodes, and as many plain
//    nodes, against the level as it is.
// The last lines printed are the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/GameRegistration.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Window.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Layout.h"

// ---- counting allocator ------------------------------------------------------------------------

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
// Every thread's, split by what the main thread is doing: stepping the game or drawing.
std::atomic<uint64_t> g_new{0};       // operator new: C++ (ours, the standard library's)
std::atomic<uint64_t> g_cMallocs{0};  // malloc, calloc, realloc, aligned: C (Bullet, SDL, Mesa)
std::atomic<uint64_t> g_drawNew{0};
std::atomic<uint64_t> g_drawC{0};
std::atomic<bool> g_drawing{false};

void CountNew() {
    (g_drawing.load(std::memory_order_relaxed) ? g_drawNew : g_new)
        .fetch_add(1, std::memory_order_relaxed);
}

void CountC() {
    (g_drawing.load(std::memory_order_relaxed) ? g_drawC : g_cMallocs)
        .fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(size_t n) {
    CountNew();
    void* p = __libc_malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(size_t n, std::align_val_t a) {
    CountNew();
    void* p = __libc_memalign(static_cast<size_t>(a), n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
    CountC();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    CountC();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    CountC();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    CountC();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    CountC();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    CountC();
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

void* operator new(size_t n) {
    return Allocate(n);
}
void* operator new[](size_t n) {
    return Allocate(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    CountNew();
    return __libc_malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    CountNew();
    return __libc_malloc(n ? n : 1);
}
void* operator new(size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new[](size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    __libc_free(p);
}

namespace {

using namespace Engine;

constexpr float kFrame = 1.0f / 30.0f;  // the game's own fixed frame
constexpr int kCountedFrames = 150;     // 5 s of game time
// Driving, a stretch between two pickups (a pickup makes a part from its template, which
// allocates: the event's cost, not a frame's).
constexpr int kDrivingFrames = 90;
// One repetition of a timed frame: 8 s of game time. The UI and plain nodes cost a headless
// frame little, so their ratios sit near 1: a short stretch left them to the noise.
constexpr int kTimedFrames = 240;
// Frames run untimed after each preparation, the same for every variant: a level built
// afresh leaves the caches cold, and the first frames after it would be timed cold.
constexpr int kWarmFrames = 30;

struct Counts {
    uint64_t cpp, c, drawCpp, drawC;
    static Counts Now() {
        return {g_new.load(), g_cMallocs.load(), g_drawNew.load(), g_drawC.load()};
    }
    Counts operator-(const Counts& o) const {
        return {cpp - o.cpp, c - o.c, drawCpp - o.drawCpp, drawC - o.drawC};
    }
};

size_t CountNodes(const Node& node) {
    size_t n = 1;
    for (auto& child : node.Children()) n += CountNodes(*child);
    return n;
}

size_t SceneNodes(Runtime& runtime) {
    size_t n = 0;
    for (Scene* scene : {&runtime.Scenes().ActiveScene(), &runtime.Scenes().KeptScene()})
        for (auto& root : scene->Roots()) n += CountNodes(*root);
    return n;
}

enum class Moment { Idle, Driving };

const char* MomentName(Moment m) {
    return m == Moment::Idle ? "idle" : "driving";
}

// A level loaded through the boot scene, as the game does it, brought to a moment.
struct Level {
    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<Render::Window> window;
    Render::Renderer* renderer = nullptr;
    std::string error;

    Level(int level, Moment moment, bool rendered = false) {
        RuntimeOptions options;
        options.contentDir = SCRAPDASH_CONTENT_DIR;
        options.arguments["level"] = std::to_string(level);
        options.seed = 7;
        options.audioDriver = "dummy";
        runtime = std::make_unique<Runtime>(options);
        App::RegisterGame(*runtime);
        runtime->GetLog().SetMemoryLimit(256);
        if (rendered && !OpenRenderer()) return;
        runtime->Scenes().LoadNow(0);
        for (int i = 0; i < 10 && runtime->Scenes().ActiveBuildIndex() != level; ++i) Step();
        if (runtime->Scenes().ActiveBuildIndex() != level) {
            error = "level " + std::to_string(level) + " did not load";
            return;
        }
        Steps(60);  // 2 s
        if (moment == Moment::Driving) Drive();
    }

    // START, the tray's first part onto the cell under the body, DONE; then 8 s of driving.
    void Drive() {
        Tap("Canvas/Main/StartButton");
        Steps(18);
        Node* part = Find("Player/Canvas/Construct/Tray/Viewport/Content");
        Node* cell = Find("Player/Canvas/Construct/Grid/Cell_3_3");
        if (!part || part->ChildCount() == 0 || !cell) {
            error = "no construction grid";
            return;
        }
        const glm::vec2 from = Center(*part->Child(0)), to = Center(*cell);
        auto* pointer = runtime->GetSystem<Input::Pointer>();
        pointer->QueuePress(from);
        Step();
        for (int i = 1; i <= 10; ++i) {
            pointer->QueueMove(from + (to - from) * (static_cast<float>(i) / 10.0f));
            Step();
        }
        pointer->QueueRelease(to);
        Step();
        Tap("Player/Canvas/Construct/DoneButton");
        Steps(240);
    }

    bool OpenRenderer() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Render::Window::Open(Render::WindowSettings{true, 540, 960, "bench", 4}, error);
        if (!window) return false;
        runtime->GetScreen().width = window->DrawableSize().x;
        runtime->GetScreen().height = window->DrawableSize().y;
        auto made = std::make_unique<Render::Renderer>(*runtime, window);
        if (!made->Init(error)) return false;
        renderer = runtime->AddSystem(std::move(made));
        return true;
    }

    glm::vec2 Center(const Node& node) {
        UI::Layout::Update(*runtime);
        return UI::Layout::ScreenCenter(node);
    }
    void Tap(const std::string& path) {
        Node* node = Find(path);
        if (!node) {
            error = "no " + path;
            return;
        }
        const glm::vec2 at = Center(*node);
        auto* pointer = runtime->GetSystem<Input::Pointer>();
        pointer->QueuePress(at);
        Step();
        pointer->QueueRelease(at);
        Step();
    }

    // One frame as the game's loop runs it: the fixed frame, then the draw and the swap.
    void Step() {
        runtime->Advance(kFrame);
        if (!window) return;
        g_drawing = true;
        runtime->Render();
        window->Swap();
        g_drawing = false;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    Node* Find(const std::string& path) { return runtime->Scenes().Find(path); }
};

std::string LevelName(int level) {
    return "Level" + std::to_string(level);
}

// ---- allocations per frame -------------------------------------------------------------------

void Allocations(benchmark::State& state) {
    const int levelIndex = static_cast<int>(state.range(0));
    const auto moment = static_cast<Moment>(state.range(1));
    const bool rendered = state.range(2) != 0;
    const int counted = moment == Moment::Driving ? kDrivingFrames : kCountedFrames;
    for (auto _ : state) {
        Level level(levelIndex, moment, rendered);
        if (!level.error.empty()) {
            state.SkipWithError(level.error.c_str());
            return;
        }
        const Counts before = Counts::Now();
        level.Steps(counted);
        const Counts used = Counts::Now() - before;
        auto perFrame = [counted](uint64_t n) { return static_cast<double>(n) / counted; };
        state.counters["C++/frame"] = perFrame(used.cpp);
        state.counters["C/frame"] = perFrame(used.c);
        if (rendered) {
            state.counters["draw C++/frame"] = perFrame(used.drawCpp);
            state.counters["draw C/frame"] = perFrame(used.drawC);
        }
        state.counters["nodes"] = static_cast<double>(SceneNodes(*level.runtime));
    }
    state.SetLabel(LevelName(levelIndex) + " " + MomentName(moment) +
                   (rendered ? " rendered" : " headless"));
}
BENCHMARK(Allocations)
    ->ArgsProduct({{1, 2, 3}, {0}, {0, 1}})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---- the UI's cost and scaling, headless -----------------------------------------------------

void CollectCanvases(Node& node, std::vector<Node*>& out) {
    if (node.GetComponent<UI::Canvas>()) {
        out.push_back(&node);
        return;
    }
    for (auto& child : node.Children()) CollectCanvases(*child, out);
}

// Every canvas goes: the level's own and the car's construction grid.
void RemoveCanvases(Level& level) {
    std::vector<Node*> canvases;
    for (Scene* scene :
         {&level.runtime->Scenes().ActiveScene(), &level.runtime->Scenes().KeptScene()})
        for (auto& root : scene->Roots()) CollectCanvases(*root, canvases);
    for (Node* canvas : canvases) level.runtime->Destroy(canvas);
    level.Step();
}

// Copies of the road, beside it and far enough not to touch, up to ten times the nodes.
void GrowTenfold(Level& level) {
    Node* road = level.Find("Road");
    if (!road) return;
    const size_t target = SceneNodes(*level.runtime) * 10;
    for (int i = 1; SceneNodes(*level.runtime) < target; ++i) {
        Node* copy = level.runtime->Instantiate(*road);
        if (!copy) return;
        copy->SetPosition(road->Position() + glm::vec3(60.0f * static_cast<float>(i), 0, 0));
    }
    level.Step();
}

// The same count of plain nodes (no components), in rows of twenty under one root: what
// node count alone costs a frame.
void GrowTenfoldPlain(Level& level) {
    const size_t target = SceneNodes(*level.runtime) * 10;
    Node* filler = level.runtime->CreateNode("Filler");
    Node* row = nullptr;
    for (int i = 0; SceneNodes(*level.runtime) < target; ++i) {
        if (i % 20 == 0) row = level.runtime->CreateNode("Row", filler);
        level.runtime->CreateNode("Plain", row);
    }
    level.Step();
}

// Each repetition: the level at its moment, made afresh outside the timing, then a second of
// frames timed. The figure is the time of one frame.
template <void (*Prepare)(Level&)>
void LevelFrame(benchmark::State& state) {
    const int levelIndex = static_cast<int>(state.range(0));
    const auto moment = static_cast<Moment>(state.range(1));
    double nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>(levelIndex, moment);
        if (level->error.empty()) {
            Prepare(*level);
            level->Steps(kWarmFrames);
        }
        nodes = static_cast<double>(SceneNodes(*level->runtime));
        state.ResumeTiming();
        if (!level->error.empty()) {
            state.SkipWithError(level->error.c_str());
            return;
        }
        level->Steps(kTimedFrames);
        state.PauseTiming();
        level.reset();  // its sound device goes before the next one opens
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTimedFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(LevelName(levelIndex) + " " + MomentName(moment));
}

// One frame, as every other preparation ends with one: all variants time the same frames.
void AsItIs(Level& level) {
    level.Step();
}

// A UI node that moves every frame (a marker over the course, say): its canvas is laid out
// again every frame.
class Wobble : public Component {
public:
    void OnFrame() override {
        _phase = !_phase;
        GetNode().SetLocalPosition(GetNode().LocalPosition() +
                                   glm::vec3(_phase ? 1.0f : -1.0f, 0, 0));
    }

private:
    bool _phase = false;
};

void MovingUi(Level& level) {
    std::vector<Node*> canvases;
    for (Scene* scene :
         {&level.runtime->Scenes().ActiveScene(), &level.runtime->Scenes().KeptScene()})
        for (auto& root : scene->Roots()) CollectCanvases(*root, canvases);
    // Two levels down each canvas: a widget inside a panel.
    for (Node* canvas : canvases) {
        Node* n = canvas;
        for (int depth = 0; depth < 2 && n->ChildCount() > 0; ++depth) n = n->Child(0);
        if (n != canvas) n->AddComponent<Wobble>();
    }
    level.Step();
}

void Register() {
    struct Variant {
        const char* name;
        void (*run)(benchmark::State&);
    };
    const Variant variants[] = {{"Frame/withUi", LevelFrame<AsItIs>},
                                {"Frame/noCanvas", LevelFrame<RemoveCanvases>},
                                {"Frame/movingUi", LevelFrame<MovingUi>},
                                {"Frame/tenfoldNodes", LevelFrame<GrowTenfold>},
                                {"Frame/tenfoldPlainNodes", LevelFrame<GrowTenfoldPlain>}};
    for (const Variant& v : variants) {
        auto* b = benchmark::RegisterBenchmark(v.name, v.run);
        b->ArgsProduct({{1, 2, 3}, {0}});
        if (std::string(v.name) == "Frame/withUi" || std::string(v.name) == "Frame/noCanvas")
            b->Args({1, 1});
        b->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
    }
}

// Prints the closing ratios from the kept medians.
class RatioReporter : public Bench::MedianReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "cv")
                spreads[run.run_name.function_name + "/" + run.run_name.args] =
                    run.cpu_accumulated_time;
        Bench::MedianReporter::ReportRuns(runs);
    }
    // The ratio of the medians, with each side's spread over its repetitions (coefficient of
    // variation): a ratio closer to 1 than the spreads is no measured difference.
    void PrintRatio(const std::string& what, const std::string& over, const std::string& under) {
        auto a = medians.find(over), b = medians.find(under);
        if (a == medians.end() || b == medians.end() || b->second <= 0.0) return;
        // The medians are of kTimedFrames frames, in ms: shown per frame, in us.
        const double perFrame = 1000.0 / kTimedFrames;
        std::printf("%s: %.1f us over %.1f us a frame, ratio %.3f (spread %.0f %% and %.0f %%)\n",
                    what.c_str(), a->second * perFrame, b->second * perFrame, a->second / b->second,
                    100.0 * spreads[over], 100.0 * spreads[under]);
    }

private:
    std::map<std::string, double> spreads;
};

}  // namespace

int main(int argc, char** argv) {
    Register();
    RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, &reporter);
    struct Case {
        int level;
        int moment;
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{1, 1}}) {
        const std::string arg = std::to_string(c.level) + "/" + std::to_string(c.moment);
        const std::string name =
            LevelName(c.level) + " " + MomentName(static_cast<Moment>(c.moment));
        reporter.PrintRatio(name + " with UI / without canvas", "Frame/withUi/" + arg,
                            "Frame/noCanvas/" + arg);
        if (c.moment != 0) continue;
        reporter.PrintRatio(name + " UI moving every frame / without canvas",
                            "Frame/movingUi/" + arg, "Frame/noCanvas/" + arg);
        reporter.PrintRatio(name + " tenfold nodes / as it is", "Frame/tenfoldNodes/" + arg,
                            "Frame/withUi/" + arg);
        reporter.PrintRatio(name + " tenfold plain nodes / as it is",
                            "Frame/tenfoldPlainNodes/" + arg, "Frame/withUi/" + arg);
    }
    return 0;
}
