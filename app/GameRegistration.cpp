#include "app/GameRegistration.h"

#include "GameTypes.h"
#include "engine/Animation/AnimationRegistration.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Physics/PhysicsRegistration.h"
#include "engine/Render/RenderRegistration.h"
#include "engine/Input/Pointer.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/UIRegistration.h"

namespace App {

void RegisterGame(Engine::Runtime& runtime) {
    // The pointer comes first so every later system reads this frame's input.
    runtime.AddSystem(std::make_unique<Engine::Input::Pointer>());
    Engine::Render::RegisterTypes(runtime);
    Engine::UI::RegisterTypes(runtime);
    Engine::Physics::RegisterTypes(runtime);
    Engine::Animation::RegisterTypes(runtime);
    RegisterGameTypes(runtime);
    LoadBuildList(runtime);
}

void LoadBuildList(Engine::Runtime& runtime) {
    auto& assets = runtime.Assets();
    const auto file = assets.ContentDir() / "Scenes" / "BuildList.json";
    if (!std::filesystem::exists(file)) return;
    try {
        auto j = Engine::AssetLoader::ReadJsonFile(file, "Scenes/BuildList.json");
        if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
            throw Engine::ContentError("Scenes/BuildList.json", "scenes", "expected an array of scene paths");
        std::vector<std::string> scenes;
        for (auto& s : j["scenes"]) {
            if (!s.is_string())
                throw Engine::ContentError("Scenes/BuildList.json", "scenes", "expected scene paths");
            scenes.push_back(s.get<std::string>());
        }
        runtime.Scenes().SetBuildList(std::move(scenes));
    } catch (const Engine::ContentError& e) {
        runtime.Fail(e.what());
    }
}

}  // namespace App
