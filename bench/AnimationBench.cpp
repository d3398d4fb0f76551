/*
 * Times one runtime step while many state machines play the same looping clip, run with 10 and
 * with 100 widgets. The setup before the timed loop parses one controller, hands it to the asset
 * store and attaches it to every widget, so parsing and node creation stay out of the result.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/Animation/AnimationRegistration.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

using namespace Engine;

// A screen's worth of animated widgets: each machine loops a clip that moves, scales and
// blinks a child, with one event per pass.
static void BM_AnimationStateMachines(benchmark::State& state) {
    Runtime runtime;
    Animation::RegisterTypes(runtime);
    auto controller = std::make_unique<Animation::AnimatorController>();
    controller->Read(Json::parse(R"({"states":[{"name":"Pulse","clip":{"length":1,"loop":true,
        "curves":[{"path":"Icon","property":"position","y":{"keys":[[0,0],[0.5,10],[1,0]]}},
                  {"path":"Icon","property":"scale","all":{"keys":[[0,1],[0.5,1.2],[1,1]]}},
                  {"path":"Icon/Glow","property":"active","value":{"keys":[[0,0],[0.5,1]]}}],
        "events":[{"time":0.5,"name":"Beat"}]}}]})"),
                     "Bench/Pulse.json", runtime);
    // The store takes ownership of the controller; the machines share this plain pointer, so the
    // runtime must outlive its use.
    auto* asset = static_cast<Animation::AnimatorController*>(
        runtime.Assets().Add("Bench/Pulse", std::move(controller)));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Node* widget = runtime.CreateNode("Widget");
        // These names must match the clip's curve paths, Icon and Icon/Glow, which start below the
        // widget.
        runtime.CreateNode("Glow", runtime.CreateNode("Icon", widget));
        widget->AddComponent<Animation::AnimationStateMachine>()->SetController(asset);
    }
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    // Counts one item per machine and step, so the rates for 10 and 100 widgets compare directly.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimationStateMachines)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
