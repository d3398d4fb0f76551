#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Physics/Contact.h"
#include "engine/Reactive/Observable.h"
#include "engine/Reactive/Subject.h"

class btBoxShape;
class btCollisionObject;

namespace Engine::Physics {

class PhysicsWorld;
class RigidBody;

// A box in the collider node's space: `size` scaled by the node's world scale, centred on
// `center`. It belongs to the body on its node or on the nearest ancestor (the body's
// compound shape); with no body above it, it is static and follows its node when moved.
// A trigger has no contact response and reports overlaps instead.
class BoxCollider : public Component {
public:
    SCRAPDASH_TYPE_NAME("BoxCollider");

    BoxCollider();
    ~BoxCollider() override;

    const glm::vec3& Size() const { return _size; }
    // The world box [lo, hi] around the node's own colliders, the triggers or the solid ones;
    // false when it has none of them.
    static bool WorldBounds(const Node& node, bool triggers, glm::vec3& lo, glm::vec3& hi);
    void SetSize(const glm::vec3& size);
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    // The body this collider is part of right now; null when static or out of the world.
    RigidBody* AttachedBody() const { return _body; }
    // In the simulation: enabled, on an active node, placed since it was enabled.
    bool InWorld() const { return _placement != Placement::None; }

    // Overlaps of this collider with another, after each physics step: enter once per pair
    // until they separate (or one leaves the world), stay at every step while they overlap.
    // A trigger hears the colliders in it; a solid collider hears the triggers it is in.
    Reactive::Observable<Contact> TriggerEnter() const { return _enter.AsObservable(); }
    Reactive::Observable<Contact> TriggerStay() const { return _stay.AsObservable(); }

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class ContactTracker;

    enum class Placement { None, Static, Trigger, Child };

    void Leave();
    // Where the box sits in the world (its centre) and its half extents, from the node.
    void ReadPose(glm::vec3& position, glm::quat& rotation) const;
    glm::vec3 HalfExtents() const;
    void RebuildShape();
    // Placement in the world, done by PhysicsWorld.
    void PlaceStatic(PhysicsWorld& world);
    void PlaceTrigger(PhysicsWorld& world, RigidBody* body);
    void PlaceChild(RigidBody& body);
    void Unplace();
    // Pose relative to the owning body (compound children and body triggers).
    void ReadLocalPose(const RigidBody& body);
    void FollowNode();
    void MovedInBody();
    void FollowBody();
    void Remember(uint64_t version, uint64_t chain) {
        _syncedVersion = version;
        _syncedChain = chain;
    }

    glm::vec3 _size{1.0f};
    glm::vec3 _center{0.0f};
    bool _isTrigger = false;

    PhysicsWorld* _world = nullptr;  // set while registered
    uint64_t _order = 0;             // order of first enabling, for stable contact delivery
    Placement _placement = Placement::None;
    RigidBody* _body = nullptr;
    std::unique_ptr<btBoxShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // static colliders and triggers
    glm::vec3 _localPosition{0.0f};              // relative to _body
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _shapeHalfExtents{0.0f};
    uint64_t _syncedVersion = 0;  // node transform version at the last sync (relative to _body)
    uint64_t _syncedChain = 0;    // ancestry signature at the last sync

    // A trigger's contact test's last answer, kept while nothing around it changes.
    std::vector<BoxCollider*> _touching;
    bool _touchesKnown = false;

    Reactive::Subject<Contact> _enter;
    Reactive::Subject<Contact> _stay;
};

}  // namespace Engine::Physics
