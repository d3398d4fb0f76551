#pragma once
#include <memory>

#include "engine/Core/Asset.h"
#include "engine/Core/Json.h"

namespace Engine {

class Node;

// A node tree kept as data ("Templates/Rock"), cloned into a scene with Runtime::Instantiate.
// File: {"type":"NodeTemplate","node":{...}}; references inside name paths from its root.
class NodeTemplate : public Asset {
public:
    SCRAPDASH_TYPE_NAME("NodeTemplate");

    NodeTemplate();
    explicit NodeTemplate(Json node);
    ~NodeTemplate() override;
    const Json& NodeJson() const { return *_node; }
    void Describe(Fields& f) override;
    // The tree is checked by a trial build, so a broken template fails when it is loaded.
    void OnLoaded(Runtime& runtime) override;
    // A copy that never goes live (no hook runs), to look at what a clone would hold; null
    // when the tree does not build.
    std::unique_ptr<Node> BuildTrial(Runtime& runtime) const;

private:
    // Boxed, so that this header needs no more than Json's declaration.
    std::unique_ptr<Json> _node;
};

// A scene file ("Scenes/Level1"): {"type":"Scene","nodes":[...]}.
class SceneAsset : public Asset {
public:
    SCRAPDASH_TYPE_NAME("Scene");

    SceneAsset();
    explicit SceneAsset(Json nodes);  // a scene made in code (a level built from its plan)
    ~SceneAsset() override;
    const Json& NodesJson() const { return *_nodes; }
    void Describe(Fields& f) override;

private:
    std::unique_ptr<Json> _nodes;
};

}  // namespace Engine
