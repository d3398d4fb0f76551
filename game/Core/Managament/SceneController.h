#pragma once
#include <string>

namespace Engine {
class Runtime;
}

namespace Core::Managament {

// Scene switching by build index: 0 is the boot scene, 1 and up the levels. Every load
// happens at the end of the current frame.
class SceneController {
public:
    // The first construction set's bench; not one of the levels.
    static constexpr const char* WorkshopScene = "Scenes/Workshop";

    // The runtime whose scenes it switches; set once by Data.
    void Bind(Engine::Runtime& runtime) { _runtime = &runtime; }

    // The scene `index`, or a random level when there is no such scene.
    void Load(int index);
    // A scene outside the level sequence, by asset path (the workshop).
    void Load(const std::string& path);
    // The scene after the active one; after the last, a random level.
    void Next();
    // The active scene again.
    void Retry();
    // A random level from 1 to count - 2: neither the boot scene nor the last level.
    void LoadRandom();

private:
    int RandomLevel();

    // The scene loaded by path, for Retry: it has no build index.
    std::string _path;

    Engine::Runtime* _runtime = nullptr;
};

}  // namespace Core::Managament
