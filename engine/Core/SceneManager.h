#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/Reactive/Subject.h"

namespace Engine {

class Runtime;

// The build list of scenes and the active one. Loads requested during a frame happen at its
// end: the old scene is unloaded (its event first), the new one created, then its
// scene-loaded event; its start steps run at the next frame.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);

    void SetBuildList(std::vector<std::string> scenePaths) { _buildList = std::move(scenePaths); }
    const std::vector<std::string>& BuildList() const { return _buildList; }
    int SceneCount() const { return static_cast<int>(_buildList.size()); }

    // Requests a load at the end of the frame (the last request wins).
    void LoadScene(int buildIndex);
    bool HasPendingLoad() const { return _pending.has_value(); }
    // Loads at once; used to boot and by tests. Returns false when the scene failed to build.
    bool LoadNow(int buildIndex);
    // A scene outside the build list, by asset path ("Scenes/Workshop"); its build index is -1.
    void LoadScene(const std::string& path);
    bool LoadNow(const std::string& path);

    Scene& ActiveScene();
    int ActiveBuildIndex() const { return _active ? _active->BuildIndex() : -1; }
    Scene& KeptScene() { return *_kept; }
    // Moves the node's root into the kept scene, which survives every load.
    void KeepAcrossLoads(Node* node);
    // Node by path from a root of the active or the kept scene.
    Node* Find(const std::string& path) const;

    Reactive::Observable<Scene*> SceneLoaded() const { return _loaded.AsObservable(); }
    Reactive::Observable<Scene*> SceneUnloaded() const { return _unloaded.AsObservable(); }
    // A scene that failed to build, as its one line naming the file and the field. While
    // someone listens (a screen that shows it), the run goes on with the old scene and only
    // its exit code says it failed; with no one, the run ends as on any content error.
    Reactive::Observable<std::string> LoadFailed() const { return _loadFailed.AsObservable(); }

    void ProcessPendingLoad();
    void UnloadAll();

private:
    void DestroyRoots(Scene& scene);
    bool Load(const std::string& path, int buildIndex);

    struct Request {
        int buildIndex = -1;
        std::string path;  // set for a scene outside the build list
    };

    Runtime& _runtime;
    std::vector<std::string> _buildList;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _kept;
    std::optional<Request> _pending;
    bool _loadedAny = false;
    Reactive::Subject<Scene*> _loaded;
    Reactive::Subject<Scene*> _unloaded;
    Reactive::Subject<std::string> _loadFailed;
};

}  // namespace Engine
