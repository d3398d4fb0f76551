#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/FieldsJson.h"
#include "engine/Core/Node.h"

namespace Engine {

class Runtime;

// Builds node trees from scene and template JSON without running any hook, then resolves
// the references between them. Any error throws ContentError before anything goes live, so a
// bad file never half-loads.
//
// Node JSON: {"name","layer","active","position":[x,y,z],"rotation":[x,y,z] (degrees),
//             "scale":[x,y,z],"components":[{"type":"Name", field: value...}],"children":[...]}
// or an instance: {"template":"Templates/X", name/active/layer/transform overrides,
//             "overrides":[{"node":"Body","component":"CarMove","fields":{...}}],"children":[...]}
class SceneBuilder : public FieldContext {
public:
    // rootRelative: paths start below the single root (templates, clones); otherwise they
    // start with a root's name (scenes).
    SceneBuilder(Runtime& runtime, std::string file, bool rootRelative);

    std::vector<std::unique_ptr<Node>> BuildList(const Json& nodes);
    std::unique_ptr<Node> BuildOne(const Json& node);
    // Resolves every reference read so far; throws ContentError on a missing node.
    void Finish();
    // Objects outside a cloned tree that its fields refer to ("&k" in its JSON).
    void SetExternals(std::vector<Node*> externals) { _externals = std::move(externals); }
    // Assets a cloned tree refers to ("&k" in asset fields of its JSON).
    void SetExternalAssets(std::vector<Asset*> assets) { _externalAssets = std::move(assets); }

    void ResolveNode(const std::string& path, const std::string& field,
                     std::function<void(Node*)> assign) override;
    Json NodeToJson(Node* node) override { return node ? Json(node->Path()) : Json(nullptr); }
    Asset* LoadAsset(const std::string& path, const std::string& field) override;

    // A live tree as JSON for cloning: references inside it become index paths ("%0/2"),
    // references outside it "&k" with the node in `externals`.
    static Json Serialize(const Node& root, std::vector<Node*>& externals);
    // The same, with asset references as "&k" slots into `assets`, so a clone refers to the
    // same assets even when they were made in code and have no path.
    static Json Serialize(const Node& root, std::vector<Node*>& externals,
                          std::vector<Asset*>& assets);

private:
    struct Pending {
        std::string path;
        std::string field;
        std::function<void(Node*)> assign;
    };
    std::unique_ptr<Node> BuildNode(const Json& j, const std::string& where);
    std::unique_ptr<Node> BuildInstance(const Json& j, const std::string& where);
    void ReadNodeSettings(Node& node, const Json& j, const std::string& where);
    void ReadChildren(Node& node, const Json& j, const std::string& where);
    void ReadComponent(Node& node, const Json& j, const std::string& where);
    void ApplyOverride(Node& root, const Json& j, const std::string& where);
    Node* Lookup(const std::string& path) const;

    Runtime& _runtime;
    std::string _file;
    bool _rootRelative;
    std::vector<Node*> _tops;
    std::vector<Pending> _pending;
    std::vector<Node*> _externals;
    std::vector<Asset*> _externalAssets;
    std::vector<std::string> _expanding;  // template paths being expanded around this build
};

}  // namespace Engine
