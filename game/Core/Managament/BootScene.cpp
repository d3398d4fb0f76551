#include "Core/Managament/BootScene.h"

#include <charconv>
#include <string>

#include "Core/Managament/ContentCheck.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Core::Managament {

void BootScene::Describe(Engine::Fields& f) {
    f("_dontDestroyObjects", _dontDestroyObjects)("_levelId", _levelId);
}

void BootScene::OnCreate() {
    KeepNodes();
    // A broken or missing content file ends the run here, not in the middle of play.
    if (!ContentCheck::Run(GetRuntime())) return;
    Data* data = DataController(GetRuntime()).GetData();
    if (!data) return;
    auto& sceneController = data->SceneController();
    data->Load();
    ApplyLevelArgument(*data);
    // --workshop opens the first construction set's bench instead of a level.
    if (GetRuntime().Options().arguments.count("workshop")) {
        sceneController.Load(SceneController::WorkshopScene);
        return;
    }
    if (_levelId < 0) _levelId = data->LevelManager().Level;
    // A level number is its scene's build index; the boot scene itself is never reloaded.
    sceneController.Load(_levelId > 1 ? _levelId : 1);
}

void BootScene::KeepNodes() {
    for (auto& node : _dontDestroyObjects)
        if (node) GetRuntime().KeepAcrossLoads(node.Get());
}

void BootScene::ApplyLevelArgument(Data& data) {
    const auto& arguments = GetRuntime().Options().arguments;
    auto it = arguments.find("level");
    if (it == arguments.end()) return;
    const std::string& text = it->second;
    int level = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc() || end != text.data() + text.size()) {
        GetRuntime().GetLog().Warning("BootScene: ignoring level argument \"" + text + "\"");
        return;
    }
    _levelId = level;
    if (level >= 1) data.PlayLevel(level);
}

}  // namespace Core::Managament
