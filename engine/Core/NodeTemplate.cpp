/*
 * Keeps node trees and scene node lists as raw JSON for SceneBuilder to turn into nodes. A
 * template is built once on load and the result thrown away, so a bad tree shows early.
 */
#include "engine/Core/NodeTemplate.h"

#include "engine/Core/FieldsJson.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneBuilder.h"

namespace Engine {

NodeTemplate::NodeTemplate() : _node(std::make_unique<Json>()) {}
NodeTemplate::NodeTemplate(Json node) : _node(std::make_unique<Json>(std::move(node))) {}
NodeTemplate::~NodeTemplate() = default;

void NodeTemplate::OnLoaded(Runtime& runtime) {
    // A trial build (no hooks run) so that a broken template fails at load, naming its field.
    SceneBuilder builder(runtime, Path() + ".json", true);
    auto trial = builder.BuildOne(*_node);
    builder.Finish();
}

std::unique_ptr<Node> NodeTemplate::BuildTrial(Runtime& runtime) const {
    try {
        SceneBuilder builder(runtime, Path() + ".json", true);
        auto trial = builder.BuildOne(*_node);
        builder.Finish();
        return trial;
    } catch (const ContentError&) {
        // The error text is dropped here; OnLoaded, by contrast, lets the ContentError pass to its
        // caller.
        return nullptr;
    }
}

void NodeTemplate::Describe(Fields& f) {
    f("node", *_node);
}

// Starts as an array, since a default Json would be null.
SceneAsset::SceneAsset() : _nodes(std::make_unique<Json>(Json::array())) {}
SceneAsset::SceneAsset(Json nodes) : _nodes(std::make_unique<Json>(std::move(nodes))) {}
SceneAsset::~SceneAsset() = default;

void SceneAsset::Describe(Fields& f) {
    f("nodes", *_nodes);
}

}  // namespace Engine
