#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Node.h"

namespace Engine {

// A loaded scene: owns its root nodes.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return _roots; }
    // Root or descendant by path of names from a root ("Canvas/Main/Start").
    Node* Find(const std::string& path) const;
    void AddRoot(std::unique_ptr<Node> node);
    // Counts changes to the tree's shape (roots, parents, sibling order): whoever keeps nodes
    // in tree order sorts again when it moves on.
    uint64_t HierarchyVersion() const { return _hierarchyVersion; }

private:
    friend class Node;
    friend class Runtime;
    friend class SceneManager;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<Node>> _roots;
    uint64_t _hierarchyVersion = 0;
};

}  // namespace Engine
