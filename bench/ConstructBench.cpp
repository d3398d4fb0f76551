// One headless frame of the construction phase of the first level: a drag of a part over the
// grid (pointer move, hit test, placement with the attachment check, the car's speed sum)
// against an idle frame of the same scene, measured in the same run. Allocations are
// counted by the replaced global operator new below; after the first frame of a drag there
// should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "CountingNew.h"
#include "New/Detail/Detail2D.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Player/Player.h"
#include "app/GameRegistration.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/Layout.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The first level after START: the body in the grid and the starter wheel in the tray.
struct Level {
    Level() {
        Engine::RuntimeOptions options;
        options.contentDir = SCRAPDASH_CONTENT_DIR;
        runtime = std::make_unique<Engine::Runtime>(options);
        App::RegisterGame(*runtime);
        runtime->GetLog().SetMemoryLimit(256);
        runtime->Scenes().LoadNow(1);
        Step(1);
        Tap(Center("Canvas/Main/StartButton"));
        Step(40);
        player = Core::Managament::DataController(*runtime)
                     .GetData()
                     ->LevelManager()
                     .Player.Value()
                     .Get();
        pointer = runtime->GetSystem<Engine::Input::Pointer>();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) runtime->Step(kFrame);
    }
    glm::vec2 Center(const char* path) { return Center(*runtime->Scenes().Find(path)); }
    glm::vec2 Center(const Engine::Node& node) {
        Engine::UI::Layout::Update(*runtime);
        return Engine::UI::Layout::ScreenCenter(node);
    }
    void Tap(glm::vec2 at) {
        pointer = runtime->GetSystem<Engine::Input::Pointer>();
        pointer->QueuePress(at);
        Step(1);
        pointer->QueueRelease(at);
        Step(1);
    }
    std::unique_ptr<Engine::Runtime> runtime;
    New::Player::Player* player = nullptr;
    Engine::Input::Pointer* pointer = nullptr;
};

void Report(benchmark::State& state, long allocations, long frames) {
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

void BM_IdleConstructionFrame(benchmark::State& state) {
    Level level;
    level.Step(2);
    const long before = static_cast<long>(CountingNew::Count());
    long frames = 0;
    for (auto _ : state) {
        level.runtime->Step(kFrame);
        ++frames;
    }
    Report(state, static_cast<long>(CountingNew::Count()) - before, frames);
}

// The wheel is held and moved back and forth between the cell under the body (where it
// attaches) and the one beside that (where it does not), one pointer move a frame.
void BM_DragOverTheGridFrame(benchmark::State& state) {
    Level level;
    const glm::vec2 icon = level.Center(
        *level.runtime->Scenes().Find("Player/Canvas/Construct/Tray/Viewport/Content")->Child(0));
    const glm::vec2 under = level.Center("Player/Canvas/Construct/Grid/Cell_3_3");
    const glm::vec2 beside = level.Center("Player/Canvas/Construct/Grid/Cell_3_4");
    level.pointer->QueuePress(icon);
    level.Step(1);
    level.pointer->QueueMove(under);
    level.Step(1);  // the drag's first frame: the icon leaves the tray
    bool there = false;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        there = !there;
        level.pointer->QueueMove(there ? beside : under);
        const long before = static_cast<long>(CountingNew::Count());
        level.runtime->Step(kFrame);
        allocations += static_cast<long>(CountingNew::Count()) - before;
        ++frames;
    }
    Report(state, allocations, frames);
}

BENCHMARK(BM_IdleConstructionFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragOverTheGridFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
