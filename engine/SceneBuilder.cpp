/*
 * Turns node JSON into node trees, and live trees back into JSON for cloning. BuildNode works
 * depth first and gives each template instance a nested builder of its own. ResolveNode only
 * queues a reference, since its target may not be built yet; Finish looks them all up, so it must
 * run after BuildList or BuildOne has recorded the top nodes. Content that does not fit throws
 * ContentError with the file and the place in it. Serialize writes references in the "%" and "&"
 * forms that Lookup reads.
 */
#include "engine/SceneBuilder.h"

#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/NodeTemplate.h"
#include "engine/Runtime.h"

namespace Engine {

namespace {
const char* const kNodeKeys[] = {"name",       "layer",    "active",    "position", "rotation",
                                 "scale",      "components", "children", "template", "overrides"};

bool IsNodeKey(const std::string& k) {
    for (auto* key : kNodeKeys)
        if (k == key) return true;
    return false;
}

// Names a node in error paths: its own name, or its place from 0, so an unnamed third node is
// "#2".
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
        // Lookup starts from these plain pointers, so the nodes must still be alive when Finish
        // runs.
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
    // A misspelt key stops the build here with its full path instead of being quietly ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsNodeKey(it.key())) throw ContentError(_file, where + "." + it.key(), "unknown key");
    if (j.contains("template")) return BuildInstance(j, where);
    auto node = std::make_unique<Node>(&_runtime, "Node");
    ReadNodeSettings(*node, j, where);
    if (j.contains("components")) {
        const Json& list = j["components"];
        if (!list.is_array()) throw ContentError(_file, where + ".components", "expected an array");
        for (size_t i = 0; i < list.size(); ++i)
            ReadComponent(*node, list[i], where + ".components[" + std::to_string(i) + "]");
    }
    if (j.contains("children")) {
        const Json& list = j["children"];
        if (!list.is_array()) throw ContentError(_file, where + ".children", "expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            auto child = BuildNode(list[i], where + "/" + NodeLabel(list[i], i));
            // The parent link is set first because the next line moves the child into its parent's
            // list.
            child->_parent = node.get();
            node->_children.push_back(std::move(child));
        }
    }
    return node;
}

void SceneBuilder::ReadNodeSettings(Node& node, const Json& j, const std::string& where) {
    // Only the node's own keys are copied, so Fields does not meet "components", "children" or the
    // template keys.
    Json settings = Json::object();
    for (const char* key : {"name", "layer", "active", "position", "rotation", "scale"})
        if (j.contains(key)) settings[key] = j[key];
    Fields f(Fields::Mode::Read, settings, this, _file, where);
    // Each value starts as what the node already has. That lets BuildInstance call this on a
    // finished template: an instance giving only "position" keeps the template's name and scale.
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
    node.SetLocalPosition(position);
    node.SetLocalRotation(rotation);
    node.SetLocalScale(scale);
}

void SceneBuilder::ReadComponent(Node& node, const Json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        throw ContentError(_file, where + ".type", "expected a component type name");
    const std::string type = j["type"].get<std::string>();
    auto component = _runtime.Registry().Create(type);
    if (!component) throw ContentError(_file, where + ".type", "unknown component type \"" + type + "\"");
    // Ownership goes to the node here, so the fields are read through the returned pointer, on a
    // component already attached.
    Component* c = node.AttachComponent(std::move(component), type);
    Json fields = j;
    // The type has been used above; left in, it would count as a key that Describe did not visit.
    fields.erase("type");
    const std::string prefix = where + "(" + type + ")";
    Fields f(Fields::Mode::Read, fields, this, _file, prefix);
    c->Describe(f);
    // Describe asks for the fields it knows, so what is left over is unknown to this type.
    // "enabled" passes because it belongs to every component and is read below.
    for (auto& key : f.UnvisitedKeys()) {
        if (key == "enabled") continue;
        throw ContentError(_file, prefix + "." + key, "no such field on " + type);
    }
    if (fields.contains("enabled")) {
        if (!fields["enabled"].is_boolean())
            throw ContentError(_file, prefix + ".enabled", "expected true or false");
        c->_enabled = fields["enabled"].get<bool>();
    }
}

std::unique_ptr<Node> SceneBuilder::BuildInstance(const Json& j, const std::string& where) {
    if (!j["template"].is_string())
        throw ContentError(_file, where + ".template", "expected a template path");
    const std::string path = j["template"].get<std::string>();
    auto* tmpl = dynamic_cast<NodeTemplate*>(LoadAsset(path, where + ".template"));
    // LoadAsset has already thrown for a missing asset, so null here means an asset of another
    // kind.
    if (!tmpl) throw ContentError(_file, where + ".template", "\"" + path + "\" is not a node template");
    // The nested builder reports errors under the template's file and reads paths from the
    // template's root. Its Finish runs before anything of the instance is applied, so the
    // template's own references are settled among its own nodes.
    SceneBuilder inner(_runtime, tmpl->Path(), true);
    auto node = inner.BuildOne(tmpl->NodeJson());
    inner.Finish();
    ReadNodeSettings(*node, j, where);
    // Overrides come before the extra children, so their paths are searched in the template's tree
    // alone.
    if (j.contains("overrides")) {
        const Json& list = j["overrides"];
        if (!list.is_array()) throw ContentError(_file, where + ".overrides", "expected an array");
        for (size_t i = 0; i < list.size(); ++i)
            ApplyOverride(*node, list[i], where + ".overrides[" + std::to_string(i) + "]");
    }
    if (j.contains("children")) {
        const Json& list = j["children"];
        for (size_t i = 0; i < list.size(); ++i) {
            // Built by this builder, not the nested one, so references in these children are
            // looked up in the outer file. They follow the template's own children.
            auto child = BuildNode(list[i], where + "/" + NodeLabel(list[i], i));
            child->_parent = node.get();
            node->_children.push_back(std::move(child));
        }
    }
    return node;
}

void SceneBuilder::ApplyOverride(Node& root, const Json& j, const std::string& where) {
    if (!j.is_object()) throw ContentError(_file, where, "expected an override object");
    const std::string nodePath = j.value("node", std::string());
    Node* target = root.Find(nodePath);
    if (!target) throw ContentError(_file, where + ".node", "no node \"" + nodePath + "\" in the template");
    const std::string type = j.value("component", std::string());
    Component* component = nullptr;
    // The search runs to the end, so among several components of the same type the last is taken.
    for (auto& c : target->Components())
        if (c->TypeName() == type) component = c.get();
    if (!component)
        throw ContentError(_file, where + ".component", "no component \"" + type + "\" on that node");
    Json fields = j.value("fields", Json::object());
    // Passing this builder as the context makes node references in an override point into the file
    // that wrote it, not into the template.
    Fields f(Fields::Mode::Read, fields, this, _file, where + "(" + type + ")");
    component->Describe(f);
    // The first key left over ends the build.
    for (auto& key : f.UnvisitedKeys())
        throw ContentError(_file, where + ".fields." + key, "no such field on " + type);
}

// Reads four forms of path: "&" for an external slot, "%" for child indices, then names from the
// root for templates or from any top node for scenes. Null means not found, which Finish turns
// into an error.
Node* SceneBuilder::Lookup(const std::string& path) const {
    if (!path.empty() && path[0] == '&') {
        size_t k = std::stoul(path.substr(1));
        return k < _externals.size() ? _externals[k] : nullptr;
    }
    if (!path.empty() && path[0] == '%') {
        if (_tops.empty()) return nullptr;
        Node* n = _tops.front();
        size_t pos = 1;
        // Each piece is a child index: "%/1/0" goes to the top's second child, then to that one's
        // first. The empty piece before the first slash is skipped, and "%" alone is the top
        // itself. A missing child ends the walk with null.
        while (pos < path.size() && n) {
            size_t next = path.find('/', pos);
            if (next == std::string::npos) next = path.size();
            if (next > pos) n = n->Child(std::stoul(path.substr(pos, next - pos)));
            pos = next + 1;
        }
        return n;
    }
    if (_rootRelative) {
        if (_tops.empty()) return nullptr;
        return path.empty() || path == "." ? _tops.front() : _tops.front()->Find(path);
    }
    auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Node* top : _tops) {
        // Top nodes may share a name. For "A/B", an "A" without a "B" is passed over and the next
        // "A" is tried; for a plain "A" the first one wins.
        if (top->Name() != head) continue;
        if (slash == std::string::npos) return top;
        if (Node* n = top->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

void SceneBuilder::ResolveNode(const std::string& path, const std::string& field,
                               std::function<void(Node*)> assign) {
    _pending.push_back({path, field, std::move(assign)});
}

void SceneBuilder::Finish() {
    // The list is taken out first, so an assign that queues another reference cannot disturb the
    // loop; such a reference waits for the next Finish.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& p : pending) {
        Node* n = Lookup(p.path);
        if (!n) throw ContentError(_file, p.field, "no node \"" + p.path + "\" in this file");
        p.assign(n);
    }
}

// Does not return null: a missing asset throws, naming the field that asked for it.
Asset* SceneBuilder::LoadAsset(const std::string& path, const std::string& field) {
    Asset* a = _runtime.Assets().LoadAny(path);
    if (!a) throw ContentError(_file, field, "no asset \"" + path + "\"");
    return a;
}

namespace {
// Writes references as index paths inside the cloned tree and external slots outside it.
class CloneWriter : public FieldContext {
public:
    CloneWriter(const Node& root, std::vector<Node*>& externals) : _root(root), _externals(externals) {}
    // This context serves only Fields in write mode, so the two reading hooks have nothing to do.
    void ResolveNode(const std::string&, const std::string&, std::function<void(Node*)>) override {}
    Asset* LoadAsset(const std::string&, const std::string&) override { return nullptr; }
    Json NodeToJson(Node* node) override {
        if (!node) return nullptr;
        if (node->IsDescendantOf(&_root)) {
            std::string path;
            // Climbs from the node to the root, putting each index in front: the first child of
            // the root's second child gives "%/1/0". Indices stay exact where siblings share a
            // name.
            for (const Node* n = node; n != &_root; n = n->Parent())
                path = "/" + std::to_string(n->SiblingIndex()) + path;
            return "%" + path;
        }
        // A node met before keeps its slot, so two references to it both become, say, "&0".
        for (size_t i = 0; i < _externals.size(); ++i)
            if (_externals[i] == node) return "&" + std::to_string(i);
        _externals.push_back(node);
        return "&" + std::to_string(_externals.size() - 1);
    }

private:
    const Node& _root;
    std::vector<Node*>& _externals;
};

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
        // A component about to be destroyed is left out, so the clone does not bring it back.
        if (c->IsDestroyPending()) continue;
        Json cj = Json::object();
        cj["type"] = c->TypeName();
        Fields f(Fields::Mode::Write, cj, &writer);
        c->Describe(f);
        // Written here and not by Describe, to match ReadComponent, which reads this flag itself.
        cj["enabled"] = c->Enabled();
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    // Every child is written, in order, because "%" paths count siblings: leaving one out would
    // shift those after it.
    for (auto& ch : node.Children())
        children.push_back(SerializeNode(*ch, writer));
    j["children"] = std::move(children);
    return j;
}
}  // namespace

// New outside nodes are added to the caller's list. Slot numbers are positions in it, so the
// builder that reads this JSON needs the same list in the same order.
Json SceneBuilder::Serialize(const Node& root, std::vector<Node*>& externals) {
    CloneWriter writer(root, externals);
    return SerializeNode(root, writer);
}

}  // namespace Engine
