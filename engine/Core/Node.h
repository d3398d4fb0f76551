#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/Subscription.h"

namespace Engine {

class Runtime;
class Scene;

// A scene node: name, layer, active flag, parent and children, transform, components.
// Coordinates: +y up, +z forward (the course runs along +z), +x right.
class Node : public Object {
public:
    Node(Runtime* runtime, std::string name);
    ~Node() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    // Kept up to date by every change of an active flag or a parent: asked for every component
    // of every frame, it costs no walk up the tree.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // ---- hierarchy
    Node* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Node* Child(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
    // Calls fn with each child in order. The children must not change during the walk: in
    // every build such a change is refused, with the run failed and one line naming the fix.
    // When fn may add, remove or move children, walk a copy of Refs to them instead.
    template <class F>
    void ForEachChild(F&& fn) const {
        ChildWalk walk(*this);
        for (auto& ch : _children) fn(*ch);
    }
    // Marks this node's children as being walked for as long as it lives.
    class ChildWalk {
    public:
        explicit ChildWalk(const Node& node) : _node(node) { ++node._childWalks; }
        ~ChildWalk() { --_node._childWalks; }
        ChildWalk(const ChildWalk&) = delete;
        ChildWalk& operator=(const ChildWalk&) = delete;

    private:
        const Node& _node;
    };
    // Makes the node a child of `parent` (null: a root of its scene). With keepWorld the
    // world position, rotation and scale stay as they were.
    void SetParent(Node* parent, bool keepWorld = true);
    // Child by path of names ("Canvas/Main/Start"); null when there is none.
    Node* Find(const std::string& path) const;
    Node* Root();
    bool IsDescendantOf(const Node* other) const;
    // Path of names from the scene root, "Canvas/Main/Start".
    std::string Path() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // ---- transform
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        Moved();
    }
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        _localRotation = glm::normalize(q);
        Moved();
    }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        Moved();
    }
    glm::vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    glm::vec3 LossyScale() const;
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    // Counts every transform change in this node's subtree's ancestors-or-self (cheap dirty check).
    uint64_t TransformVersion() const;
    // Counts every change in this node's subtree: moves, activation, re-parenting, sibling
    // order, and what layout components report. A layout that saw this number unchanged has
    // nothing to redo below the node.
    uint64_t SubtreeVersion() const { return _subtreeVersion; }
    // Counts a change in this node and every ancestor.
    void NoteChange();

    // Euler angles in degrees, applied z, then x, then y; read back in [0, 360).
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

    // ---- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->SetHooks(HooksOf<T>());
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c, std::string typeName = {});
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    // On this node or the nearest ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    // On this node or a descendant, depth first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        ChildWalk walk(*this);
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    // ---- engine bookkeeping
    Runtime& GetRuntime() const { return *_runtime; }
    Scene* GetScene() const;
    bool IsLive() const { return _live; }
    void TieSubscription(const Reactive::Subscription& s);

private:
    friend class Runtime;
    friend class Scene;
    friend class SceneBuilder;
    friend class SceneManager;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        ForEachChild([&](Node& ch) { ch.template CollectInChildren<T>(out, includeInactive); });
    }
    // Asked before anything changes _children: false, with the run failed and one line
    // naming the fix, while they are walked.
    bool MayChangeChildren() const;
    std::unique_ptr<Node> DetachFromOwner();
    // Recomputes ActiveInHierarchy from the parent's, and below where it changed.
    void RefreshActive();
    void Moved() {
        ++_transformVersion;
        NoteChange();
    }

    Runtime* _runtime;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false;  // part of the running world (hooks run); false while being built
    Node* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots
    std::vector<std::unique_ptr<Node>> _children;
    mutable int _childWalks = 0;  // walks of _children under way (ChildWalk)
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<Reactive::Subscription> _tied;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    uint64_t _transformVersion = 0;
    uint64_t _subtreeVersion = 0;
};

}  // namespace Engine
