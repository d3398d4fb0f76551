#include "engine/Core/SceneManager.h"

#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneBuilder.h"

namespace Engine {

SceneManager::SceneManager(Runtime& runtime)
    : _runtime(runtime),
      _active(std::make_unique<Scene>("Untitled", -1)),
      _kept(std::make_unique<Scene>("Kept", -1)) {}

void SceneManager::LoadScene(int buildIndex) {
    _pending = Request{buildIndex, {}};
}

void SceneManager::LoadScene(const std::string& path) {
    _pending = Request{-1, path};
}

Scene& SceneManager::ActiveScene() {
    return *_active;
}

void SceneManager::ProcessPendingLoad() {
    if (!_pending) return;
    const Request request = *_pending;
    _pending.reset();
    if (request.path.empty())
        LoadNow(request.buildIndex);
    else
        LoadNow(request.path);
}

bool SceneManager::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        _runtime.Fail("No scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return Load(_buildList[buildIndex], buildIndex);
}

bool SceneManager::LoadNow(const std::string& path) {
    return Load(path, -1);
}

bool SceneManager::Load(const std::string& path, int buildIndex) {
    std::vector<std::unique_ptr<Node>> roots;
    // The whole scene is built and checked before the old one goes, so a bad file
    // leaves the running scene untouched.
    try {
        auto* asset = dynamic_cast<SceneAsset*>(_runtime.Assets().LoadAny(path));
        if (!asset) throw ContentError(path, "", "no scene file");
        SceneBuilder builder(_runtime, asset->Path() + ".json", false);
        roots = builder.BuildList(asset->NodesJson());
        builder.Finish();
    } catch (const ContentError& e) {
        if (_loadFailed.SubscriberCount() == 0) {
            _runtime.Fail(e.what());
            return false;
        }
        _runtime.FailAndGoOn(e.what());
        _loadFailed.OnNext(e.what());
        return false;
    }

    // The old scene stays the active one while it goes, so its hooks and the unloaded event
    // still find a scene; whatever they make there goes with it.
    DestroyRoots(*_active);
    if (_loadedAny) _unloaded.OnNext(_active.get());
    _loadedAny = true;
    DestroyRoots(*_active);
    auto old = std::move(_active);

    auto slash = path.find_last_of('/');
    _active = std::make_unique<Scene>(slash == std::string::npos ? path : path.substr(slash + 1),
                                      buildIndex);
    std::vector<Ref<Node>> live;
    for (auto& r : roots) {
        live.emplace_back(r.get());
        _active->AddRoot(std::move(r));
    }
    // Refs: a creation hook may itself load a scene and take these nodes away.
    for (auto& r : live)
        if (r) _runtime.GoLive(r.Get());
    _runtime.GetLog().Info(buildIndex >= 0 ? "Scene loaded: " + std::to_string(buildIndex)
                                           : "Scene loaded: " + path);
    _loaded.OnNext(_active.get());
    return true;
}

void SceneManager::KeepAcrossLoads(Node* node) {
    if (!node) return;
    Node* root = node->Root();
    if (root->_scene == _kept.get()) return;
    auto owned = root->DetachFromOwner();
    if (owned) _kept->AddRoot(std::move(owned));
}

Node* SceneManager::Find(const std::string& path) const {
    if (Node* n = _active->Find(path)) return n;
    return _kept->Find(path);
}

void SceneManager::DestroyRoots(Scene& scene) {
    // Destroy hooks may add roots; a few rounds take those too.
    constexpr int kMaxRounds = 8;
    for (int round = 0; round < kMaxRounds && !scene._roots.empty(); ++round) {
        std::vector<Ref<Node>> roots;
        for (auto& r : scene._roots) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (r) _runtime.DestroyNow(r.Get());
    }
    // Whatever is left misses its destroy hooks: say so rather than go on silently.
    if (!scene._roots.empty())
        _runtime.GetLog().Warning("Scene " + scene.Name() + ": " +
                                  std::to_string(scene._roots.size()) + " roots still made after " +
                                  std::to_string(kMaxRounds) +
                                  " rounds of unloading (destroy hooks that make nodes)");
}

void SceneManager::UnloadAll() {
    DestroyRoots(*_active);
    DestroyRoots(*_kept);
}

}  // namespace Engine
