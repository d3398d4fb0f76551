/*
 * Swaps the running scene for another by build index, and holds a second scene whose nodes outlive
 * the swap. A request is only remembered until ProcessPendingLoad passes it to LoadNow. That
 * builds the new roots first, then destroys the old ones, and finally makes the new ones live and
 * announces the scene.
 */
#include "engine/SceneManager.h"

#include "engine/AssetLoader.h"
#include "engine/NodeTemplate.h"
#include "engine/Runtime.h"
#include "engine/SceneBuilder.h"

namespace Engine {

SceneManager::SceneManager(Runtime& runtime)
    : _runtime(runtime),
      _active(std::make_unique<Scene>("Untitled", -1)),
      _kept(std::make_unique<Scene>("Kept", -1)) {}

// A later request replaces an earlier one: asking for 2 and then 5 loads only 5. The range is
// checked in LoadNow.
void SceneManager::LoadScene(int buildIndex) { _pending = buildIndex; }

Scene& SceneManager::ActiveScene() { return *_active; }

void SceneManager::ProcessPendingLoad() {
    if (!_pending) return;
    const int index = *_pending;
    // Cleared before loading, so a request made by a callback during LoadNow stays pending for the
    // next call.
    _pending.reset();
    LoadNow(index);
}

bool SceneManager::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        _runtime.Fail("No scene with build index " + std::to_string(buildIndex));
        return false;
    }
    const std::string& path = _buildList[buildIndex];
    std::vector<std::unique_ptr<Node>> roots;
    // The whole scene is built and checked before the old one goes, so a bad file
    // leaves the running scene untouched.
    try {
        auto* asset = dynamic_cast<SceneAsset*>(_runtime.Assets().LoadAny(path));
        if (!asset) throw ContentError(path, "", "no scene file");
        SceneBuilder builder(_runtime, asset->Path(), false);
        roots = builder.BuildList(asset->NodesJson());
        builder.Finish();
    } catch (const ContentError& e) {
        _runtime.Fail(e.what());
        return false;
    }

    auto old = std::move(_active);
    std::vector<Ref<Node>> oldRoots;
    // The roots are collected first because destroying one could alter the list being walked; the
    // test below skips any already gone.
    for (auto& r : old->_roots) oldRoots.emplace_back(r.get());
    for (auto& r : oldRoots)
        if (r) _runtime.DestroyNow(r.Get());
    // The initial placeholder has index -1, so replacing it announces no unload.
    if (old->BuildIndex() >= 0) _unloaded.OnNext(old.get());

    auto slash = path.find_last_of('/');
    _active = std::make_unique<Scene>(slash == std::string::npos ? path : path.substr(slash + 1),
                                      buildIndex);
    // AddRoot takes the owning pointers, so plain ones are noted first. Every root joins the scene
    // before the first goes live.
    std::vector<Node*> live;
    for (auto& r : roots) {
        live.push_back(r.get());
        _active->AddRoot(std::move(r));
    }
    for (Node* r : live) _runtime.GoLive(r);
    _runtime.GetLog().Info("Scene loaded: " + std::to_string(buildIndex));
    _loaded.OnNext(_active.get());
    return true;
}

void SceneManager::KeepAcrossLoads(Node* node) {
    if (!node) return;
    // Ownership lies with the root, so passing a child keeps its entire tree.
    Node* root = node->Root();
    if (root->_scene == _kept.get()) return;
    auto owned = root->DetachFromOwner();
    if (owned) _kept->AddRoot(std::move(owned));
}

Node* SceneManager::Find(const std::string& path) const {
    if (Node* n = _active->Find(path)) return n;
    return _kept->Find(path);
}

void SceneManager::UnloadAll() {
    for (Scene* scene : {_active.get(), _kept.get()}) {
        std::vector<Ref<Node>> roots;
        for (auto& r : scene->_roots) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (r) _runtime.DestroyNow(r.Get());
    }
}

}  // namespace Engine
