// Start-up reads the whole settings file: its cost must grow with the file, not faster.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Core/Log.h"
#include "engine/Storage/SettingsStore.h"

namespace {

// Every fourth key also gets a string, so 1000 keys give 1000 numbers and 250 strings. The quotes
// inside each string have to be escaped in JSON, so reading and writing both pass through escape
// handling.
std::string StoreOf(int keys) {
    Engine::Log log;
    Engine::Storage::SettingsStore store(log, {});
    for (int i = 0; i < keys; ++i) {
        store.SetInt("key" + std::to_string(i), i);
        if (i % 4 == 0) store.SetString("text" + std::to_string(i), "{\"items\":[200,7]}");
    }
    return store.ToJson();
}

void BM_SettingsRead(benchmark::State& state) {
    const std::string text = StoreOf(static_cast<int>(state.range(0)));
    Engine::Log log;
    for (auto _ : state) {
        // A new store for each pass, so FromJson starts from an empty one; its construction is
        // part of the measured time.
        Engine::Storage::SettingsStore store(log, {});
        benchmark::DoNotOptimize(store.FromJson(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsRead)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

void BM_SettingsWrite(benchmark::State& state) {
    Engine::Log log;
    Engine::Storage::SettingsStore store(log, {});
    // Filled once before the loop, which leaves ToJson as the only timed work.
    store.FromJson(StoreOf(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(store.ToJson());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SettingsWrite)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
