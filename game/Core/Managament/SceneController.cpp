#include "Core/Managament/SceneController.h"

#include "engine/Core/Runtime.h"

namespace Core::Managament {

void SceneController::Load(int index) {
    if (!_runtime) return;
    const int count = _runtime->Scenes().SceneCount();
    if (index >= 0 && index <= count - 1)
        _runtime->Scenes().LoadScene(index);
    else
        LoadRandom();
}

void SceneController::Load(const std::string& path) {
    if (!_runtime) return;
    _path = path;
    _runtime->Scenes().LoadScene(path);
}

void SceneController::Next() {
    if (!_runtime) return;
    auto& scenes = _runtime->Scenes();
    const int count = scenes.SceneCount();
    const int current = scenes.ActiveBuildIndex();
    // Drawn every time, used or not, so the random sequence does not depend on the level.
    const int random = RandomLevel();
    scenes.LoadScene(current + 1 <= count - 1 ? current + 1 : random);
}

void SceneController::Retry() {
    if (!_runtime) return;
    const int index = _runtime->Scenes().ActiveBuildIndex();
    if (index < 0 && !_path.empty())
        _runtime->Scenes().LoadScene(_path);
    else
        _runtime->Scenes().LoadScene(index);
}

void SceneController::LoadRandom() {
    if (!_runtime) return;
    _runtime->Scenes().LoadScene(RandomLevel());
}

int SceneController::RandomLevel() {
    // Half-open: the last scene is never drawn; a single level gives 1.
    return _runtime->GetRandom().Range(1, _runtime->Scenes().SceneCount() - 1);
}

}  // namespace Core::Managament
