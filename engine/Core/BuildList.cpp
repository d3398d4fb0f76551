/*
 * Turns the content folder's scene list into a checked vector of paths and hands it to the scene
 * manager. Problems found while reading travel as ContentError up to the load step, which turns
 * them into a runtime failure.
 */
#include "engine/Core/BuildList.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Core/AssetLoader.h"
#include "engine/Core/ContentError.h"
#include "engine/Core/Runtime.h"

namespace Engine {

std::vector<std::string> BuildList::Read(const AssetLoader& assets) {
    const auto file = assets.ContentDir() / kPath;
    if (!std::filesystem::exists(file)) return {};
    const Json j = AssetLoader::ReadJsonFile(file, kPath);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw ContentError(kPath, "scenes", "expected an array of scene paths");
    // The limit itself passes: 1024 scenes load, 1025 do not.
    if (j["scenes"].size() > kMaxScenes)
        throw ContentError(kPath, "scenes", "more than " + std::to_string(kMaxScenes) + " scenes");
    std::vector<std::string> scenes;
    for (const auto& s : j["scenes"]) {
        if (!s.is_string()) throw ContentError(kPath, "scenes", "expected scene paths");
        scenes.push_back(s.get<std::string>());
    }
    return scenes;
}

void BuildList::Load(Runtime& runtime) {
    try {
        // Read finishes before SetBuildList is called, so a throw cannot leave a half-filled list.
        runtime.Scenes().SetBuildList(Read(runtime.Assets()));
    } catch (const ContentError& e) {
        runtime.Fail(e.what());
    }
}

}  // namespace Engine
