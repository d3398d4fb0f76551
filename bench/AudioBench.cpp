// What sound costs a frame: level 1 headless, the car driving, with the engine's loop and
// about ten coin sounds playing (a new one each frame, each 0.18 s long) against the same frame
// with nothing playing. The mix goes to SDL's disk driver (into /dev/null), which keeps to game
// time, so the sounds really play for as many frames as they last. CPU time is the game thread's,
// without its wait for the mix: the mixing runs on SDL's audio thread, as it does on a device.
// Allocations are counted by a global operator new on the game thread, over the frames after the
// first coin was decoded. The last line is the ratio.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "BenchSupport.h"
#include "Core/Notify/GameMessages.h"
#include "CountingNew.h"
#include "app/GameRegistration.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/Mixer.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace {

using namespace Engine;
using Core::Notify::GameMessages;
using Core::Notify::StateGame;

constexpr float kFrame = 1.0f / 60.0f;

// Level 1 through the boot scene, started and driving, its music switched off.
struct Run {
    std::unique_ptr<Runtime> runtime;
    Audio::Mixer* mixer = nullptr;
    Audio::AudioSource* engine = nullptr;
    Audio::Sound* coin = nullptr;
    Node* car = nullptr;

    Run() {
        RuntimeOptions options;
        options.contentDir = SCRAPDASH_CONTENT_DIR;
        options.arguments["level"] = "1";
        options.audioDriver = "disk";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        runtime = std::make_unique<Runtime>(options);
        App::RegisterGame(*runtime);
        mixer = Audio::Mixer::Of(*runtime);
        runtime->Settings().SetInt("Music", 0);
        runtime->Scenes().LoadNow(0);
        for (int i = 0; i < 60; ++i) runtime->Step(kFrame);
        GameMessages::Publish(*runtime, StateGame::START_GAME);
        for (int i = 0; i < 60; ++i) runtime->Step(kFrame);
        GameMessages::Publish(*runtime, StateGame::RUN);
        for (int i = 0; i < 30; ++i) runtime->Step(kFrame);
        car = runtime->Scenes().Find("Player/Car");
        engine = car ? car->GetComponent<Audio::AudioSource>() : nullptr;
        coin = runtime->Assets().Load<Audio::Sound>("Sounds/Coin");
    }
    bool Ready() const {
        return mixer && mixer->FollowsGameClock() && engine && engine->Looping() && coin;
    }
    void Step() {
        runtime->Step(kFrame);
        mixer->WaitForMix();
    }
    // The same, timing the game's frame only: the wait for the mix stands for the time a
    // device takes to play a frame's worth, not for work of the game.
    void TimedStep(benchmark::State& state) {
        runtime->Step(kFrame);
        state.PauseTiming();
        mixer->WaitForMix();
        state.ResumeTiming();
    }
};

void Frame(benchmark::State& state, bool sounding) {
    Run run;
    if (!run.Ready()) {
        state.SkipWithError("level 1 did not drive with its engine's loop on the disk driver");
        return;
    }
    if (!sounding) run.engine->Stop();
    int frame = 0;
    auto play = [&run, &frame] {
        const float pitch = 1.0f + 0.06f * static_cast<float>(frame % 10);
        run.mixer->Play(*run.coin, run.car, Audio::Mixer::Playback{1.0f, pitch, false, false});
    };
    // The first coin decodes the sound; the frames counted come after.
    if (sounding)
        for (int i = 0; i < 20; ++i, ++frame) {
            play();
            run.Step();
        }
    const uint64_t before = CountingNew::Count();
    for (auto _ : state) {
        if (sounding) play();
        run.TimedStep(state);
        ++frame;
    }
    state.counters["new/frame"] = static_cast<double>(CountingNew::Count() - before) /
                                  static_cast<double>(state.iterations());
}

void SilentFrame(benchmark::State& state) {
    Frame(state, false);
}
void EngineAndTenCoins(benchmark::State& state) {
    Frame(state, true);
}

BENCHMARK(SilentFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5);
BENCHMARK(EngineAndTenCoins)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5);

}  // namespace

// The kept median whose name begins with `prefix`; 0 when there is none.
double Median(const Bench::MedianReporter& reporter, const std::string& prefix) {
    for (const auto& [name, value] : reporter.medians)
        if (name.rfind(prefix, 0) == 0) return value;
    return 0.0;
}

int main(int argc, char** argv) {
    CountingNew::CountOnlyThisThread();
    Bench::MedianReporter reporter;
    Bench::RunInterleaved(argc, argv, &reporter);
    const double silent = Median(reporter, "SilentFrame");
    const double sounding = Median(reporter, "EngineAndTenCoins");
    if (silent > 0.0 && sounding > 0.0)
        std::printf("sound frame: %.2f us over a silent frame %.2f us, ratio %.3f\n", sounding,
                    silent, sounding / silent);
    return 0;
}
