#include "app/App.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/GameRegistration.h"
#include "app/CourseScriptCommands.h"
#include "app/GameScriptCommands.h"
#include "app/Presentation.h"
#include "app/ScriptRunner.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace App {

namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

bool HasDisplay() {
    const char* value = std::getenv("SDL_VIDEODRIVER");
    const std::string driver = value ? value : "";
    if (driver == "offscreen" || driver == "dummy") return false;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // A driver named outside is trusted; otherwise a window needs an X or Wayland display.
    return !driver.empty() || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::filesystem::path DefaultDataDir() {
    char* pref = SDL_GetPrefPath("ScrapDash", "ScrapDash");
    if (!pref) return std::filesystem::current_path() / "scrapdash-data";
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
}

// content/ beside the executable (an installed game), else the source tree's.
std::filesystem::path DefaultContentDir() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path exe(base);
        SDL_free(base);
        for (auto candidate : {exe / "content", exe / ".." / "content"})
            if (std::filesystem::is_regular_file(candidate / "Scenes" / "BuildList.json"))
                return candidate;
    }
    return SCRAPDASH_DEFAULT_CONTENT;
}

Engine::RuntimeOptions MakeRuntimeOptions(const Options& o) {
    Engine::RuntimeOptions r;
    r.contentDir = o.contentDir.empty() ? DefaultContentDir() : std::filesystem::path(o.contentDir);
    r.dataDir = o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
    r.seed = static_cast<uint64_t>(std::random_device{}());
    if (o.level) r.arguments["level"] = std::to_string(*o.level);
    if (o.workshop) r.arguments["workshop"] = "1";
    // A window plays on the system's device; a run without one never needs a sound card
    // (SDL_AUDIODRIVER, "disk" say, still picks another).
    r.audioDriver = o.headless || !HasDisplay() ? "dummy" : "default";
    return r;
}

// --fps and --vsync start the run with these settings; the window keeps to them even if the
// game changes its own.
void ApplyPacing(const Options& o, Engine::Time& time) {
    if (o.fps) time.targetFrameRate = *o.fps > 0 ? *o.fps : -1;
    if (o.vsync) time.vSyncCount = *o.vsync ? 1 : 0;
}

// The frame length of a run without a window: the target frame rate, else 60 per second.
float HeadlessFrameSeconds(Engine::Runtime& runtime) {
    const int target = runtime.GetTime().targetFrameRate;
    return target > 0 ? 1.0f / static_cast<float>(target) : 1.0f / 60.0f;
}

bool BoundReached(const Options& o, Engine::Runtime& runtime, long frames) {
    if (g_interrupted) return true;
    if (o.frames && frames >= *o.frames) return true;
    if (o.seconds && runtime.GetTime().time + 1e-6 >= *o.seconds) return true;
    return false;
}

int Play(Options o) {
    // Ctrl+C or a stop from outside ends the run cleanly, so progress is still written.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // A picture without a window needs a moment of play first.
    if (!o.screenshot.empty() && !o.frames && !o.seconds && o.script.empty()) o.frames = 60;
    ScriptRunner script;
    AddGameScriptCommands(script);
    AddCourseScriptCommands(script);
    const bool scripted = !o.script.empty();
    if (scripted) {
        std::string error;
        if (!script.Load(o.script, error)) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    // Pictures (a screenshot, or a scenario that takes them) render offscreen when there is
    // no window to draw into.
    const bool wantsPicture = !o.screenshot.empty() || script.Uses("screenshot");
    const bool offscreen = o.headless || !HasDisplay();
    if (!o.headless && !HasDisplay() && !wantsPicture && !scripted) {
        std::cerr << "No display found; run with --headless to play without a window.\n";
        return 1;
    }
    const Engine::RuntimeOptions runtimeOptions = MakeRuntimeOptions(o);
    if (!std::filesystem::is_directory(runtimeOptions.contentDir)) {
        std::cerr << "Content folder not found: " << runtimeOptions.contentDir.string()
                  << " (use --content DIR)\n";
        return 1;
    }

    Engine::Runtime runtime(runtimeOptions);
    if (o.log) runtime.GetLog().EchoTo(&std::cout);
    if (o.resetProgress) {
        runtime.Settings().DeleteAll();
        runtime.Settings().Flush();
    }
    RegisterGame(runtime);
    if (runtime.Failed()) return runtime.ExitCode();
    auto* mixer = Engine::Audio::Mixer::Of(runtime);
    if (mixer) {
        mixer->Listener().SetMuted(o.mute);
        mixer->KeepLog(script.Uses("sounds"));
    }
    ApplyPacing(o, runtime.GetTime());

    std::unique_ptr<Presentation> presentation;
    if ((!o.headless && !offscreen) || wantsPicture) {
        presentation = CreateWindowPresentation(offscreen);
        std::string error;
        if (!presentation) {
            std::cerr << "This build cannot open a window or render.\n";
            return 1;
        }
        if (!presentation->Open(runtime, o, error)) {
            std::cerr << error << "\n";
            return 1;
        }
    }

    if (runtime.Scenes().SceneCount() == 0) {
        std::cerr << "No scenes in the build list (content/Scenes/BuildList.json)\n";
        return 1;
    }
    runtime.Scenes().LoadNow(0);

    long frames = 0;
    const bool interactive = presentation && !offscreen;
    const bool bounded = o.frames || o.seconds;
    FrameStats stats(o.frameStats);
    while (!runtime.QuitRequested() && !BoundReached(o, runtime, frames)) {
        stats.BeginFrame();
        if (scripted) {
            script.BeforeFrame(runtime, presentation.get());
            if (script.ExitCode() != 0) break;
            if (script.Finished() && !bounded) break;
        }
        if (presentation && !presentation->PumpEvents()) break;
        const float dt = interactive ? presentation->PaceFrame() : HeadlessFrameSeconds(runtime);
        stats.BeginStep();
        runtime.Step(dt);
        stats.EndStep();
        if (mixer && !interactive) mixer->WaitForMix();
        if (presentation) presentation->Present();
        ++frames;
        stats.EndFrame();
    }
    if (o.frameStats) stats.Print(std::cout);

    int code = runtime.ExitCode();
    if (code == 0 && scripted) code = script.ExitCode();
    if (code == 0 && !o.screenshot.empty() && presentation) {
        std::string error;
        if (!presentation->SaveScreenshot(o.screenshot, error)) {
            std::cerr << error << "\n";
            code = 1;
        }
    }
    runtime.Shutdown();
    return code;
}

}  // namespace

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "scrapdash: " << parsed.error << "\n" << Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Usage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "scrapdash " << SCRAPDASH_VERSION << "\n";
        return 0;
    }
    return Play(parsed.options);
}

}  // namespace App
