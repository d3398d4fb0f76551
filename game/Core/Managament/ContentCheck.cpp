#include "Core/Managament/ContentCheck.h"

#include "Core/Managament/Data.h"
#include "Details/DetailData.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneBuilder.h"

namespace Core::Managament {

namespace {

void CheckScene(Engine::Runtime& runtime, const std::string& path) {
    auto* scene = dynamic_cast<Engine::SceneAsset*>(runtime.Assets().LoadAny(path));
    if (!scene) throw Engine::ContentError(path, "", "no scene file");
    Engine::SceneBuilder builder(runtime, scene->Path() + ".json", false);
    auto trial = builder.BuildList(scene->NodesJson());
    builder.Finish();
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
        // The boot scene is already being built; the levels are not.
        const auto& scenes = runtime.Scenes().BuildList();
        for (size_t i = 1; i < scenes.size(); ++i) CheckScene(runtime, scenes[i]);
    } catch (const Engine::ContentError& e) {
        runtime.Fail(e.what());
        return false;
    }
    return true;
}

}  // namespace Core::Managament
