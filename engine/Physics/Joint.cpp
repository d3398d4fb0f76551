/*
 * Ties a node's body to another body, or to the world, through a Bullet six-axis constraint.
 * Entering the world or changing the anchor or connected body only marks the joint dirty; the
 * world calls Build later, once bodies are placed. Changed limits go straight to a constraint that
 * already exists. Disabling, destroying and destruction share Leave, which does nothing after the
 * first call because Unregister clears _world.
 */
#include "engine/Physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Physics/BulletMath.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/RigidBody.h"

namespace Engine::Physics {

using namespace BulletMath;

namespace {
// Bullet reads lower > upper as a free axis.
void SetAxis(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, float limit) {
    switch (motion) {
        case JointMotion::Locked:
            c.setLimit(axis, 0.0f, 0.0f);
            break;
        case JointMotion::Limited:
            // The sign of the limit does not matter: -2 and 2 both allow -2 to 2.
            c.setLimit(axis, -std::abs(limit), std::abs(limit));
            break;
        case JointMotion::Free:
            c.setLimit(axis, 1.0f, -1.0f);
            break;
    }
}
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    Leave();
}

void Joint::Describe(Fields& f) {
    f("connectedBody", _connectedBody)("anchor", _anchor);
    f("xMotion", _xMotion)("yMotion", _yMotion)("zMotion", _zMotion)("linearLimit", _linearLimit);
    f("angularXMotion", _angularXMotion)("angularYMotion", _angularYMotion);
    f("angularZMotion", _angularZMotion)("angularLimit", _angularLimit);
}

void Joint::OnEnable() {
    // Already registered; going on would list the joint in the world twice.
    if (_world) return;
    // A body named in the scene counts as a connection from the start.
    if (_connectedBody) _hadConnection = true;
    if (PhysicsWorld* world = PhysicsWorld::Of(GetRuntime())) world->Register(*this);
}

void Joint::OnDisable() {
    Leave();
}

void Joint::OnDestroy() {
    Leave();
}

void Joint::Leave() {
    if (_world) _world->Unregister(*this);
}

void Joint::SetConnectedBody(RigidBody* body) {
    _connectedBody = body;
    // Passing null here ties the joint to the world, whereas a body that vanishes later leaves the
    // flag set and the joint idle.
    _hadConnection = body != nullptr;
    Invalidate();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
    _anchor = anchor;
    Invalidate();
}

void Joint::SetLinearMotion(JointMotion x, JointMotion y, JointMotion z, float limit) {
    _xMotion = x;
    _yMotion = y;
    _zMotion = z;
    _linearLimit = limit;
    if (_constraint) ApplyLimits();
}

void Joint::SetAngularMotion(JointMotion x, JointMotion y, JointMotion z, float limit) {
    _angularXMotion = x;
    _angularYMotion = y;
    _angularZMotion = z;
    _angularLimit = limit;
    if (_constraint) ApplyLimits();
}

void Joint::Invalidate() {
    // Outside the world there is nothing to release, and Register marks the joint dirty anyway.
    if (!_world) return;
    Release();
    _dirty = true;
    _world->MarkJointsDirty();
}

void Joint::Build() {
    RigidBody* own = GetNode().GetComponent<RigidBody>();
    RigidBody* other = _connectedBody.Get();
    // _dirty stays set, so the joint is tried again when a registering body raises the world's
    // flag.
    if (!own || !own->InWorld() || own == other) return;  // waits for its body
    if (_hadConnection && !other) {
        _dirty = false;  // the connected body is gone: the joint holds nothing any more
        return;
    }
    if (other && !other->InWorld()) return;
    // The frames keep the bodies' present relative pose as the joint's rest pose.
    const btTransform frameOwn(btQuaternion::getIdentity(), ToBt(_anchor * GetNode().LossyScale()));
    btRigidBody& ownBody = *own->_rigidBody;
    if (other) {
        btRigidBody& otherBody = *other->_rigidBody;
        // Expresses the joint frame in the other body's space, so both frames coincide now. With
        // no rotation or anchor, own at x = 5 and other at x = 2 give x = 3.
        const btTransform frameOther =
            otherBody.getWorldTransform().inverse() * ownBody.getWorldTransform() * frameOwn;
        _constraint = std::make_unique<btGeneric6DofSpring2Constraint>(otherBody, ownBody,
                                                                       frameOther, frameOwn);
    } else {
        _constraint = std::make_unique<btGeneric6DofSpring2Constraint>(ownBody, frameOwn);
    }
    ApplyLimits();
    // The true turns off collisions between the two linked bodies.
    _world->Bullet().addConstraint(_constraint.get(), true);
    // The world compares these in ReleaseJoints to find the constraints that must go before a body
    // does.
    _heldA = own;
    _heldB = other;
    _dirty = false;
}

void Joint::Release() {
    if (!_constraint) return;
    // Bullet keeps a plain pointer to the constraint, so it is removed before it is freed.
    _world->Bullet().removeConstraint(_constraint.get());
    _constraint.reset();
    _heldA = _heldB = nullptr;
}

void Joint::ApplyLimits() {
    SetAxis(*_constraint, 0, _xMotion, _linearLimit);
    SetAxis(*_constraint, 1, _yMotion, _linearLimit);
    SetAxis(*_constraint, 2, _zMotion, _linearLimit);
    // Bullet counts axes 0 to 2 as linear and 3 to 5 as angular, the latter in radians: 90 degrees
    // becomes about 1.571.
    const float angle = glm::radians(_angularLimit);
    SetAxis(*_constraint, 3, _angularXMotion, angle);
    SetAxis(*_constraint, 4, _angularYMotion, angle);
    SetAxis(*_constraint, 5, _angularZMotion, angle);
}

}  // namespace Engine::Physics
