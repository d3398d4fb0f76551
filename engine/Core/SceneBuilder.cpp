/*
 * Builds node trees from JSON and writes live trees back to JSON in the same shape. Building takes
 * two phases: BuildList or BuildOne creates nodes and records the tops, while node references
 * queue up in ResolveNode; Finish then looks them up, so it must be called after building, while
 * the nodes still live. A template instance goes through a nested builder that finishes its own
 * references before the instance's settings, overrides and extra children are applied. Bad content
 * throws ContentError with the file and the place. Serialize writes the "%" and "&" references
 * that Lookup and LoadAsset read back.
 */
#include "engine/Core/SceneBuilder.h"

#include <algorithm>

#include "engine/Core/AssetLoader.h"
#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"

namespace Engine {

namespace {
const char* const kNodeKeys[] = {"name",  "layer",      "active",   "position", "rotation",
                                 "scale", "components", "children", "template", "overrides"};

bool IsNodeKey(const std::string& k) {
    for (auto* key : kNodeKeys)
        if (k == key) return true;
    return false;
}

// A slot or child index written by Serialize; false for anything else.
bool ParseIndex(const std::string& text, size_t& out) {
    // Nine digits at most keeps the value within 999999999, which fits even a 32-bit size_t. "12"
    // makes out 1, then 12; after a bad character out holds a partial value, so callers must test
    // the result.
    if (text.empty() || text.size() > 9) return false;
    out = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        out = out * 10 + static_cast<size_t>(ch - '0');
    }
    return true;
}

// Names a node in error paths. One without a string name goes by its zero-based position, so the
// third in a list reads "#2".
std::string NodeLabel(const Json& j, size_t index) {
    if (j.is_object() && j.contains("name") && j["name"].is_string())
        return j["name"].get<std::string>();
    return "#" + std::to_string(index);
}
}  // namespace

SceneBuilder::SceneBuilder(Runtime& runtime, std::string file, bool rootRelative)
    : _runtime(runtime), _file(std::move(file)), _rootRelative(rootRelative) {}

std::vector<std::unique_ptr<Node>> SceneBuilder::BuildList(const Json& nodes) {
    if (!nodes.is_array()) throw ContentError(_file, "nodes", "expected an array of nodes");
    std::vector<std::unique_ptr<Node>> out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        out.push_back(BuildNode(nodes[i], "nodes[" + NodeLabel(nodes[i], i) + "]"));
        // The raw pointer stays good when the vector grows or is returned, because only the
        // unique_ptr moves and the node stays put.
        _tops.push_back(out.back().get());
    }
    return out;
}

std::unique_ptr<Node> SceneBuilder::BuildOne(const Json& node) {
    auto root = BuildNode(node, "node");
    _tops.push_back(root.get());
    return root;
}

std::unique_ptr<Node> SceneBuilder::BuildNode(const Json& j, const std::string& where) {
    if (!j.is_object()) throw ContentError(_file, where, "expected a node object");
    // A misspelt key stops the build here instead of being quietly ignored: "postion" on a top
    // node named Start is reported as "nodes[Start].postion".
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsNodeKey(it.key())) throw ContentError(_file, where + "." + it.key(), "unknown key");
    if (j.contains("template")) return BuildInstance(j, where);
    if (j.contains("overrides"))
        throw ContentError(_file, where + ".overrides", "only a template instance takes overrides");
    auto node = std::make_unique<Node>(&_runtime, "Node");
    ReadNodeSettings(*node, j, where);
    if (j.contains("components")) {
        const Json& list = j["components"];
        if (!list.is_array()) throw ContentError(_file, where + ".components", "expected an array");
        for (size_t i = 0; i < list.size(); ++i)
            ReadComponent(*node, list[i], where + ".components[" + std::to_string(i) + "]");
    }
    ReadChildren(*node, j, where);
    return node;
}

void SceneBuilder::ReadChildren(Node& node, const Json& j, const std::string& where) {
    if (!j.contains("children")) return;
    const Json& list = j["children"];
    if (!list.is_array()) throw ContentError(_file, where + ".children", "expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
        // BuildNode returns the child with its whole subtree. The label extends the error path,
        // giving for example "nodes[Canvas]/Main".
        auto child = BuildNode(list[i], where + "/" + NodeLabel(list[i], i));
        child->_parent = &node;
        // Runs after the parent link is set, so that the child's active state is worked out with
        // its parent known.
        child->RefreshActive();
        node._children.push_back(std::move(child));
    }
}

// Serves plain nodes and template instances alike. Every value starts as the node's present one,
// so a key left out changes nothing: an instance that gives only "position" keeps the template's
// name, layer and scale.
void SceneBuilder::ReadNodeSettings(Node& node, const Json& j, const std::string& where) {
    Json settings = Json::object();
    for (const char* key : {"name", "layer", "active", "position", "rotation", "scale"})
        if (j.contains(key)) settings[key] = j[key];
    Fields f(Fields::Mode::Read, settings, this, _file, where);
    std::string name = node.Name();
    int layer = node.Layer();
    bool active = node.ActiveSelf();
    glm::vec3 position = node.LocalPosition(), scale = node.LocalScale();
    glm::quat rotation = node.LocalRotation();
    f("name", name)("layer", layer)("active", active)("position", position)("rotation", rotation)(
        "scale", scale);
    if (layer < 0 || layer > 31) f.Fail("layer", "expected a layer from 0 to 31");
    node.SetName(name);
    node.SetLayer(layer);
    node._activeSelf = active;
    node.RefreshActive();
    node.SetLocalPosition(position);
    node.SetLocalRotation(rotation);
    node.SetLocalScale(scale);
}

void SceneBuilder::ReadComponent(Node& node, const Json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw ContentError(_file, where + ".type", "expected a component type name");
    const std::string type = j["type"].get<std::string>();
    auto component = _runtime.Registry().Create(type);
    if (!component)
        throw ContentError(_file, where + ".type", "unknown component type \"" + type + "\"");
    Component* c = node.AttachComponent(std::move(component), type);
    Json fields = j;
    // Describe is followed by a check for keys nobody read, and "type" would be reported there if
    // it stayed.
    fields.erase("type");
    const std::string prefix = where + "(" + type + ")";
    Fields f(Fields::Mode::Read, fields, this, _file, prefix);
    c->Describe(f);
    for (auto& key : f.UnvisitedKeys()) {
        // This key belongs to the builder, not to the component's own fields; it is checked and
        // applied below.
        if (key == "enabled") continue;
        throw ContentError(_file, prefix + "." + key, "no such field on " + type);
    }
    if (fields.contains("enabled")) {
        if (!fields["enabled"].is_boolean())
            throw ContentError(_file, prefix + ".enabled", "expected true or false");
        // Sets the flag alone: no enable or disable hook is called from here.
        c->_enabled = fields["enabled"].get<bool>();
    }
}

std::unique_ptr<Node> SceneBuilder::BuildInstance(const Json& j, const std::string& where) {
    if (!j["template"].is_string())
        throw ContentError(_file, where + ".template", "expected a template path");
    const std::string path = j["template"].get<std::string>();
    // Expanding a template inside itself would never end.
    if (std::find(_expanding.begin(), _expanding.end(), path) != _expanding.end())
        throw ContentError(_file, where + ".template",
                           "template \"" + path + "\" holds an instance of itself");
    auto* tmpl = dynamic_cast<NodeTemplate*>(LoadAsset(path, where + ".template"));
    if (!tmpl)
        throw ContentError(_file, where + ".template", "\"" + path + "\" is not a node template");
    // The template's paths start at its own root, hence the root-relative mode, and errors inside
    // it name the template's file instead of this one.
    SceneBuilder inner(_runtime, tmpl->Path() + ".json", true);
    // The inner builder inherits the chain of open templates, so indirect loops are caught too: A
    // holding B holding A fails when A comes up the second time. Using one template twice side by
    // side is fine, as each instance extends its own copy of the chain.
    inner._expanding = _expanding;
    inner._expanding.push_back(path);
    auto node = inner.BuildOne(tmpl->NodeJson());
    // The inner queue dies with this call, so the template's references are settled now.
    // References set by overrides wait for the outer Finish and so replace these.
    inner.Finish();
    ReadNodeSettings(*node, j, where);
    if (j.contains("overrides")) {
        const Json& list = j["overrides"];
        if (!list.is_array()) throw ContentError(_file, where + ".overrides", "expected an array");
        for (size_t i = 0; i < list.size(); ++i)
            ApplyOverride(*node, list[i], where + ".overrides[" + std::to_string(i) + "]");
    }
    // The instance's own children go after the template's. They are added once the overrides are
    // done, so an override path cannot reach them.
    ReadChildren(*node, j, where);
    return node;
}

void SceneBuilder::ApplyOverride(Node& root, const Json& j, const std::string& where) {
    if (!j.is_object()) throw ContentError(_file, where, "expected an override object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "node" && it.key() != "component" && it.key() != "fields")
            throw ContentError(_file, where + "." + it.key(), "unknown key");
    // A missing key reads as an empty string; a value of another type is an error.
    auto text = [&](const char* key) {
        if (!j.contains(key)) return std::string();
        if (!j[key].is_string()) throw ContentError(_file, where + "." + key, "expected a string");
        return j[key].get<std::string>();
    };
    const std::string nodePath = text("node");
    Node* target = root.Find(nodePath);
    if (!target)
        throw ContentError(_file, where + ".node", "no node \"" + nodePath + "\" in the template");
    const std::string type = text("component");
    Component* component = nullptr;
    for (auto& c : target->Components())
        if (c->TypeName() == type) component = c.get();
    if (!component)
        throw ContentError(_file, where + ".component",
                           "no component \"" + type + "\" on that node");
    Json fields = j.contains("fields") ? j["fields"] : Json::object();
    if (!fields.is_object()) throw ContentError(_file, where + ".fields", "expected an object");
    // The context is this builder, not the template's, so node paths in override fields are
    // resolved against the outer file.
    Fields f(Fields::Mode::Read, fields, this, _file, where + "(" + type + ")");
    component->Describe(f);
    // The first leftover key throws. Unlike in ReadComponent, "enabled" has no exemption here.
    for (auto& key : f.UnvisitedKeys())
        throw ContentError(_file, where + ".fields." + key, "no such field on " + type);
}

// Reads three forms of path: "&2" is the third external node, "%/0/2" goes by child index from the
// first top, and the rest go by name. A malformed index gives null and is not retried as a name.
Node* SceneBuilder::Lookup(const std::string& path) const {
    if (!path.empty() && path[0] == '&') {
        size_t k = 0;
        if (!ParseIndex(path.substr(1), k)) return nullptr;
        return k < _externals.size() ? _externals[k] : nullptr;
    }
    if (!path.empty() && path[0] == '%') {
        if (_tops.empty()) return nullptr;
        Node* n = _tops.front();
        size_t pos = 1;
        // For "%/0/2" the empty piece before the first slash is skipped, then come child 0 and its
        // child 2. A bare "%" never enters the loop and gives the top itself.
        while (pos < path.size() && n) {
            size_t next = path.find('/', pos);
            if (next == std::string::npos) next = path.size();
            size_t index = 0;
            if (next > pos)
                n = ParseIndex(path.substr(pos, next - pos), index) ? n->Child(index) : nullptr;
            pos = next + 1;
        }
        return n;
    }
    if (_rootRelative) {
        if (_tops.empty()) return nullptr;
        // The root's own name is not part of such a path: empty or "." means the root, and other
        // paths start below it.
        return path.empty() || path == "." ? _tops.front() : _tops.front()->Find(path);
    }
    auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Node* top : _tops) {
        if (top->Name() != head) continue;
        if (slash == std::string::npos) return top;
        // Tops may share a name, so a failed search below one goes on to the next.
        if (Node* n = top->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

void SceneBuilder::ResolveNode(const std::string& path, const std::string& field,
                               std::function<void(Node*)> assign) {
    // Only queued, since the target may come later in the file and not exist yet.
    _pending.push_back({path, field, std::move(assign)});
}

void SceneBuilder::Finish() {
    // The queue is moved out first, so an assign that queues another reference cannot disturb this
    // walk; the new entry waits for a further Finish.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& p : pending) {
        Node* n = Lookup(p.path);
        if (!n) throw ContentError(_file, p.field, "no node \"" + p.path + "\" in this file");
        p.assign(n);
    }
}

Asset* SceneBuilder::LoadAsset(const std::string& path, const std::string& field) {
    size_t slot = 0;
    // Slots count only when the builder was given external assets; otherwise, or when the text
    // after "&" is no index, the whole string goes to the loader as a path.
    if (!_externalAssets.empty() && path.size() > 1 && path[0] == '&' &&
        ParseIndex(path.substr(1), slot)) {
        if (slot < _externalAssets.size()) return _externalAssets[slot];
        throw ContentError(_file, field, "no asset \"" + path + "\"");
    }
    Asset* a = _runtime.Assets().LoadAny(path);
    if (!a) throw ContentError(_file, field, "no asset \"" + path + "\"");
    return a;
}

namespace {
// Writes references as index paths inside the cloned tree and external slots outside it.
class CloneWriter : public FieldContext {
public:
    // Keeps references to the root and the caller's lists, so it must not outlive them. With null
    // assets, asset references are written the FieldContext way.
    CloneWriter(const Node& root, std::vector<Node*>& externals, std::vector<Asset*>* assets)
        : _root(root), _externals(externals), _assets(assets) {}
    // Writing only turns references into JSON, so the two reading calls have nothing to do.
    void ResolveNode(const std::string&, const std::string&, std::function<void(Node*)>) override {}
    Asset* LoadAsset(const std::string&, const std::string&) override { return nullptr; }
    // A clone refers to the very same asset, whether or not the loader knows its path.
    Json AssetToJson(Asset* asset) override {
        if (!_assets || !asset) return FieldContext::AssetToJson(asset);
        auto it = std::find(_assets->begin(), _assets->end(), asset);
        // insert returns the new element's position, which holds even if the vector had to
        // reallocate. A repeated asset reuses its slot.
        if (it == _assets->end()) it = _assets->insert(_assets->end(), asset);
        return "&" + std::to_string(it - _assets->begin());
    }
    Json NodeToJson(Node* node) override {
        if (!node) return nullptr;
        if (node->IsDescendantOf(&_root)) {
            std::string path;
            // Climbs from the node to the root, putting each index in front: child 2 of the root's
            // child 0 gives "/2", then "/0/2".
            for (const Node* n = node; n != &_root; n = n->Parent())
                path = "/" + std::to_string(n->SiblingIndex()) + path;
            return "%" + path;
        }
        // The number is the index in the list, so a rebuild needs the same list in the same order.
        // Several references to one outside node share a slot.
        for (size_t i = 0; i < _externals.size(); ++i)
            if (_externals[i] == node) return "&" + std::to_string(i);
        _externals.push_back(node);
        return "&" + std::to_string(_externals.size() - 1);
    }

private:
    const Node& _root;
    std::vector<Node*>& _externals;
    std::vector<Asset*>* _assets;
};

// Uses just the keys BuildNode accepts, so the result can be fed straight back to a builder.
Json SerializeNode(const Node& node, CloneWriter& writer) {
    Json j = Json::object();
    j["name"] = node.Name();
    j["layer"] = node.Layer();
    j["active"] = node.ActiveSelf();
    Json tf = Json::object();
    Fields tfw(Fields::Mode::Write, tf, &writer);
    glm::vec3 p = node.LocalPosition(), s = node.LocalScale();
    glm::quat r = node.LocalRotation();
    tfw("position", p)("rotation", r)("scale", s);
    for (auto it = tf.begin(); it != tf.end(); ++it) j[it.key()] = it.value();
    Json comps = Json::array();
    for (auto& c : node.Components()) {
        // A component about to be destroyed must not come back to life in the copy.
        if (c->IsDestroyPending()) continue;
        Json cj = Json::object();
        cj["type"] = c->TypeName();
        Fields f(Fields::Mode::Write, cj, &writer);
        c->Describe(f);
        cj["enabled"] = c->Enabled();
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    // Children are written in order and none is left out, because "%" paths depend on sibling
    // indices being the same after the rebuild.
    for (auto& ch : node.Children()) children.push_back(SerializeNode(*ch, writer));
    j["children"] = std::move(children);
    return j;
}
}  // namespace

Json SceneBuilder::Serialize(const Node& root, std::vector<Node*>& externals) {
    CloneWriter writer(root, externals, nullptr);
    return SerializeNode(root, writer);
}

// Both lists are added to, not cleared: entries already there keep their slots and new ones
// follow.
Json SceneBuilder::Serialize(const Node& root, std::vector<Node*>& externals,
                             std::vector<Asset*>& assets) {
    CloneWriter writer(root, externals, &assets);
    return SerializeNode(root, writer);
}

}  // namespace Engine
