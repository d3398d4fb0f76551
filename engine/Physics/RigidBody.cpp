/*
 * Keeps a node and a Bullet body with a compound shape in step. Settings live in plain fields, and
 * the Apply functions copy them into Bullet while a body exists, so values set earlier take effect
 * in CreateBody. Shape edits mark dirty flags that FinishShapeChanges settles in one go. Around a
 * step, FollowNode and ApplyMoves carry outside poses into Bullet, WriteNode carries the result
 * back, and KeepStepPose stores it for PoseBefore to interpolate. Code that places a body sets its
 * world and interpolation transforms together, since Bullet reads a difference between them as
 * motion.
 */
#include "engine/Physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/BulletMath.h"
#include "engine/Physics/CollisionGroups.h"
#include "engine/Physics/PhysicsWorld.h"

namespace Engine::Physics {

using namespace BulletMath;

namespace {
// Bullet takes a mass of zero to mean an immovable body, so dynamic masses are held above it.
constexpr float kMinMass = 1e-4f;

// Drag as designers know it slows a body by (1 - drag * step) each step; Bullet's damping
// keeps (1 - d)^seconds of the velocity. Same slowing at the fixed step.
float DampingFor(float drag, float step) {
    // No drag needs no conversion, and a zero step would divide by zero below.
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    // With drag 2 and step 0.02, keep is 0.96 and the damping is 1 - 0.96^50, about 0.87; Bullet's
    // 0.13^0.02 then gives 0.96 again. Drag of 1 / step or more gives keep 0 and damping 1, a full
    // stop within one step.
    const float keep = std::max(0.0f, 1.0f - drag * step);
    return std::clamp(1.0f - std::pow(keep, 1.0f / step), 0.0f, 1.0f);
}

// Multiplying by the result clears the frozen axes: with only y frozen it is (1, 0, 1), so a
// velocity of (3, 5, 0) becomes (3, 0, 0).
btVector3 Factors(const glm::bvec3& frozen) {
    return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
}
}  // namespace

RigidBody::RigidBody() = default;

// Leave runs while the members still exist. They are then freed in reverse order of declaration,
// the Bullet body before the compound it points to.
RigidBody::~RigidBody() {
    Leave();
}

void RigidBody::Describe(Fields& f) {
    f("mass", _mass)("drag", _drag)("angularDrag", _angularDrag)("useGravity", _useGravity);
    f("isKinematic", _isKinematic);
    f("freezePositionX", _freezePosition.x)("freezePositionY", _freezePosition.y);
    f("freezePositionZ", _freezePosition.z);
    f("freezeRotationX", _freezeRotation.x)("freezeRotationY", _freezeRotation.y);
    f("freezeRotationZ", _freezeRotation.z);
    // Loaded values bypass SetMass, so its floor is repeated here. Negative drags can stay, as
    // DampingFor turns them into no damping.
    if (f.Reading()) _mass = std::max(_mass, kMinMass);
}

void RigidBody::OnEnable() {
    // _world is set in CreateBody, so a body that already has one is not registered twice.
    if (_world) return;
    if (PhysicsWorld* world = PhysicsWorld::Of(GetRuntime())) world->Register(*this);
}

void RigidBody::OnDisable() {
    Leave();
}

void RigidBody::OnDestroy() {
    Leave();
}

void RigidBody::Leave() {
    // Reached from disabling, destruction and the destructor; a body that was never given a world
    // has nothing to undo.
    if (_world) _world->Unregister(*this);
}

// ---- settings -------------------------------------------------------------------------------

void RigidBody::SetMass(float mass) {
    _mass = std::max(mass, kMinMass);
    if (_rigidBody) ApplyMassProperties();
}

void RigidBody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    if (_rigidBody) ApplyDamping();
}

void RigidBody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    if (_rigidBody) ApplyDamping();
}

void RigidBody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (!_rigidBody) return;
    ApplyGravity();
    // Bullet does not integrate a sleeping body, so without this one resting in the air would stay
    // there after gravity is turned on.
    _rigidBody->activate();
}

void RigidBody::SetKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    if (!_rigidBody) return;
    // Bullet takes a new motion type (and its collision groups) only on entering the world.
    auto& bullet = _world->Bullet();
    // The body is taken out before its flags change and put back with the group and mask of the
    // new type, which Group and Mask read from _isKinematic.
    bullet.removeRigidBody(_rigidBody.get());
    ApplyMassProperties();
    // Without this, a leftover gap between the two poses would count as travel in the first step
    // as a kinematic body.
    _rigidBody->setInterpolationWorldTransform(_rigidBody->getWorldTransform());
    bullet.addRigidBody(_rigidBody.get(), Group(), Mask());
    // Adding a body does not give it gravity while the flag set for kinematic bodies is on, so a
    // body turned dynamic gets its gravity here.
    ApplyGravity();
}

void RigidBody::SetFreezeRotation(const glm::bvec3& freeze) {
    _freezeRotation = freeze;
    if (_rigidBody) ApplyFactors();
}

void RigidBody::SetFreezePosition(const glm::bvec3& freeze) {
    _freezePosition = freeze;
    if (_rigidBody) ApplyFactors();
}

// ---- motion ---------------------------------------------------------------------------------

glm::vec3 RigidBody::Velocity() const {
    return _rigidBody ? ToGlm(_rigidBody->getLinearVelocity()) : _velocity;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    _velocity = velocity * ToGlm(Factors(_freezePosition));
    if (!_rigidBody) return;
    _rigidBody->setLinearVelocity(ToBt(_velocity));
    // A zero velocity leaves a sleeping body asleep.
    if (_velocity != glm::vec3(0.0f)) _rigidBody->activate();
}

glm::vec3 RigidBody::AngularVelocity() const {
    return _rigidBody ? ToGlm(_rigidBody->getAngularVelocity()) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
    _angularVelocity = velocity * ToGlm(Factors(_freezeRotation));
    if (!_rigidBody) return;
    _rigidBody->setAngularVelocity(ToBt(_angularVelocity));
    if (_angularVelocity != glm::vec3(0.0f)) _rigidBody->activate();
}

glm::vec3 RigidBody::Position() const {
    return _rigidBody ? ToGlm(_rigidBody->getWorldTransform().getOrigin()) : GetNode().Position();
}

glm::quat RigidBody::Rotation() const {
    return _rigidBody ? ToGlm(_rigidBody->getWorldTransform().getRotation()) : GetNode().Rotation();
}

void RigidBody::MovePosition(const glm::vec3& position) {
    if (_rigidBody)
        _movePosition = position;
    else
        GetNode().SetPosition(position);
}

void RigidBody::MoveRotation(const glm::quat& rotation) {
    if (_rigidBody)
        _moveRotation = glm::normalize(rotation);
    else
        GetNode().SetRotation(rotation);
}

std::vector<BoxCollider*> RigidBody::Colliders() const {
    std::vector<BoxCollider*> out;
    if (!_compound) return out;
    // Each child shape's user pointer leads back to its collider.
    for (int i = 0; i < _compound->getNumChildShapes(); ++i)
        out.push_back(static_cast<BoxCollider*>(_compound->getChildShape(i)->getUserPointer()));
    return out;
}

// ---- the Bullet body ------------------------------------------------------------------------

void RigidBody::CreateBody(PhysicsWorld& world) {
    _world = &world;
    // The first argument turns on the compound's bounds tree, which TriggerTouches searches
    // instead of trying each child.
    _compound = std::make_unique<btCompoundShape>(true, 0);
    // There is no motion state: poses are exchanged with the node explicitly. Inertia starts at
    // zero until ApplyMassProperties sets it.
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get());
    _rigidBody = std::make_unique<btRigidBody>(info);
    const Node& node = GetNode();
    const btTransform pose = ToBt(node.Position(), node.Rotation());
    _rigidBody->setWorldTransform(pose);
    _rigidBody->setInterpolationWorldTransform(pose);
    _rigidBody->setUserPointer(this);
    _rigidBody->setUserIndex(ObjectKind::Body);
    ApplyMassProperties();
    ApplyDamping();
    ApplyFactors();
    _rigidBody->setLinearVelocity(ToBt(_velocity));
    _rigidBody->setAngularVelocity(ToBt(_angularVelocity));
    world.Bullet().addRigidBody(_rigidBody.get(), Group(), Mask());
    ApplyGravity();
    _depth = 0;
    // Counts ancestors: 0 for a root node, 2 for a grandchild of the root.
    for (const Node* n = node.Parent(); n; n = n->Parent()) ++_depth;
    // No earlier pose exists to draw from, so the first KeepStepPose fills every slot.
    _jumped = true;
    _shapeSettled = false;
}

void RigidBody::DestroyBody() {
    if (!_rigidBody) return;
    // The Bullet world and the body hold plain pointers, so the order is fixed: out of the world,
    // then free the body, then its shape.
    _world->Bullet().removeRigidBody(_rigidBody.get());
    _rigidBody.reset();
    _compound.reset();
    // A body that comes back starts at rest, as a fresh one does.
    _velocity = glm::vec3(0.0f);
    _angularVelocity = glm::vec3(0.0f);
    // A move requested but not yet applied must not carry over to the next body.
    _movePosition.reset();
    _moveRotation.reset();
    _massDirty = _boundsDirty = _movedThisStep = false;
}

void RigidBody::ApplyMassProperties() {
    // Read before setMassProps, which marks a zero-mass body static. Writing these earlier flags
    // back leaves a kinematic body kinematic without the static flag.
    const int flags = _rigidBody->getCollisionFlags();
    if (_isKinematic) {
        _rigidBody->setMassProps(0.0f, btVector3(0, 0, 0));
        _rigidBody->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        _rigidBody->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A unit box has inertia m / 12 * (1 + 1) = m / 6, so mass 3 gives 0.5 per axis. Zero here
        // would make an empty body impossible to turn.
        btVector3 inertia(_mass / 6.0f, _mass / 6.0f, _mass / 6.0f);  // a unit box, when empty
        if (_compound->getNumChildShapes() > 0) _compound->calculateLocalInertia(_mass, inertia);
        _rigidBody->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        _rigidBody->setMassProps(_mass, inertia);
        // Forced because a plain state change does not override DISABLE_DEACTIVATION, left over
        // from a kinematic phase.
        _rigidBody->forceActivationState(ACTIVE_TAG);
        _rigidBody->activate(true);
    }
    // The world-space tensor is derived from the local inertia just set and the current rotation.
    _rigidBody->updateInertiaTensor();
}

void RigidBody::ApplyDamping() {
    // The fixed step is built into the result, so a changed step takes effect at the next call.
    const float step = GetRuntime().GetTime().fixedDeltaTime;
    _rigidBody->setDamping(DampingFor(_drag, step), DampingFor(_angularDrag, step));
}

void RigidBody::ApplyFactors() {
    _rigidBody->setLinearFactor(Factors(_freezePosition));
    _rigidBody->setAngularFactor(Factors(_freezeRotation));
    // The factors limit what forces and impulses add; velocity already present on a frozen axis
    // has to be removed separately.
    _rigidBody->setLinearVelocity(_rigidBody->getLinearVelocity() * Factors(_freezePosition));
    _rigidBody->setAngularVelocity(_rigidBody->getAngularVelocity() * Factors(_freezeRotation));
}

void RigidBody::ApplyGravity() {
    const int flags = _rigidBody->getFlags();
    if (_useGravity && !_isKinematic) {
        // The flag decides whether Bullet hands the body the world's gravity by itself, so it is
        // switched together with the value.
        _rigidBody->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        _rigidBody->setGravity(ToBt(_world->Gravity()));
    } else {
        _rigidBody->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        _rigidBody->setGravity(btVector3(0, 0, 0));
    }
}

int RigidBody::Group() const {
    return _isKinematic ? CollisionGroups::Kinematic : CollisionGroups::Dynamic;
}

int RigidBody::Mask() const {
    return _isKinematic ? CollisionGroups::KinematicMask : CollisionGroups::DynamicMask;
}

// ---- compound -------------------------------------------------------------------------------

void RigidBody::AddChild(BoxCollider& collider) {
    _compound->addChildShape(ToBt(collider._localPosition, collider._localRotation),
                             collider._shape.get());
    // Inertia waits for FinishShapeChanges, so adding ten colliders costs one recalculation.
    _massDirty = true;
}

void RigidBody::RemoveChild(BoxCollider& collider) {
    // Bullet moves the last child into the gap: removing child 0 of 3 makes the former child 2 the
    // new child 0, so child indices held from before may no longer match.
    _compound->removeChildShape(collider._shape.get());
    _massDirty = true;
}

void RigidBody::UpdateChild(BoxCollider& collider) {
    for (int i = 0; i < _compound->getNumChildShapes(); ++i) {
        if (_compound->getChildShape(i) != collider._shape.get()) continue;
        // The false skips recalculating the bounds for each moved child; _boundsDirty has it done
        // once later.
        _compound->updateChildTransform(i, ToBt(collider._localPosition, collider._localRotation),
                                        false);
        _boundsDirty = true;
        return;
    }
}

void RigidBody::FinishShapeChanges() {
    if (!_massDirty && !_boundsDirty) return;
    // Bounds come first because Bullet works out a compound's inertia from its bounding box. A
    // child that only moved updates the bounds and leaves the inertia as it was.
    if (_boundsDirty) _compound->recalculateLocalAabb();
    if (_massDirty) ApplyMassProperties();
    _massDirty = _boundsDirty = false;
    _world->Bullet().updateSingleAabb(_rigidBody.get());
}

// ---- node sync ------------------------------------------------------------------------------

void RigidBody::FollowNode(uint64_t version, uint64_t chain) {
    // Recorded even when nothing changed, ahead of the early return.
    _frameVersion = version;
    if (version == _syncedVersion && chain == _syncedChain) return;
    _syncedVersion = version;
    _syncedChain = chain;
    // The node was moved from outside: the body is placed there (no travel in between).
    const Node& node = GetNode();
    const btTransform pose = ToBt(node.Position(), node.Rotation());
    _rigidBody->setWorldTransform(pose);
    _rigidBody->setInterpolationWorldTransform(pose);
    // A sleeping body put in a new place would otherwise hang there instead of falling.
    if (!_isKinematic) _rigidBody->activate(true);
    _world->Bullet().updateSingleAabb(_rigidBody.get());
    _jumped = true;
}

void RigidBody::ApplyMoves() {
    if (!_movePosition && !_moveRotation) return;
    // Starting from the current pose lets a position or a rotation be requested alone without
    // disturbing the other.
    btTransform pose = _rigidBody->getWorldTransform();
    if (_movePosition) pose.setOrigin(ToBt(*_movePosition));
    if (_moveRotation) pose.setRotation(ToBt(*_moveRotation));
    _movePosition.reset();
    _moveRotation.reset();
    // A kinematic body keeps its last pose as the start of the move, so Bullet gives it the
    // velocity that takes it there within the step.
    _rigidBody->setWorldTransform(pose);
    if (!_isKinematic) {
        _rigidBody->setInterpolationWorldTransform(pose);
        _rigidBody->activate(true);
        // Only the dynamic body counts as placed; a kinematic one keeps its pose history, so its
        // travel is drawn smoothly.
        _jumped = true;
    }
    _movedThisStep = true;
    _world->Bullet().updateSingleAabb(_rigidBody.get());
}

void RigidBody::WriteNode() {
    const btTransform& pose = _rigidBody->getWorldTransform();
    Node& node = GetNode();
    node.SetPosition(ToGlm(pose.getOrigin()));
    node.SetRotation(ToGlm(pose.getRotation()));
}

// ---- drawing between steps ------------------------------------------------------------------

void RigidBody::KeepStepPose(int64_t step) {
    const btTransform& pose = _rigidBody->getWorldTransform();
    const StepPose now{ToGlm(pose.getOrigin()), ToGlm(pose.getRotation())};
    // A gap of kKeptSteps or more leaves no slot worth keeping. For a shorter one the skipped
    // steps take the current pose: from step 5 to 7, slots 2 and 3 are written while 0 and 1 keep
    // steps 4 and 5.
    if (_jumped || _keptStep < 0 || step - _keptStep >= kKeptSteps)
        _stepPoses.fill(now);
    else
        for (int64_t s = _keptStep + 1; s <= step; ++s) _stepPoses[s % kKeptSteps] = now;
    _keptStep = step;
    _jumped = false;
}

void RigidBody::PoseBefore(double stepsBack, glm::vec3& position, glm::quat& rotation) const {
    const double back = std::clamp(stepsBack, 0.0, static_cast<double>(kKeptSteps - 1));
    // Stops at 2 so that the earlier pose is still a kept one: 3 steps back gives whole 2 and part
    // 1, while 1.25 gives whole 1 and part 0.25, a quarter of the way from one step back to two.
    const int whole = std::min(static_cast<int>(back), kKeptSteps - 2);
    const float part = static_cast<float>(back - whole);
    auto at = [this](int64_t step) -> const StepPose& {
        // Step numbers can fall below zero early on, where % gives a negative result: -1 becomes
        // (-1 + 4) % 4 = 3.
        return _stepPoses[((step % kKeptSteps) + kKeptSteps) % kKeptSteps];
    };
    const StepPose& later = at(_keptStep - whole);
    const StepPose& earlier = at(_keptStep - whole - 1);
    position = glm::mix(later.position, earlier.position, part);
    rotation = glm::slerp(later.rotation, earlier.rotation, part);
}

}  // namespace Engine::Physics
