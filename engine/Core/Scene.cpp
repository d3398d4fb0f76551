/*
 * Looks nodes up by a path of names among the scene's roots, and takes ownership of new roots,
 * counting each one as a change of tree shape.
 */
#include "engine/Core/Scene.h"

namespace Engine {

Node* Scene::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->Name() != head) continue;
        if (slash == std::string::npos) return root.get();
        // Roots may share a name, so a miss below one moves on to the next.
        if (Node* n = root->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<Node> node) {
    node->_parent = nullptr;
    node->_scene = this;
    node->RefreshActive();
    node->NoteChange();
    _roots.push_back(std::move(node));
    ++_hierarchyVersion;
}

}  // namespace Engine
