// Frames of the real levels, as the game runs them. Three questions, each answered against a
// baseline measured in the same run:
//  - allocations: how many heap allocations a frame makes once the level has settled (after its
//    first second), headless and through the offscreen renderer. A counting global operator new
//    counts ours (the C++ side on the main thread); C mallocs (Mesa, SDL) are counted apart.
//  - the UI's cost: a headless frame of a level with its canvases against the same level with
//    every canvas removed (the level's own and the car's construction grid);
//  - the same with a UI node of each canvas moving every frame, so both are laid out again
//    every frame;
//  - scaling: the level with copies of its road until the scene holds ten times the nodes,
//    and the level with as many plain nodes added, against the level as it is.
// The last lines printed are the ratios.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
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
#include "engine/Render/Renderer.h"
#include "engine/Render/Window.h"
#include "engine/UI/Canvas.h"

// ---- counting allocator ------------------------------------------------------------------------

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<uint64_t> g_newMain{0};   // operator new on the main thread: our code
std::atomic<uint64_t> g_newOther{0};  // operator new on other threads (driver workers)
std::atomic<uint64_t> g_cMallocs{0};  // malloc, calloc, realloc: C libraries (Mesa, SDL)
pthread_t g_mainThread;
std::atomic<bool> g_mainKnown{false};

void CountNew() {
    if (g_mainKnown.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), g_mainThread))
        g_newMain.fetch_add(1, std::memory_order_relaxed);
    else
        g_newOther.fetch_add(1, std::memory_order_relaxed);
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
    g_cMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    g_cMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    g_cMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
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

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 60;  // the first second is not steady state
constexpr int kCountedFrames = 600;

struct Counts {
    uint64_t ours, otherThreads, cMallocs;
    static Counts Now() { return {g_newMain.load(), g_newOther.load(), g_cMallocs.load()}; }
    Counts operator-(const Counts& o) const {
        return {ours - o.ours, otherThreads - o.otherThreads, cMallocs - o.cMallocs};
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

// A level loaded through the boot scene, as the game does it, and settled for a second.
struct Level {
    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<Render::Window> window;
    Render::Renderer* renderer = nullptr;
    std::string error;

    explicit Level(int level, bool rendered = false) {
        RuntimeOptions options;
        options.contentDir = SCRAPDASH_CONTENT_DIR;
        options.arguments["level"] = std::to_string(level);
        runtime = std::make_unique<Runtime>(options);
        App::RegisterGame(*runtime);
        if (rendered && !OpenRenderer()) return;
        runtime->Scenes().LoadNow(0);
        for (int i = 0; i < 10 && runtime->Scenes().ActiveBuildIndex() != level; ++i) Step();
        if (runtime->Scenes().ActiveBuildIndex() != level)
            error = "level " + std::to_string(level) + " did not load";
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

    void Step() {
        runtime->Step(kFrame);
        if (window) window->Swap();
    }
    void Settle() {
        for (int i = 0; i < kSettleFrames; ++i) Step();
    }
    Node* Find(const std::string& path) { return runtime->Scenes().Find(path); }
};

std::string LevelName(int level) {
    return "Level" + std::to_string(level);
}

// ---- allocations per frame -------------------------------------------------------------------

void ReportAllocations(benchmark::State& state, Level& level, bool readBack) {
    Render::FramePixels pixels;
    level.Settle();
    if (readBack) level.window->ReadPixels(pixels);  // the kept buffer is made once
    const Counts before = Counts::Now();
    for (int i = 0; i < kCountedFrames; ++i) {
        level.runtime->Step(kFrame);
        if (readBack) level.window->ReadPixels(pixels);
        if (level.window) level.window->Swap();
    }
    const Counts used = Counts::Now() - before;
    auto perFrame = [](uint64_t n) { return static_cast<double>(n) / kCountedFrames; };
    state.counters["ours/frame"] = perFrame(used.ours);
    state.counters["otherThreads/frame"] = perFrame(used.otherThreads);
    state.counters["cMalloc/frame"] = perFrame(used.cMallocs);
    state.counters["nodes"] = static_cast<double>(SceneNodes(*level.runtime));
}

void Allocations(benchmark::State& state) {
    const int levelIndex = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));  // 0 headless, 1 rendered, 2 with readback
    for (auto _ : state) {
        Level level(levelIndex, mode > 0);
        if (!level.error.empty()) {
            state.SkipWithError(level.error.c_str());
            return;
        }
        ReportAllocations(state, level, mode == 2);
    }
    state.SetLabel(LevelName(levelIndex) + (mode == 0   ? " headless"
                                            : mode == 1 ? " rendered"
                                                        : " readback"));
}
BENCHMARK(Allocations)
    ->ArgsProduct({{1, 2, 3}, {0, 1, 2}})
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
    level.runtime->Step(kFrame);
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
    level.runtime->Step(kFrame);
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
    level.runtime->Step(kFrame);
}

void TimeFrames(benchmark::State& state, Level& level) {
    level.Settle();
    for (auto _ : state) level.runtime->Step(kFrame);
    state.counters["nodes"] = static_cast<double>(SceneNodes(*level.runtime));
    state.SetItemsProcessed(state.iterations());
}

template <void (*Prepare)(Level&)>
void LevelFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    Prepare(level);
    TimeFrames(state, level);
}

void AsItIs(Level&) {}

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
    level.runtime->Step(kFrame);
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
    for (const Variant& v : variants)
        benchmark::RegisterBenchmark(v.name, v.run)
            ->DenseRange(1, 3)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.3)
            ->Repetitions(5);
}

// Prints the closing ratios from the kept medians.
class RatioReporter : public Bench::MedianReporter {
public:
    void PrintRatio(const std::string& what, const std::string& over, const std::string& under) {
        auto a = medians.find(over), b = medians.find(under);
        if (a == medians.end() || b == medians.end() || b->second <= 0.0) return;
        std::printf("%s: %.2f us over %.2f us, ratio %.3f\n", what.c_str(), a->second, b->second,
                    a->second / b->second);
    }
};

}  // namespace

int main(int argc, char** argv) {
    g_mainThread = pthread_self();
    g_mainKnown = true;
    Register();
    RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, &reporter);
    for (int level = 1; level <= 3; ++level) {
        const std::string arg = std::to_string(level);
        reporter.PrintRatio(LevelName(level) + " with UI / without canvas", "Frame/withUi/" + arg,
                            "Frame/noCanvas/" + arg);
        reporter.PrintRatio(LevelName(level) + " UI moving every frame / without canvas",
                            "Frame/movingUi/" + arg, "Frame/noCanvas/" + arg);
        reporter.PrintRatio(LevelName(level) + " tenfold nodes / as it is",
                            "Frame/tenfoldNodes/" + arg, "Frame/withUi/" + arg);
        reporter.PrintRatio(LevelName(level) + " tenfold plain nodes / as it is",
                            "Frame/tenfoldPlainNodes/" + arg, "Frame/withUi/" + arg);
    }
    return 0;
}
