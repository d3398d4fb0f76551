#include "Core/Managament/ContentCheck.h"

#include "Core/Managament/Data.h"
#include "Details/DetailData.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneBuilder.h"

namespace Core::Managament {

namespace {

// An instance that only places a template (no overrides, no children of its own) is as sound
// as the template, which is trial-built when it loads: the check loads the template and puts a
// plain node in its place, so what every level holds (the screens, the road's stripes) is built
// once for the whole build list, not once per level.
Engine::Json WithoutPlainInstances(Engine::Runtime& runtime, const Engine::Json& nodes) {
    if (!nodes.is_array()) return nodes;
    Engine::Json out = Engine::Json::array();
    for (const Engine::Json& n : nodes) {
        const bool plain = n.is_object() && n.contains("template") && n["template"].is_string() &&
                           !n.contains("overrides") && !n.contains("children");
        if (plain && dynamic_cast<Engine::NodeTemplate*>(
                         runtime.Assets().LoadAny(n["template"].get<std::string>()))) {
            Engine::Json placed = Engine::Json::object();
            for (const char* key : {"name", "position", "rotation", "scale", "active", "layer"})
                if (n.contains(key)) placed[key] = n[key];
            out.push_back(std::move(placed));
            continue;
        }
        if (!n.is_object()) {
            out.push_back(n);
            continue;
        }
        // Copied key by key: the children are copied once, by the call below.
        Engine::Json copy = Engine::Json::object();
        for (auto it = n.begin(); it != n.end(); ++it)
            copy[it.key()] = it.key() == "children" ? WithoutPlainInstances(runtime, it.value()) : it.value();
        out.push_back(std::move(copy));
    }
    return out;
}

void Build(Engine::Runtime& runtime, const Engine::SceneAsset& scene, const Engine::Json& nodes) {
    Engine::SceneBuilder builder(runtime, scene.Path() + ".json", false);
    auto trial = builder.BuildList(nodes);
    builder.Finish();
}

void CheckScene(Engine::Runtime& runtime, const std::string& path) {
    auto* scene = dynamic_cast<Engine::SceneAsset*>(runtime.Assets().LoadAny(path));
    if (!scene) throw Engine::ContentError(path, "", "no scene file");
    try {
        Build(runtime, *scene, WithoutPlainInstances(runtime, scene->NodesJson()));
    } catch (const Engine::ContentError&) {
        // A reference into a placed template, say: the whole scene says what is wrong, if
        // anything is.
        Build(runtime, *scene, scene->NodesJson());
    }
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
