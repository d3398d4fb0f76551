#include "app/Solver/HeadlessTrial.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "New/Player/Player.h"
#include "app/CourseScriptCommands.h"
#include "app/FrameDriver.h"
#include "app/GameRegistration.h"
#include "app/GameScriptCommands.h"
#include "app/Levels/LevelSlot.h"
#include "app/ScriptRunner.h"
#include "app/Solver/WeakestState.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace App::Solver {

namespace {

// Longer than any course at the slowest car: a trial that has not ended by then never will.
constexpr long kMostFrames = 30L * 60 * 30;

// A folder of its own for the trial's saved progress, removed when the trial ends.
class TrialFolder {
public:
    explicit TrialFolder(int level) {
        static std::atomic<int> count{0};
        // Process id, level and a running number keep trials apart, for example
        // scrapdash-solve-4711-3-0 and then scrapdash-solve-4711-3-1.
        _path = std::filesystem::temp_directory_path() /
                ("scrapdash-solve-" + std::to_string(getpid()) + "-" + std::to_string(level) + "-" +
                 std::to_string(count++));
        // Process ids come round again, so a folder of the same name may be left over; old
        // progress in it would change the trial.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TrialFolder() {
        // The error code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace

TrialResult HeadlessTrial::Play(int level, const std::string& scenario) const {
    return Play(level, scenario, WeakestState::SettingsJson(level));
}

TrialResult HeadlessTrial::Play(int level, const std::string& scenario,
                                const std::string& settings) const {
    TrialResult result;
    TrialFolder folder(level);
    {
        std::ofstream file(folder.Path() / "settings.json");
        file << settings;
    }
    Engine::RuntimeOptions options;
    options.contentDir = _contentDir;
    options.dataDir = folder.Path();
    options.seed = 1;  // what loads after the last level is drawn from it
    Engine::Runtime runtime(options);
    RegisterGame(runtime);
    if (runtime.Failed()) {
        result.problem = "the game did not start";
        return result;
    }
    ScriptRunner script;
    AddGameScriptCommands(script);
    AddCourseScriptCommands(script);
    std::ostringstream out, err;
    script.SetStreams(out, err);
    std::string error;
    if (!script.LoadText(scenario, "level-" + std::to_string(level) + ".txt", error)) {
        result.problem = error;
        return result;
    }
    if (_own) Levels::LevelSlot::Put(runtime, *_own);
    runtime.Scenes().LoadNow(0);
    // The game's own loop: fixed frames, the script's commands before each.
    FrameDriver driver(runtime, nullptr, nullptr);
    driver.SetScript(&script);
    driver.SetBounds(kMostFrames, std::nullopt);
    Core::Managament::Data* data = nullptr;
    bool crossed = false;
    // The drive measured up to the finish (NEXT then loads a scene with a new car).
    double startedAt = -1.0, endedAt = 0.0;  // game time of the car's first move and its last
    float furthest = 0.0f;
    while (driver.Tick()) {
        if (!data) data = Core::Managament::DataController(runtime).GetData();
        if (data && !crossed && data->LevelManager().IsWin) {
            crossed = true;
            result.playSeconds = runtime.GetTime().time;
        }
        if (auto* player = data ? data->LevelManager().Player.Value().Get() : nullptr)
            if (player->carTransform) {
                const float z = player->carTransform->Position().z;
                if (z > 0.5f && startedAt < 0) startedAt = runtime.GetTime().time;
                if (!crossed && z > furthest + 0.01f) {
                    endedAt = runtime.GetTime().time;
                    furthest = z;
                }
                result.carZ = z;
            }
    }
    if (startedAt >= 0 && endedAt > startedAt)
        result.driveSpeed = static_cast<float>(furthest / (endedAt - startedAt));
    result.saved = runtime.Settings().ToJson();
    result.problem = err.str();
    while (!result.problem.empty() && result.problem.back() == '\n') result.problem.pop_back();
    result.won = crossed && script.ExitCode() == 0 && script.Finished() &&
                 runtime.Settings().GetInt("Level", 0) == level + 1;
    runtime.Shutdown();
    return result;
}

}  // namespace App::Solver
