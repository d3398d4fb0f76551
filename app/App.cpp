#include "app/App.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/CommandLine.h"
#include "app/ContentHash.h"
#include "app/CourseScriptCommands.h"
#include "app/DemoScriptCommands.h"
#include "app/FrameClock.h"
#include "app/FrameDriver.h"
#include "app/FrameStats.h"
#include "app/GameRegistration.h"
#include "app/GameScriptCommands.h"
#include "app/Hash64.h"
#include "app/Levels/LevelCommands.h"
#include "app/Levels/LevelSlot.h"
#include "app/PageQueries.h"
#include "app/Presentation.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ScriptRunner.h"
#include "app/Solver/CampaignSolver.h"
#include "app/Solver/WeakestState.h"
#include "app/TemporaryFolder.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/AtomicFile.h"
#include "engine/Core/Runtime.h"
#include "engine/Platform/MainLoop.h"
#include "engine/Platform/PageBridge.h"
#include "engine/Storage/SettingsStore.h"
#include "engine/UI/Fonts.h"

namespace App {

namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) {
    g_interrupted = true;
}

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

// Found from the executable's own folder, so an installed tree can be moved as a whole:
// content/ beside it or one up, then share/scrapdash/ of the prefix it is installed in
// (bin/scrapdash) or share/games/scrapdash/ (games/scrapdash, Debian's games layout), else the
// fallback the build names.
std::filesystem::path DefaultContentDir() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path exe(base);
        SDL_free(base);
        for (auto candidate :
             {exe / "content", exe / ".." / "content", exe / ".." / "share" / "scrapdash",
              exe / ".." / "share" / "games" / "scrapdash"})
            if (std::filesystem::is_regular_file(candidate / "Scenes" / "BuildList.json"))
                return candidate.lexically_normal();
    }
    return SCRAPDASH_DEFAULT_CONTENT;
}

// The system's preferred languages, best first ("de_DE,en"); in a browser, navigator's.
std::string SystemLanguages() {
    std::string out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language; ++l)
            out += (out.empty() ? "" : ",") + std::string(l->language);
        SDL_free(locales);
    }
    return out;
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
    if (!o.lang.empty()) r.arguments["lang"] = o.lang;
    r.arguments["systemLanguages"] = SystemLanguages();
    // A window plays on the system's device; a run without one never needs a sound card
    // (SDL_AUDIODRIVER, "disk" say, still picks another).
    r.audioDriver = o.headless || !HasDisplay() ? "dummy" : "default";
    return r;
}

// --vsync starts the run with that setting; the window keeps to it (and to --fps, which caps
// only how often a frame is drawn) even if the game changes its own. Neither touches the
// length of a game frame.
// The wall clock of an offscreen run drawn at a rate: moved by the loop, one draw's worth of
// game time a pass, so the pictures are those a display of that rate would show.
class GameTimeClock : public FrameClock {
public:
    double Seconds() override { return now; }
    double now = 0.0;
};

void ApplyPacing(const Options& o, Engine::Time& time) {
    if (o.vsync) time.vSyncCount = *o.vsync ? 1 : 0;
}

// Reads the replay and checks that this game and this content can play it; the line to print
// otherwise. Its start (level, workshop, seed) becomes the run's.
bool OpenReplay(Options& o, Replay& replay, std::string& line) {
    std::string error;
    if (!ReplayFile::Read(o.replay, replay, error)) {
        line = "Replay: " + error;
        return false;
    }
    if (replay.game != SCRAPDASH_VERSION) {
        line = "Replay: " + o.replay + " was recorded by game version " + replay.game +
               "; this is version " SCRAPDASH_VERSION;
        return false;
    }
    o.level = replay.level;
    o.workshop = replay.workshop;
    o.seed = replay.seed;
    return true;
}

bool SameContent(const Options& o, const Replay& replay, const std::filesystem::path& content,
                 std::string& line) {
    uint64_t hash = 0;
    std::string problem;
    if (!ContentHash::Of(content, hash, problem)) {
        line = "Replay: " + problem;
        return false;
    }
    if (hash != replay.content) {
        line = "Replay: " + o.replay + " was recorded with other content (content " +
               Hash64::Hex(replay.content) + ", here " + Hash64::Hex(hash) + ")";
        return false;
    }
    return true;
}

// The header of a recording that starts now.
bool RecordingHeader(const Options& o, Engine::Runtime& runtime, Replay& header,
                     std::string& problem) {
    if (!ContentHash::Of(runtime.Options().contentDir, header.content, problem)) return false;
    header.game = SCRAPDASH_VERSION;
    header.seed = runtime.Seed();
    header.progress = Engine::Json::parse(runtime.Settings().ToJson(), nullptr, false);
    if (!header.progress.is_object()) header.progress = Engine::Json::object();
    header.screenWidth = runtime.GetScreen().width;
    header.screenHeight = runtime.GetScreen().height;
    header.level = o.level;
    header.workshop = o.workshop;
    return true;
}

// A replay starts from the progress it recorded, in a folder of its own unless --data-dir
// names one.
bool StartFromRecordedProgress(Engine::Runtime& runtime, const Options& o, const Replay& replay,
                               std::string& line) {
    std::vector<std::string> bad;
    runtime.Settings().DeleteAll();
    if (!runtime.Settings().FromJson(replay.progress.dump(), &bad) || !bad.empty()) {
        line = "Replay: " + o.replay + " \"progress\" is not saved progress" +
               (bad.empty() ? "" : " (" + bad.front() + ")");
        return false;
    }
    runtime.Settings().Flush();
    return true;
}

int Play(Options o, const Levels::LevelBuilder::Built* own = nullptr) {
    // Ctrl+C or a stop from outside ends the run cleanly, so progress is still written.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // A picture without a window needs a moment of play first.
    if (!o.screenshot.empty() && !o.frames && !o.seconds && o.script.empty() && o.replay.empty())
        o.frames = 60;
    ScriptRunner script;
    AddGameScriptCommands(script);
    AddCourseScriptCommands(script);
    AddDemoScriptCommands(script);
    const bool replaying = !o.replay.empty();
    Replay replay;
    if (replaying) {
        std::string line;
        if (!OpenReplay(o, replay, line)) {
            std::cout << line << "\n";
            return 2;
        }
    }
    const bool scripted = !o.script.empty();
    if (scripted) {
        std::string error;
        if (!script.Load(o.script, error)) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    // A recording holds what the player gave (the pointer, app events); a scenario's game
    // commands change the game behind its back, and its replay could only diverge.
    if (scripted && !o.record.empty())
        for (const char* command : {"publish", "grid-body", "grid-add", "coins", "tray-add",
                                    "next-level", "workshop", "hit"})
            if (script.Uses(command)) {
                std::cerr << "--record: " << o.script << " uses \"" << command
                          << "\", which a replay cannot give back (it holds the pointer and app "
                             "events only)\n";
                return 2;
            }

    // Pictures (a screenshot, or a scenario that takes them) render offscreen when there is
    // no window to draw into.
    const bool wantsPicture = !o.screenshot.empty() || script.Uses("screenshot") || o.every;
    const bool offscreen = o.headless || !HasDisplay();
    if (!o.headless && !HasDisplay() && !wantsPicture && !scripted && !replaying) {
        std::cerr << "No display found; run with --headless to play without a window.\n";
        return 1;
    }
    Engine::RuntimeOptions runtimeOptions = MakeRuntimeOptions(o);
    if (!std::filesystem::is_directory(runtimeOptions.contentDir)) {
        std::cerr << "Content folder not found: " << runtimeOptions.contentDir.string()
                  << " (use --content DIR)\n";
        return 1;
    }
    TemporaryFolder replayData;  // outlives the runtime, which writes progress as it goes
    TemporaryFolder ownData;     // a player's level never touches the campaign's progress
    if (own) {
        std::string cause;
        if (!ownData.Make() ||
            !Engine::AtomicFile::Write(
                ownData.Path() / "settings.json",
                Solver::WeakestState::SettingsJson(Levels::LevelSlot::kLevel), cause)) {
            std::cerr << "Play level: no temporary folder can be made for its progress\n";
            return 1;
        }
        runtimeOptions.dataDir = ownData.Path();
    }
    if (replaying) {
        std::string line;
        if (!SameContent(o, replay, runtimeOptions.contentDir, line)) {
            std::cout << line << "\n";
            return 2;
        }
        if (o.dataDir.empty()) {
            if (!replayData.Make()) {
                std::cerr << "Replay: no temporary folder can be made for its saved progress\n";
                return 1;
            }
            runtimeOptions.dataDir = replayData.Path();
        }
    }

    Engine::Runtime runtime(runtimeOptions);
    if (o.log) runtime.GetLog().EchoTo(&std::cout);
    runtime.GetLog().Info("Content from " + runtimeOptions.contentDir.string());
    runtime.GetLog().Info("Seed: " + std::to_string(runtime.Seed()) +
                          (o.seed ? ""
                                  : " (from the device; --seed " + std::to_string(runtime.Seed()) +
                                        " plays it again)"));
    if (o.resetProgress) {
        runtime.Settings().DeleteAll();
        runtime.Settings().Flush();
    }
    if (replaying) {
        std::string line;
        if (!StartFromRecordedProgress(runtime, o, replay, line)) {
            std::cout << line << "\n";
            return 2;
        }
    }
    RegisterGame(runtime);
    if (runtime.Failed()) return runtime.ExitCode();
    if (own) Levels::LevelSlot::Put(runtime, *own);
    auto* mixer = Engine::Audio::Mixer::Of(runtime);
    if (mixer) {
        mixer->Listener().SetMuted(o.mute);
        mixer->KeepLog(script.Uses("sounds"));
        // Without a window nothing paces the frames but the mix itself (the disk driver).
        mixer->KeepToGameClock(offscreen);
    }
    ApplyPacing(o, runtime.GetTime());

    std::unique_ptr<Presentation> presentation;
    // A replay without --headless is drawn: in the window, or offscreen without a display.
    if ((!o.headless && !offscreen) || wantsPicture || (replaying && !o.headless)) {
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
        // A screen without words is no game: the player is told, in a box of the system's.
        auto* fonts = Engine::UI::Fonts::Of(runtime);
        if (fonts && !fonts->Check(error)) {
            std::cerr << error << "\n";
            if (!offscreen)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Scrap Dash", error.c_str(),
                                         nullptr);
            return 1;
        }
    }

    if (!presentation && o.screenWidth) {
        runtime.GetScreen().width = *o.screenWidth;
        runtime.GetScreen().height = *o.screenHeight;
    }

    if (runtime.Scenes().SceneCount() == 0) {
        std::cerr << "No scenes in the build list (content/Scenes/BuildList.json)\n";
        return 1;
    }
    // Both listen to the game's messages from the boot scene's first on.
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    if (!o.record.empty()) {
        Replay header;
        std::string problem;
        if (!RecordingHeader(o, runtime, header, problem)) {
            std::cerr << "Record: " << problem << "\n";
            return 1;
        }
        recorder = std::make_unique<ReplayRecorder>(runtime, std::move(header));
    }
    if (replaying) player = std::make_unique<ReplayPlayer>(runtime, replay);
    // A browser tab has no window for QUIT to close.
    runtime.SetCanQuit(std::string(SDL_GetPlatform()) != "Emscripten");
    runtime.Scenes().LoadNow(0);

    // The web page's test reads the game's state through this; elsewhere it does nothing.
    Engine::Platform::PageBridge page(
        [&runtime](const std::string& question) { return AnswerPage(runtime, question); });
    const bool interactive = presentation && !offscreen;
    FrameStats stats(o.frameStats);
    // Offscreen at a draw rate, a clock of game time stands in for the display's refresh.
    GameTimeClock paced;
    const bool pacedOffscreen = !interactive && presentation && o.drawRate;
    FrameDriver driver(runtime, presentation.get(),
                       interactive ? presentation->Clock() : (pacedOffscreen ? &paced : nullptr));
    driver.SetBounds(o.frames, o.seconds);
    driver.SetInterrupted([] { return g_interrupted.load(); });
    driver.SetStats(&stats);
    if (scripted) driver.SetScript(&script);
    if (recorder) driver.SetWatcher(recorder.get());
    if (player) driver.SetWatcher(player.get());
    // On the web this never returns: the browser calls each pass until the page closes.
    long pictured = 0;  // the last frame (or pass) --every wrote
    long passes = 0;
    std::string pictureError;
    Engine::Platform::MainLoop::Run([&] {
        stats.BeginFrame();
        if (pacedOffscreen) paced.now += 1.0 / *o.drawRate;
        ++passes;
        bool goesOn = driver.Tick();
        // A failure shown on screen (a level that cannot load) waits for the player in a
        // window; with no one to see it and no script to look, the run ends on it.
        if (!interactive && !scripted && runtime.ExitCode() != 0) goesOn = false;
        // A window may run several fixed frames a pass: the latest drawn stands for them.
        const long counted = pacedOffscreen ? passes : driver.Frames();
        if (o.every && presentation && pictureError.empty() &&
            counted / *o.every > pictured / *o.every) {
            pictured = counted;
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06ld.png", pictured);
            if (!presentation->SaveScreenshot(std::filesystem::path(o.screenshots) / name,
                                              pictureError))
                goesOn = false;
        }
        if (goesOn && interactive) presentation->WaitForNextFrame();
        stats.EndFrame();
        return goesOn;
    });
    if (o.frameStats) stats.Print(std::cout);

    int code = runtime.ExitCode();
    if (!pictureError.empty()) {
        std::cerr << pictureError << "\n";
        if (code == 0) code = 1;
    }
    if (code == 0 && scripted) code = script.ExitCode();
    if (recorder) {
        std::string error;
        if (!recorder->Finish(driver.Frames(), o.record, error)) {
            std::cerr << "Record: " << error << "\n";
            if (code == 0) code = 1;
        }
    }
    if (player) {
        std::string line;
        const int replayCode = player->Finish(driver.Frames(), line);
        std::cout << line << "\n";
        if (code == 0) code = replayCode;
    }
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

// The campaign played by the solver's plans from a new game, in a folder of its
// own: the player's saved progress is never touched. With --demo-level, that level alone from
// its own weakest state, ending on its win screen.
int Demo(Options o) {
    const std::filesystem::path content =
        o.contentDir.empty() ? DefaultContentDir() : std::filesystem::path(o.contentDir);
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("scrapdash-demo-" + std::to_string(getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "data");
    std::ostringstream quiet;
    const int first = o.demoLevel.value_or(1);
    if (Solver::CampaignSolver(content, work / "plans", quiet, std::cerr)
            .Run(o.demoLevel.value_or(0)) != 0) {
        std::cerr << (o.demoLevel ? "The demo needs level " + std::to_string(first) +
                                        " winnable; scrapdash --solve " + std::to_string(first) +
                                        " says why it is not.\n"
                                  : std::string("The demo needs every level winnable; scrapdash "
                                                "--solve all says which is not.\n"));
        std::filesystem::remove_all(work);
        return 1;
    }
    const std::string level = "level-" + std::to_string(first);
    // The whole campaign from a new game; one level from its own weakest state.
    std::filesystem::copy_file(
        work / "plans" / (o.demoLevel ? level + ".settings.json" : level + ".arriving.json"),
        work / "data" / "settings.json");
    std::ifstream campaign(work / "plans" /
                           (o.demoLevel ? level + ".txt" : std::string("campaign.txt")));
    std::ofstream script(work / "demo.txt");
    script << "finger\n";
    const std::string phase = "# level ";
    const std::string finish = phase + std::to_string(first) + " finish";
    bool finished = false;
    for (std::string line; std::getline(campaign, line);) {
        // One level ends on its win screen once the skin popup is closed (a tap that fails
        // the run when the level was not won): NEXT would load the one after.
        if (o.demoLevel && finished && line.rfind("tap Canvas/Win/ScorePopup/", 0) == 0) break;
        finished = finished || line == finish;
        // "# level 7 built" becomes a picture of that moment, when pictures are asked for.
        if (!o.screenshots.empty() && line.rfind(phase, 0) == 0) {
            std::string rest = line.substr(phase.size());
            std::replace(rest.begin(), rest.end(), ' ', '-');
            line = "screenshot \"" +
                   (std::filesystem::path(o.screenshots) / ("level-" + rest + ".png")).string() +
                   "\"";
        }
        script << line << "\n";
    }
    script.close();
    if (!o.screenshots.empty()) std::filesystem::create_directories(o.screenshots);
    o.script = (work / "demo.txt").string();
    o.dataDir = (work / "data").string();
    o.contentDir = content.string();
    const int code = Play(o);
    std::filesystem::remove_all(work);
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
    const Options& o = parsed.options;
    if (o.solve) {
        const std::filesystem::path content =
            o.contentDir.empty() ? DefaultContentDir() : std::filesystem::path(o.contentDir);
        return Solver::CampaignSolver(content, o.planOut, std::cout, std::cerr, o.jobs)
            .Run(*o.solve);
    }
    if (o.demo) return Demo(o);
    if (!o.makeLevels.empty() || !o.verifyLevel.empty() || !o.levelCode.empty() ||
        !o.daily.empty() || !o.playLevel.empty()) {
        const std::filesystem::path content =
            o.contentDir.empty() ? DefaultContentDir() : std::filesystem::path(o.contentDir);
        Levels::LevelCommands commands(content, std::cout, std::cerr);
        if (!commands.Ready()) return 2;
        if (!o.makeLevels.empty()) return commands.MakeLevels(o.makeLevels);
        if (!o.verifyLevel.empty()) return commands.Verify(o.verifyLevel, o.planOut);
        if (!o.levelCode.empty()) return commands.Code(o.levelCode);
        if (!o.daily.empty() && o.printLevel) return commands.PrintDaily(o.daily);
        Levels::LevelBuilder::Built built;
        const int code = commands.Prepare(o.playLevel.empty() ? "" : o.playLevel, o.daily, built);
        return code ? code : Play(o, &built);
    }
    return Play(parsed.options);
}

}  // namespace App
