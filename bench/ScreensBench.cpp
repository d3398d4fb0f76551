// The level's screens during a run, headless: a frame of level 1 with its HUD (counters, the
// course bar following the car, one marker per obstacle, the speedometer) against the same
// frame while coin flights of 10 coins go on, a new DIE every second. Allocations are counted
// by a global operator new over the frames after a flight has started (the frames that
// publish a DIE left out); both frames share the level's own, the physics contacts'.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "Core/UI/UIProgress.h"
#include "CountingNew.h"
#include "Enviroment/MoveCoin.h"
#include "app/GameRegistration.h"
#include "engine/Core/Runtime.h"

namespace {

using namespace Engine;
using Core::Notify::GameMessages;
using Core::Notify::StateGame;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDieEvery = 60;

// Level 1 through the boot scene, started: the HUD is up with its markers.
struct Run {
    std::unique_ptr<Runtime> runtime;
    Component* sender = nullptr;  // what the DIE messages come from: the car
    Enviroment::MoveCoin* coins = nullptr;
    Core::UI::UIProgress* hud = nullptr;

    Run() {
        RuntimeOptions options;
        options.contentDir = SCRAPDASH_CONTENT_DIR;
        options.arguments["level"] = "1";
        runtime = std::make_unique<Runtime>(options);
        App::RegisterGame(*runtime);
        runtime->Scenes().LoadNow(0);
        for (int i = 0; i < 60; ++i) runtime->Step(kFrame);
        GameMessages::Publish(*runtime, StateGame::START_GAME);
        for (int i = 0; i < 60; ++i) runtime->Step(kFrame);
        if (Node* n = runtime->Scenes().Find("Canvas/CoinFlight"))
            coins = n->GetComponent<Enviroment::MoveCoin>();
        if (Node* n = runtime->Scenes().Find("Canvas/Progress"))
            hud = n->GetComponent<Core::UI::UIProgress>();
        if (Node* car = runtime->Scenes().Find("Player/Car"))
            sender = car->Components().front().get();
    }
    bool Ready() const { return coins && hud && sender && hud->GetNode().ActiveInHierarchy(); }
    void Die() { GameMessages::Publish(*sender, StateGame::DIE); }
};

void Frame(benchmark::State& state, bool flights) {
    Run run;
    if (!run.Ready()) {
        state.SkipWithError("level 1 did not come up with its HUD");
        return;
    }
    state.counters["markers"] = static_cast<double>(run.hud->Markers().size());
    if (flights) {
        run.Die();
        for (int i = 0; i < 30; ++i) run.runtime->Step(kFrame);
    }
    int frame = 0;
    uint64_t news = 0, counted = 0;
    size_t moving = 0;
    for (auto _ : state) {
        const bool die = flights && ++frame % kDieEvery == 0;
        if (die) run.Die();
        const uint64_t before = CountingNew::Count();
        run.runtime->Step(kFrame);
        if (!die) {
            news += CountingNew::Count() - before;
            ++counted;
        }
        moving += run.coins->MovingCoins();
    }
    state.counters["new/frame"] =
        counted ? static_cast<double>(news) / static_cast<double>(counted) : 0.0;
    state.counters["coinsMoving"] =
        static_cast<double>(moving) / static_cast<double>(state.iterations());
}

void HudAlone(benchmark::State& state) {
    Frame(state, false);
}
void HudWithCoinFlight(benchmark::State& state) {
    Frame(state, true);
}

BENCHMARK(HudAlone)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(HudWithCoinFlight)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
