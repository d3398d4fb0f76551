// One headless frame of the engine core with a level's worth of scripts and subscriptions,
// so later work on the loop has a baseline to compare against.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Reactive/MessageBroker.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace {

class Spinner : public Engine::Component {
public:
    float angle = 0.0f;
    void OnFrame() override { angle += GetRuntime().GetTime().deltaTime; }
};

struct Ping {
    int id = 0;
};

// `components` nodes with one trivial frame hook each; `subscriptions` spread over frame
// ticks, physics ticks, change watchers and broker subscribers, tied to those nodes.
void Populate(Engine::Runtime& runtime, int components, int subscriptions, int64_t& sink) {
    std::vector<Engine::Node*> nodes;
    for (int i = 0; i < components; ++i) {
        Engine::Node* node = runtime.CreateNode("n" + std::to_string(i));
        node->AddComponent<Spinner>();
        nodes.push_back(node);
    }
    for (int i = 0; i < subscriptions; ++i) {
        Engine::Node* owner = nodes[static_cast<size_t>(i) % nodes.size()];
        auto* spinner = owner->GetComponent<Spinner>();
        switch (i % 4) {
            case 0:
                runtime.EveryFrame().Subscribe(*owner, [&sink](const int64_t& f) { sink += f; });
                break;
            case 1:
                runtime.EveryPhysicsStep().Subscribe(
                    *owner, [&sink](const Engine::Reactive::Unit&) { ++sink; });
                break;
            case 2:
                runtime.WatchChanges<int>([spinner] { return static_cast<int>(spinner->angle); })
                    .Subscribe(*owner, [&sink](const int& v) { sink += v; });
                break;
            default:
                runtime.Broker().Receive<Ping>().Subscribe(
                    *owner, [&sink](const Ping& p) { sink += p.id; });
        }
    }
}

void RuntimeStep(benchmark::State& state) {
    Engine::RuntimeOptions options;
    options.contentDir = SCRAPDASH_CONTENT_DIR;
    Engine::Runtime runtime(options);
    int64_t sink = 0;
    Populate(runtime, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), sink);
    runtime.Step(1.0f / 60.0f);  // the start steps are not what is measured
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["components"] = static_cast<double>(state.range(0));
    state.counters["subscriptions"] = static_cast<double>(state.range(1));
}
BENCHMARK(RuntimeStep)->Args({500, 200})->Args({2000, 800})->Unit(benchmark::kMicrosecond);

void BrokerPublish(benchmark::State& state) {
    Engine::Reactive::MessageBroker broker;
    Engine::Reactive::SubscriptionBag bag;
    int64_t sink = 0;
    for (int i = 0; i < state.range(0); ++i)
        broker.Receive<Ping>().Subscribe(bag, [&sink](const Ping& p) { sink += p.id; });
    for (auto _ : state) {
        broker.Publish(Ping{1});
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BrokerPublish)->Arg(50)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
