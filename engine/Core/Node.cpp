/*
 * Implements the scene tree: a node owns its children and components, and points back to its
 * parent or, as a root, to its scene. World transforms are not stored but computed up the parent
 * chain on request, while the active-in-hierarchy flag is cached and pushed down by RefreshActive.
 * Reordering and re-parenting ask MayChangeChildren about the child lists they touch, then raise
 * the subtree versions up the ancestors and the scene's hierarchy version. The Runtime hears of an
 * active change only for a live node, once the flags below it are settled.
 */
#include "engine/Core/Node.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"

namespace Engine {

Node::Node(Runtime* runtime, std::string name) : _runtime(runtime), _name(std::move(name)) {}

Node::~Node() {
    for (auto& s : _tied) s.End();
    // Too late to refuse here: DestroyNow refuses a node whose children are walked.
    MayChangeChildren();
    // Children and components go first, while this node still exists for them.
    _children.clear();
    _components.clear();
}

void Node::RefreshActive() {
    const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // A node whose result stays the same ends the walk, since its descendants depend on nothing
    // else above them. A child switched off itself therefore shields its whole subtree when the
    // parent toggles.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    for (auto& child : _children) child->RefreshActive();
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool before = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActive();
    NoteChange();
    const bool after = ActiveInHierarchy();
    // Under an inactive parent only the node's own flag changes, before equals after, and nothing
    // is propagated.
    if (_live && before != after) _runtime->PropagateActive(this, after);
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return n->_scene;
}

Node* Node::Root() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return n;
}

bool Node::IsDescendantOf(const Node* other) const {
    for (const Node* n = this; n; n = n->_parent)
        if (n == other) return true;
    return false;
}

std::string Node::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

int Node::SiblingIndex() const {
    // A node with neither parent nor scene searches its own children, does not find itself and
    // gets 0.
    const auto& list = _parent ? _parent->_children : (_scene ? _scene->Roots() : _children);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!_parent || !_parent->MayChangeChildren()) return;
    auto& list = _parent->_children;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The index counts positions after the node has been taken out. Moving A to 2 in [A, B, C]
    // leaves [B, C], and inserting at 2 gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    NoteChange();
    if (Scene* scene = GetScene()) ++scene->_hierarchyVersion;
}

void Node::NoteChange() {
    for (Node* n = this; n; n = n->_parent) ++n->_subtreeVersion;
}

// Siblings may share a name, so a match that lacks the rest of the path does not end the search:
// for "A/B" each child named A is tried in order. An empty path yields the node itself.
Node* Node::Find(const std::string& path) const {
    if (path.empty()) return const_cast<Node*>(this);
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    ChildWalk walk(*this);
    for (auto& ch : _children) {
        if (ch->_name != head) continue;
        if (slash == std::string::npos) return ch.get();
        if (Node* found = ch->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::unique_ptr<Node> Node::DetachFromOwner() {
    std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (_parent) {
        if (!_parent->MayChangeChildren()) return nullptr;
        list = &_parent->_children;
    } else if (_scene) {
        list = &_scene->_roots;
    }
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    // Both counts need the old links, so they come before _parent and _scene are cleared;
    // afterwards the former ancestors and scene could not be reached.
    NoteChange();
    if (Scene* scene = GetScene()) ++scene->_hierarchyVersion;
    auto self = std::move(*it);
    list->erase(it);
    _parent = nullptr;
    _scene = nullptr;
    RefreshActive();
    return self;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    // IsDescendantOf counts the node itself, so this also rejects making a node its own parent,
    // along with any cycle.
    if (parent == _parent || (parent && parent->IsDescendantOf(this))) return;
    // The new parent is asked before detaching: giving up after that would destroy the node along
    // with the local owner.
    if (parent && !parent->MayChangeChildren()) return;
    // World values, active state and scene must be read while the old parent is still linked.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    const bool wasActive = ActiveInHierarchy();
    Scene* scene = GetScene();
    auto self = DetachFromOwner();
    if (!self) return;
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
        if (Scene* now = GetScene()) ++now->_hierarchyVersion;
    } else {
        // A node taken from a tree that belongs to no scene becomes a root of the active one.
        Scene* target = scene ? scene : &_runtime->Scenes().ActiveScene();
        _scene = target;
        target->_roots.push_back(std::move(self));
        ++target->_hierarchyVersion;
    }
    RefreshActive();
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives local scale 3. The floor keeps a zero
        // parent scale from dividing by zero.
        SetLocalScale(scale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    // Needed even without keepWorld, because a new parent changes the world transform though the
    // local values stay.
    Moved();
    const bool nowActive = ActiveInHierarchy();
    if (_live && wasActive != nowActive) _runtime->PropagateActive(this, nowActive);
}

glm::mat4 Node::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Node::LocalToWorld() const {
    return _parent ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::Position() const {
    return _parent ? glm::vec3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.0f))
                   : _localPosition;
}

void Node::SetPosition(const glm::vec3& world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

glm::quat Node::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Node::SetRotation(const glm::quat& world) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated child of
// an unevenly scaled parent.
glm::vec3 Node::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

// Each counter only grows, so while the ancestors stay the same, a move of any of them or of this
// node raises the sum.
uint64_t Node::TransformVersion() const {
    uint64_t v = _transformVersion;
    for (const Node* n = _parent; n; n = n->_parent) v += n->_transformVersion;
    return v;
}

glm::quat Node::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

static float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // 360 - epsilon must not read as 360, nor -0 as a negative angle.
    if (w >= 359.9995f || w == 0.0f) w = 0.0f;
    return w;
}

glm::vec3 Node::QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so R(i,j) is m[j][i].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element is -sin(x). Rounding can push it slightly past 1, where asin would return NaN,
    // hence the clamp. As asin covers only -90 to 90, other pitches come back as an equal rotation
    // in different numbers: (120, 0, 0) reads as (60, 180, 180).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // Near 90 degrees of pitch cos(x) approaches zero, and with it both arguments of each atan2
    // here, so y and z could no longer be told apart.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // A pitch of -30 is reported as 330.
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

bool Node::MayChangeChildren() const {
    if (_childWalks == 0) return true;
    _runtime->Fail("Node " + Path() +
                   ": its children changed while they were walked (refused); walk a copy of Refs "
                   "to them, or defer the change with Runtime::Destroy");
    return false;
}

void Node::TieSubscription(const Reactive::Subscription& s) {
    // Drop handles that ended on their own, so a long-lived node that keeps tying stays small.
    if (_tied.size() >= 32 && _tied.size() % 32 == 0)
        std::erase_if(_tied, [](const Reactive::Subscription& t) { return t.IsEnded(); });
    _tied.push_back(s);
}

Component* Node::AttachComponent(std::unique_ptr<Component> c, std::string typeName) {
    Component* raw = c.get();
    raw->_node = this;
    if (typeName.empty()) {
        // An unregistered type stays nameless; it fails only when its name is asked for.
        if (const std::string* name = _runtime->Registry().FindName(typeid(*raw))) typeName = *name;
    }
    raw->_typeName = std::move(typeName);
    // Attached without its type: a registered type still tells its hooks.
    if (!raw->HooksKnown()) raw->SetHooks(_runtime->Registry().RegisteredHooks(typeid(*raw)));
    _components.push_back(std::move(c));
    // Activation comes last, when the node pointer, type name and hooks are set and the list owns
    // the component. On a node still being built it is only stored.
    if (_live && ActiveInHierarchy()) _runtime->ActivateComponent(raw);
    return raw;
}

}  // namespace Engine
