#include "app/App.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>

#include "app/CommandLine.h"
#include "app/FrameDriver.h"
#include "app/FrameStats.h"
#include "app/GameRegistration.h"
#include "app/PageQueries.h"
#include "app/CourseScriptCommands.h"
#include "app/GameScriptCommands.h"
#include "app/Presentation.h"
#include "app/ScriptRunner.h"
#include "engine/Core/Runtime.h"
#include "engine/Platform/MainLoop.h"
#include "engine/Platform/PageBridge.h"
#include "engine/Storage/SettingsStore.h"

namespace App {

namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

bool HasDisplay() {
    // In a browser the page's canvas is the display.
    if (std::string(SDL_GetPlatform()) == "Emscripten") return true;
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

// A seed for a run that did not ask for one: 64 bits from the device.
uint64_t DeviceSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

Engine::RuntimeOptions MakeRuntimeOptions(const Options& o) {
    Engine::RuntimeOptions r;
    r.contentDir = o.contentDir.empty() ? DefaultContentDir() : std::filesystem::path(o.contentDir);
    r.dataDir = o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
    r.seed = o.seed ? *o.seed : DeviceSeed();
    if (o.level) r.arguments["level"] = std::to_string(*o.level);
    if (o.workshop) r.arguments["workshop"] = "1";
    return r;
}

// --vsync starts the run with that setting; the window keeps to it (and to --fps, which caps
// only how often a frame is drawn) even if the game changes its own. Neither touches the
// length of a game frame.
void ApplyPacing(const Options& o, Engine::Time& time) {
    if (o.vsync) time.vSyncCount = *o.vsync ? 1 : 0;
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
    runtime.GetLog().Info("Seed: " + std::to_string(runtime.Seed()) +
                          (o.seed ? "" : " (from the device; --seed " +
                                             std::to_string(runtime.Seed()) + " plays it again)"));
    if (o.resetProgress) {
        runtime.Settings().DeleteAll();
        runtime.Settings().Flush();
    }
    RegisterGame(runtime);
    if (runtime.Failed()) return runtime.ExitCode();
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

    // The web page's test reads the game's state through this; elsewhere it does nothing.
    Engine::Platform::PageBridge page(
        [&runtime](const std::string& question) { return AnswerPage(runtime, question); });
    const bool interactive = presentation && !offscreen;
    FrameStats stats(o.frameStats);
    FrameDriver driver(runtime, presentation.get(),
                       interactive ? presentation->Clock() : nullptr);
    driver.SetBounds(o.frames, o.seconds);
    driver.SetInterrupted([] { return g_interrupted.load(); });
    driver.SetStats(&stats);
    if (scripted) driver.SetScript(&script);
    // On the web this never returns: the browser calls each pass until the page closes.
    Engine::Platform::MainLoop::Run([&] {
        stats.BeginFrame();
        const bool goesOn = driver.Tick();
        if (goesOn && interactive) presentation->WaitForNextFrame();
        stats.EndFrame();
        return goesOn;
    });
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
