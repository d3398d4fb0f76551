/*
 * Puts a box into the Bullet world in one of three ways: as a static object, as a trigger, or as a
 * child of a body's compound shape. Enabling only registers the collider; the physics world places
 * it later, and a change to its size, centre or kind takes it out and marks placements dirty so
 * that the next flush places it afresh. Between flushes, the Follow and Moved methods carry node
 * and body movement into Bullet. The shape outlives a placement, while the collision object is
 * made anew for each.
 */
#include "engine/Physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Physics/BulletMath.h"
#include "engine/Physics/CollisionGroups.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/RigidBody.h"

namespace Engine::Physics {

using namespace BulletMath;

namespace {
constexpr float kMinHalfExtent = 0.001f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

BoxCollider::BoxCollider() = default;

BoxCollider::~BoxCollider() {
    Leave();
}

void BoxCollider::Describe(Fields& f) {
    f("size", _size)("center", _center)("isTrigger", _isTrigger);
}

void BoxCollider::OnEnable() {
    // Already registered, so a second enable changes nothing. With no physics world in the runtime
    // the collider simply stays out of the simulation.
    if (_world) return;
    if (PhysicsWorld* world = PhysicsWorld::Of(GetRuntime())) world->Register(*this);
}

void BoxCollider::OnDisable() {
    Leave();
}

void BoxCollider::OnDestroy() {
    Leave();
}

// Reached from disabling, destruction and the destructor, so it has to do nothing when the
// collider is not registered.
void BoxCollider::Leave() {
    if (_world) _world->Unregister(*this);
}

// A changed box is placed again at the next flush, with a fresh shape.
void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    if (!_world) return;
    // Unplace works from the stored shape and pose, not from _size, so it still wakes the bodies
    // around the old box.
    Unplace();
    _world->MarkPlacementsDirty();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    _center = center;
    if (!_world) return;
    Unplace();
    _world->MarkPlacementsDirty();
}

void BoxCollider::SetTrigger(bool isTrigger) {
    // Setting the same value must not cost a removal and a new placement.
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    if (!_world) return;
    Unplace();
    _world->MarkPlacementsDirty();
}

void BoxCollider::ReadPose(glm::vec3& position, glm::quat& rotation) const {
    const Node& node = GetNode();
    position = node.TransformPoint(_center);
    rotation = node.Rotation();
}

glm::vec3 BoxCollider::HalfExtents() const {
    // A mirrored node has a negative scale, hence the absolute value; a flat side is raised to the
    // minimum. Size (2, 1, 0) at scale (1, -1, 1) gives (1, 0.5, 0.001).
    const glm::vec3 half = 0.5f * glm::abs(_size * GetNode().LossyScale());
    return glm::max(half, glm::vec3(kMinHalfExtent));
}

void BoxCollider::RebuildShape() {
    // The shape is kept while the collider is off: a part placed again on the grid gets back
    // the very shape it had, untouched, when its size is the same.
    const glm::vec3 half = HalfExtents();
    if (_shape && half == _shapeHalfExtents) return;
    _shapeHalfExtents = half;
    // Bullet's objects hold a bare pointer to the shape, so the old one may be replaced only while
    // the collider is unplaced.
    _shape = std::make_unique<btBoxShape>(ToBt(_shapeHalfExtents));
    // Thin boxes need a thinner margin; Bullet keeps the outer size either way.
    const float smallest =
        std::min({_shapeHalfExtents.x, _shapeHalfExtents.y, _shapeHalfExtents.z});
    // The margin is at most half the smallest half extent: 0.02 gives 0.01, while 0.08 or more
    // gets the default 0.04.
    _shape->setMargin(std::min(kDefaultMargin, 0.5f * smallest));
    // A compound child has no collision object of its own, so the shape must lead back to the
    // collider.
    _shape->setUserPointer(this);
}

void BoxCollider::PlaceStatic(PhysicsWorld& world) {
    RebuildShape();
    glm::vec3 position;
    glm::quat rotation;
    ReadPose(position, rotation);
    _object = std::make_unique<btCollisionObject>();
    _object->setCollisionShape(_shape.get());
    _object->setWorldTransform(ToBt(position, rotation));
    _object->setUserPointer(this);
    _object->setUserIndex(ObjectKind::Collider);
    _object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Asleep, static boxes keep their bounds until we move them ourselves.
    _object->setActivationState(ISLAND_SLEEPING);
    world.Bullet().addCollisionObject(_object.get(), CollisionGroups::Static,
                                      CollisionGroups::StaticMask);
    world.Changed(*_object);
    _placement = Placement::Static;
    _body = nullptr;
}

void BoxCollider::PlaceTrigger(PhysicsWorld& world, RigidBody* body) {
    RebuildShape();
    _body = body;
    btTransform pose;
    if (body) {
        ReadLocalPose(*body);
        // Starts from the body's pose in Bullet, not its node's, by the same product that
        // FollowBody compares with later.
        pose = body->_rigidBody->getWorldTransform() * ToBt(_localPosition, _localRotation);
    } else {
        glm::vec3 position;
        glm::quat rotation;
        ReadPose(position, rotation);
        pose = ToBt(position, rotation);
    }
    _object = std::make_unique<btCollisionObject>();
    _object->setCollisionShape(_shape.get());
    _object->setWorldTransform(pose);
    _object->setUserPointer(this);
    _object->setUserIndex(ObjectKind::Collider);
    // Static even when a body carries it: the simulation never moves a trigger, FollowBody does.
    _object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    _object->setActivationState(ISLAND_SLEEPING);
    world.Bullet().addCollisionObject(
        _object.get(), body ? CollisionGroups::BodyTrigger : CollisionGroups::StaticTrigger,
        CollisionGroups::TriggerMask);
    world.Changed(*_object);
    _placement = Placement::Trigger;
}

// The shape, local pose and placement are all set before the body is handed the collider. _object
// stays null.
void BoxCollider::PlaceChild(RigidBody& body) {
    RebuildShape();
    ReadLocalPose(body);
    _body = &body;
    _placement = Placement::Child;
    body.AddChild(*this);
}

// Harmless when nothing is placed. Neighbours are dealt with before the removal, while the old
// pose can still be read.
void BoxCollider::Unplace() {
    switch (_placement) {
        case Placement::None:
            return;
        case Placement::Child:
            // The body's compound changes: the body's place is where it shows.
            _world->Changed(*_body->_rigidBody);
            // Sleeping bodies that rested on this box would otherwise hang in the air once it is
            // gone.
            _world->WakeBodiesAround(*_shape, _body->_rigidBody->getWorldTransform() *
                                                  ToBt(_localPosition, _localRotation));
            _body->RemoveChild(*this);
            break;
        case Placement::Trigger:
            // No bodies are woken here: a trigger has no contact response, so nothing can rest on
            // it.
            _world->Changed(*_object);
            _world->RemoveTrigger(*this);
            _world->Bullet().removeCollisionObject(_object.get());
            break;
        case Placement::Static:
            _world->Changed(*_object);
            _world->WakeBodiesAround(*_shape, _object->getWorldTransform());
            _world->Bullet().removeCollisionObject(_object.get());
            break;
    }
    // Freed only after Bullet has let go of it. The shape stays for the next placement.
    _object.reset();
    _body = nullptr;
    _placement = Placement::None;
}

void BoxCollider::ReadLocalPose(const RigidBody& body) {
    glm::vec3 position;
    glm::quat rotation;
    ReadPose(position, rotation);
    const Node& bodyNode = body.GetNode();
    // Undoes the body's rotation but not its scale, so the offset stays in world units. With the
    // body at (10, 0, 0) turned 90 degrees about y, a box at (10, 0, -2) gets the local position
    // (2, 0, 0).
    const glm::quat inverse = glm::inverse(bodyNode.Rotation());
    _localPosition = inverse * (position - bodyNode.Position());
    _localRotation = glm::normalize(inverse * rotation);
}

// Static boxes and static triggers: the node was moved. A scale change needs a new shape.
void BoxCollider::FollowNode() {
    if (HalfExtents() != _shapeHalfExtents) {
        Unplace();
        _world->MarkPlacementsDirty();
        return;
    }
    glm::vec3 position;
    glm::quat rotation;
    ReadPose(position, rotation);
    const bool solid = _placement == Placement::Static;
    // Woken at both the old and the new pose: some bodies may have lost their support, others may
    // now be touched.
    if (solid) _world->WakeBodiesAround(*_shape, _object->getWorldTransform());
    _object->setWorldTransform(ToBt(position, rotation));
    if (solid) _world->WakeBodiesAround(*_shape, _object->getWorldTransform());
    _world->UpdateBounds(*_object);
}

// A node between this collider and its body moved (or was scaled).
void BoxCollider::MovedInBody() {
    if (HalfExtents() != _shapeHalfExtents) {
        Unplace();
        _world->MarkPlacementsDirty();
        return;
    }
    // A child's compound is updated at once; a trigger only stores the new local pose, which
    // FollowBody applies.
    ReadLocalPose(*_body);
    if (_placement == Placement::Child) _body->UpdateChild(*this);
}

// Triggers carried by a body: after each step, at the body's new pose.
void BoxCollider::FollowBody() {
    const btTransform pose =
        _body->_rigidBody->getWorldTransform() * ToBt(_localPosition, _localRotation);
    // A body at rest leaves its triggers where they were: nothing to update, nothing changed.
    if (std::memcmp(&pose, &_object->getWorldTransform(), sizeof pose) == 0) return;
    _object->setWorldTransform(pose);
    _world->UpdateBounds(*_object);
}

// Reads only the node and the box fields, so it also works for colliders that are not placed. When
// it returns false, lo and hi are left as they were.
bool BoxCollider::WorldBounds(const Node& node, bool triggers, glm::vec3& lo, glm::vec3& hi) {
    bool any = false;
    const glm::mat4 world = node.LocalToWorld();
    for (const auto* box : node.GetComponents<BoxCollider>()) {
        if (box->IsTrigger() != triggers) continue;
        for (int k = 0; k < 8; ++k) {
            // The three bits of k pick the corner: k = 5 gives (0.5, -0.5, 0.5), which for size
            // (2, 4, 6) is (1, -2, 3) from the centre. All eight are needed because rotation can
            // make any of them the extreme.
            const glm::vec3 corner(k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f,
                                   k & 4 ? 0.5f : -0.5f);
            const glm::vec3 at =
                glm::vec3(world * glm::vec4(box->Center() + corner * box->Size(), 1.0f));
            // The first corner replaces whatever the caller had in lo and hi.
            lo = any ? glm::min(lo, at) : at;
            hi = any ? glm::max(hi, at) : at;
            any = true;
        }
    }
    return any;
}

}  // namespace Engine::Physics
