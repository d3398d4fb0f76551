#include "Core/Managament/ContentCheck.h"

#include <filesystem>
#include <system_error>

#include "Core/Managament/Data.h"
#include "Details/DetailData.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/ContentError.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneManager.h"

namespace Core::Managament {

namespace {

// A level's scene is read and built when it loads, where a broken one says so on screen;
// here only its file is looked for, so a boot costs the same with three levels or thirty.
void CheckSceneFile(Engine::Runtime& runtime, const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(runtime.Assets().Resolve(path, ".json"), error))
        throw Engine::ContentError(path, "", "no scene file");
}

}  // namespace

bool ContentCheck::Run(Engine::Runtime& runtime) {
    try {
        if (!dynamic_cast<Data*>(runtime.Assets().LoadAny("Data/Database")))
            throw Engine::ContentError("Data/Database", "", "no Data asset");
        // Each entry loads its part template, and a template is trial-built when loaded;
        // the templates code makes (a part's icon, say) are loaded here too.
        for (const char* folder : {"Details", "Templates"})
            for (const std::string& path : runtime.Assets().ListFolder(folder))
                runtime.Assets().LoadAny(path);
        // The boot scene is already being built; the levels are built as they load.
        const auto& scenes = runtime.Scenes().BuildList();
        for (size_t i = 1; i < scenes.size(); ++i) CheckSceneFile(runtime, scenes[i]);
    } catch (const Engine::ContentError& e) {
        runtime.Fail(e.what());
        return false;
    }
    return true;
}

}  // namespace Core::Managament
