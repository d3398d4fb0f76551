#include "engine/Physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/DrawnPoses.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/BulletMath.h"
#include "engine/Physics/CollisionGroups.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/RigidBody.h"

namespace Engine::Physics {

using namespace BulletMath;

// Members are destroyed in reverse order, so the world, which points at all the others, must stay
// last.
struct PhysicsWorld::BulletState {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

namespace {

constexpr float kMaxRayLength = 1e6f;
constexpr float kWakeSlack = 0.05f;
constexpr float kLiftSlack = 0.05f;
// Less than this apart (times the distance from the origin, as float rounding grows with it),
// a drawn pose is the node's own: a hundredth of a pixel at most.
constexpr float kStillDistance = 1e-5f;
constexpr float kStillTurn = 1e-6f;  // of a quaternion's parts: a few millionths of a radian

// Which nodes lie above a node: a changed signature means it was moved to another parent
// somewhere up the line (the transform version alone can come out the same).
uint64_t ChainOf(const Node& node) {
    uint64_t h = 1469598103934665603ull;
    // Mixes in the addresses one after another, starting with the node itself, so the order of the
    // ancestors counts as well as which they are.
    for (const Node* n = &node; n; n = n->Parent())
        h = (h ^ reinterpret_cast<uintptr_t>(n)) * 1099511628211ull;
    return h;
}

int DepthOf(const Node& node) {
    int depth = 0;
    for (const Node* n = node.Parent(); n; n = n->Parent()) ++depth;
    return depth;
}

// Keeps the order of the remaining items, which the lists sorted by creation order depend on. An
// item that is not listed is ignored.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : _runtime(runtime), _bullet(std::make_unique<BulletState>()) {
    _drawn = &DrawnPoses::Of(runtime);
    _dynamicsWorld = &_bullet->world;
    _dynamicsWorld->setGravity(ToBt(_gravity));
    // Static boxes sleep and have their bounds updated when we move them, not every step.
    _dynamicsWorld->setForceUpdateAllAabbs(false);
}

// Walks copies of the lists, because Unregister erases from the originals. Joints go first, since
// their constraints refer to the bodies.
PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (nodes outside every scene) let go of it.
    for (Joint* j : std::vector<Joint*>(_joints)) Unregister(*j);
    for (BoxCollider* c : std::vector<BoxCollider*>(_colliders)) Unregister(*c);
    for (RigidBody* b : std::vector<RigidBody*>(_bodies)) Unregister(*b);
}

PhysicsWorld* PhysicsWorld::Of(Runtime& runtime) {
    return runtime.GetSystem<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _dynamicsWorld->setGravity(ToBt(gravity));
    // Bullet only tells awake bodies; every body should hear it.
    for (RigidBody* b : _bodies) {
        b->ApplyGravity();
        // A sleeping body would otherwise stay where it is under the new gravity.
        if (!b->_isKinematic && b->_useGravity) b->_rigidBody->activate();
    }
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::Register(BoxCollider& collider) {
    // Zero means no order given yet. A collider that is switched off and on keeps its number and
    // so returns to its old place in the list.
    if (collider._order == 0) collider._order = NextOrder();
    collider._world = this;
    auto at = std::upper_bound(
        _colliders.begin(), _colliders.end(), &collider,
        [](const BoxCollider* a, const BoxCollider* b) { return a->_order < b->_order; });
    _colliders.insert(at, &collider);
    // Placement waits for the next flush, as the body it belongs to may register after it.
    _placementsDirty = true;
}

void PhysicsWorld::Unregister(BoxCollider& collider) {
    collider.Unplace();
    // The tracker holds plain pointers, so its pairs with this collider have to go now.
    _contacts.Forget(collider);
    EraseOne(_colliders, &collider);
    collider._world = nullptr;
}

void PhysicsWorld::Register(RigidBody& body) {
    body.CreateBody(*this);
    // Takes the node's present state as synced, so the first sync does not report a move that
    // never happened.
    body._syncedVersion = body.GetNode().TransformVersion();
    body._syncedChain = ChainOf(body.GetNode());
    _bodies.push_back(&body);
    _bodiesUnsorted = true;
    _placementsDirty = true;  // colliders below may belong to it now
    // Gives joints that were waiting for this body another try.
    _jointsDirty = true;
}

void PhysicsWorld::Unregister(RigidBody& body) {
    // The order matters: joints let go while the Bullet body still exists, neighbours are woken
    // while the compound still has its children to give its bounds, and the colliders leave the
    // compound before the body is destroyed.
    ReleaseJoints(body);
    if (body._rigidBody) WakeBodiesAround(*body._compound, body._rigidBody->getWorldTransform());
    for (BoxCollider* c : _colliders)
        if (c->_body == &body) c->Unplace();
    body.DestroyBody();
    EraseOne(_bodies, &body);
    body._world = nullptr;
    _placementsDirty = true;  // its colliders go to the body above, or become static
}

void PhysicsWorld::Register(Joint& joint) {
    joint._world = this;
    joint._dirty = true;
    _joints.push_back(&joint);
    _jointsDirty = true;
}

void PhysicsWorld::Unregister(Joint& joint) {
    // Release reaches Bullet through _world, so _world is cleared last.
    joint.Release();
    EraseOne(_joints, &joint);
    joint._world = nullptr;
}

void PhysicsWorld::ReleaseJoints(RigidBody& body) {
    for (Joint* j : _joints) {
        if (j->_heldA != &body && j->_heldB != &body) continue;
        j->Release();
        // Stays dirty, so the joint is built again if the body comes back; Register raises
        // _jointsDirty then.
        j->_dirty = true;
    }
}

void PhysicsWorld::AddTrigger(BoxCollider& collider) {
    // Sorted by creation order, so the contact tests run in the same order each step.
    auto at = std::upper_bound(
        _triggers.begin(), _triggers.end(), &collider,
        [](const BoxCollider* a, const BoxCollider* b) { return a->_order < b->_order; });
    _triggers.insert(at, &collider);
}

void PhysicsWorld::RemoveTrigger(BoxCollider& collider) {
    EraseOne(_triggers, &collider);
}

// A sleeping body does not notice that what it rested on is gone, so the dynamic bodies whose
// bounds touch the shape's are woken.
void PhysicsWorld::WakeBodiesAround(const btCollisionShape& shape, const btTransform& pose) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* body =
                btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (body && !body->isStaticOrKinematicObject()) body->activate(true);
            return true;
        }
    } waker;
    btVector3 min, max;
    shape.getAabb(pose, min, max);
    // Widens the box by 0.05 on each side, to reach bodies that rest against the shape across a
    // small gap.
    const btVector3 slack(kWakeSlack, kWakeSlack, kWakeSlack);
    _dynamicsWorld->getBroadphase()->aabbTest(min - slack, max + slack, waker);
}

// ---- placement ------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Joints come second, so they are built on bodies whose shape changes are finished.
    FlushPlacements();
    BuildJoints();
}

void PhysicsWorld::FlushPlacements() {
    if (_placementsDirty) {
        _placementsDirty = false;
        PlaceColliders();
    }
    for (RigidBody* b : _bodies) b->FinishShapeChanges();
    LiftQueued();
    for (RigidBody* b : _bodies) b->_shapeSettled = true;
    if (_bodiesUnsorted) SortBodies();
}

void PhysicsWorld::BuildJoints() {
    if (!_jointsDirty) return;
    // A joint that cannot be built yet keeps its own _dirty, but is only tried again once
    // something raises this flag.
    _jointsDirty = false;
    for (Joint* j : _joints)
        if (j->_dirty) j->Build();
}

void PhysicsWorld::PlaceColliders() {
    for (BoxCollider* c : _colliders) {
        RigidBody* body = FindBody(c->GetNode());
        // Right means placed, under the body found now, and in the role _isTrigger asks for.
        // Colliders that pass are left untouched; the others are taken out and placed anew.
        const bool placedRight =
            c->_placement != BoxCollider::Placement::None && c->_body == body &&
            (c->_placement == BoxCollider::Placement::Trigger) == c->_isTrigger;
        if (placedRight) continue;
        c->Unplace();
        Place(*c, body);
    }
}

void PhysicsWorld::Place(BoxCollider& collider, RigidBody* body) {
    if (collider._isTrigger) {
        collider.PlaceTrigger(*this, body);
        AddTrigger(collider);
    } else if (body) {
        collider.PlaceChild(*body);
        QueueLift(collider);
    } else {
        collider.PlaceStatic(*this);
    }
    const Node& node = collider.GetNode();
    uint64_t version = node.TransformVersion();
    if (body) version -= body->GetNode().TransformVersion();
    collider.Remember(version, ChainOf(node));
}

// The nearest enabled body on the node or above it.
RigidBody* PhysicsWorld::FindBody(const Node& node) const {
    // A body that is disabled or belongs to another world does not end the search, which goes on
    // to the parents.
    for (const Node* n = &node; n; n = n->Parent())
        for (auto& component : n->Components())
            if (auto* body = dynamic_cast<RigidBody*>(component.get());
                body && body->_world == this && body->InWorld())
                return body;
    return nullptr;
}

// Parents write back before their children, so a child's world pose lands where it should.
void PhysicsWorld::SortBodies() {
    // Depths are computed once up front, so the comparisons need not walk the tree. The stable
    // sort keeps bodies of equal depth in their former order.
    for (RigidBody* b : _bodies) b->_depth = DepthOf(b->GetNode());
    std::stable_sort(_bodies.begin(), _bodies.end(),
                     [](const RigidBody* a, const RigidBody* b) { return a->_depth < b->_depth; });
    _bodiesUnsorted = false;
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float step) {
    FlushPlacements();
    SyncFromNodes();
    FlushPlacements();
    BuildJoints();  // after the sync, so joints anchor at the poses the nodes were given
    for (RigidBody* b : _bodies) b->ApplyMoves();
    _dynamicsWorld->stepSimulation(step, 0, step);
    WriteBack();
    ++_stepCount;
    for (RigidBody* b : _bodies) b->KeepStepPose(_stepCount);
}

void PhysicsWorld::PrepareDraw() {
    _drawn->Clear();
    const Time& time = _runtime.GetTime();
    const double step = time.fixedDeltaTime;
    if (step <= 0.0) return;
    // The drawn moment, counted back from the last step: one step behind the game's time, so
    // it always falls between two kept steps, and back again by the part of the last frame
    // not yet reached by the drawing.
    const double frame = std::min(time.deltaTime, time.maximumDeltaTime);
    const double behind =
        step - _runtime.PhysicsRemainder() + (1.0 - _runtime.DrawFraction()) * frame;
    const double stepsBack = behind / step;
    for (RigidBody* b : _bodies) {
        b->_drawnMoved = false;
        if (!b->_rigidBody || b->_keptStep != _stepCount) continue;
        const Node& node = b->GetNode();
        const glm::vec3 at = node.Position();
        const glm::quat turn = node.Rotation();
        // A node put somewhere else since the step (by game code) is drawn where it is.
        glm::vec3 newest;
        glm::quat newestTurn;
        b->PoseBefore(0.0, newest, newestTurn);
        if (glm::any(glm::greaterThan(glm::abs(newest - at), glm::vec3(1e-4f)))) continue;
        glm::vec3 position;
        glm::quat rotation;
        b->PoseBefore(stepsBack, position, rotation);
        // Drawn where it is to within a hair (a body at rest, its pose read back from Bullet
        // a rounding off): no correction, so a still screen stays still.
        const glm::vec4 q(rotation.x, rotation.y, rotation.z, rotation.w);
        const glm::vec4 t(turn.x, turn.y, turn.z, turn.w);
        const bool still = glm::all(glm::lessThanEqual(glm::abs(position - at),
                                                       kStillDistance * (1.0f + glm::abs(at)))) &&
                           (glm::all(glm::lessThanEqual(glm::abs(q - t), glm::vec4(kStillTurn))) ||
                            glm::all(glm::lessThanEqual(glm::abs(q + t), glm::vec4(kStillTurn))));
        if (still) continue;
        const glm::mat4 drawn = glm::translate(glm::mat4(1.0f), position) *
                                glm::mat4_cast(rotation * glm::inverse(turn));
        _drawn->Add(node, drawn * glm::translate(glm::mat4(1.0f), -at));
        b->_drawnMoved = true;
    }
    if (_drawn->Empty()) return;
    // A body carried by a moving one but resting itself is drawn where it is.
    for (RigidBody* b : _bodies)
        if (!b->_drawnMoved && b->_depth > 0 && b->_rigidBody && _drawn->For(b->GetNode()))
            _drawn->Add(b->GetNode(), glm::mat4(1.0f));
}

void PhysicsWorld::SyncFromNodes() {
    for (RigidBody* b : _bodies) {
        const Node& node = b->GetNode();
        const uint64_t chain = ChainOf(node);
        // A new parent can mean a new depth, so the write-back order is worked out again.
        if (chain != b->_syncedChain) _bodiesUnsorted = true;
        b->FollowNode(node.TransformVersion(), chain);
    }
    for (BoxCollider* c : _colliders)
        if (c->_placement != BoxCollider::Placement::None) SyncCollider(*c);
}

void PhysicsWorld::SyncCollider(BoxCollider& collider) {
    const Node& node = collider.GetNode();
    if (ChainOf(node) != collider._syncedChain) {
        // Moved to another parent: it may belong to another body now.
        collider.Unplace();
        _placementsDirty = true;
        return;
    }
    uint64_t version = node.TransformVersion();
    if (collider._body) version -= collider._body->_frameVersion;
    if (version == collider._syncedVersion) return;
    collider._syncedVersion = version;
    if (collider._body) {
        collider.MovedInBody();
        if (collider._placement == BoxCollider::Placement::Child) QueueLift(collider);
    } else {
        collider.FollowNode();
    }
}

void PhysicsWorld::QueueLift(BoxCollider& collider) {
    // A body coming into the world brings its parts as the scene placed them.
    RigidBody* body = collider._body;
    if (body && body->_shapeSettled && !body->_isKinematic) _liftQueue.push_back(&collider);
}

void PhysicsWorld::LiftQueued() {
    for (BoxCollider* c : _liftQueue)
        if (c->_placement == BoxCollider::Placement::Child) LiftOntoGround(*c);
    _liftQueue.clear();
}

void PhysicsWorld::LiftOntoGround(BoxCollider& collider) {
    RigidBody& body = *collider._body;
    btTransform pose = body._rigidBody->getWorldTransform();
    btVector3 lo, hi;
    collider._shape->getAabb(pose * ToBt(collider._localPosition, collider._localRotation), lo, hi);
    // Ground is a static solid box under the body's centre that the part overlaps from above.
    struct Ground : btBroadphaseAabbCallback {
        btVector3 lo, hi;
        btScalar centre = 0, lift = 0;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const int flags = object->getCollisionFlags();
            if (object->getUserIndex() != ObjectKind::Collider ||
                !(flags & btCollisionObject::CF_STATIC_OBJECT) ||
                (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE))
                return true;
            btVector3 groundLo, groundHi;
            object->getCollisionShape()->getAabb(object->getWorldTransform(), groundLo, groundHi);
            const bool overlaps = groundLo.x() < hi.x() && lo.x() < groundHi.x() &&
                                  groundLo.z() < hi.z() && lo.z() < groundHi.z();
            if (overlaps && groundHi.y() <= centre) lift = btMax(lift, groundHi.y() - lo.y());
            return true;
        }
    } ground;
    ground.lo = lo;
    ground.hi = hi;
    ground.centre = pose.getOrigin().y();
    _dynamicsWorld->getBroadphase()->aabbTest(lo, hi, ground);
    // A graze the solver settles itself is left to it.
    if (ground.lift <= kLiftSlack) return;
    pose.getOrigin().setY(pose.getOrigin().y() + ground.lift);
    body._rigidBody->setWorldTransform(pose);
    body._rigidBody->setInterpolationWorldTransform(pose);
    body._rigidBody->activate(true);
    _dynamicsWorld->updateSingleAabb(body._rigidBody.get());
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* b : _bodies) {
        // A sleeping dynamic body has no new pose to write, and a kinematic one has one only if it
        // was moved in this step.
        const bool moved = b->_isKinematic ? b->_movedThisStep : b->_rigidBody->isActive();
        b->_movedThisStep = false;
        if (moved) b->WriteNode();
        // A dynamic body answers to physics, not to its parent's moves; a kinematic one
        // follows its node wherever its parents take it.
        if (moved || !b->_isKinematic) {
            const Node& node = b->GetNode();
            // Read after WriteNode, so the body's own write does not look like an outside move at
            // the next sync.
            b->_syncedVersion = node.TransformVersion();
            b->_syncedChain = ChainOf(node);
        }
    }
    // Triggers on a body are separate objects that the step does not carry along, so they catch up
    // here, after the bodies have their new poses.
    for (BoxCollider* t : _triggers)
        if (t->_body) t->FollowBody();
}

// ---- contacts -------------------------------------------------------------------------------

void PhysicsWorld::DispatchContacts() {
    // All overlaps are gathered before the first handler runs, so a handler that moves things does
    // not change which pairs were found.
    _contacts.Collect(*this);
    _contacts.Deliver(*this);
}

void PhysicsWorld::EndFrame() {
    // Drops the streams of nodes that no longer exist. Until then the lookups compare the stored
    // reference, so a new node at an old address does not inherit them.
    if (!_nodeStreams.empty())
        std::erase_if(_nodeStreams, [](const auto& entry) { return !entry.second.node; });
}

Reactive::Observable<Contact> PhysicsWorld::TriggerEnter(Node& node) {
    // Asking creates the entry, so delivery finds no streams for a node that nobody has asked
    // about.
    return StreamsOf(node).enter.AsObservable();
}

Reactive::Observable<Contact> PhysicsWorld::TriggerStay(Node& node) {
    return StreamsOf(node).stay.AsObservable();
}

PhysicsWorld::NodeStreams& PhysicsWorld::StreamsOf(Node& node) {
    auto it = _nodeStreams.find(&node);
    // An entry left by a destroyed node at the same address starts afresh.
    if (it == _nodeStreams.end() || it->second.node.Get() != &node)
        it = _nodeStreams.insert_or_assign(&node, NodeStreams{Ref<Node>(&node), {}, {}}).first;
    return it->second;
}

PhysicsWorld::NodeStreams* PhysicsWorld::FindStreams(const Node* node) {
    if (!node || _nodeStreams.empty()) return nullptr;
    auto it = _nodeStreams.find(node);
    return it != _nodeStreams.end() && it->second.node.Get() == node ? &it->second : nullptr;
}

BoxCollider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    // The user index has to be checked before the cast, because the user pointer carries no type.
    if (object->getUserIndex() == ObjectKind::Collider)
        return static_cast<BoxCollider*>(object->getUserPointer());
    if (object->getUserIndex() != ObjectKind::Body) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    // A compound hit without a child arrives as -1 and belongs to no collider.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<BoxCollider*>(compound->getChildShape(childIndex)->getUserPointer());
}

// ---- ray casts ------------------------------------------------------------------------------

namespace {

// The nearest hit whose collider's layer is in the mask, skipping boxes the ray starts in.
struct NearestColliderHit : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    uint32_t layerMask;
    BoxCollider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    NearestColliderHit(const btVector3& f, const btVector3& t, uint32_t mask)
        : from(f), to(t), layerMask(mask) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex; a plain box comes
        // without shape info and gets -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        BoxCollider* hit = PhysicsWorld::ColliderAt(result.m_collisionObject, child);
        // The closest fraction starts at 1 and shrinks with each accepted hit. Returning it
        // unchanged rejects this hit and lets the search go on to boxes behind it.
        if (!hit || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Layer 3 tests bit 1 << 3, so a mask of 8 admits that layer alone. Layers must lie
        // between 0 and 31 for the shift to be valid.
        if (!(layerMask & (1u << hit->GetNode().Layer()))) return m_closestHitFraction;
        if (StartsInside(result.m_collisionObject, child)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = hit;
        // A local normal is only rotated into the world, since a direction takes no translation.
        normal = normalInWorld ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    bool StartsInside(const btCollisionObject* object, int child) const {
        btTransform pose = object->getWorldTransform();
        const btCollisionShape* shape = object->getCollisionShape();
        if (child >= 0) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // The child's transform is relative to the compound, so the two are combined to get
            // the box's world pose.
            pose = pose * compound->getChildTransform(child);
            shape = compound->getChildShape(child);
        }
        // Relies on each collider's shape being a btBoxShape; with another shape the cast would be
        // invalid.
        const auto* box = static_cast<const btBoxShape*>(shape);
        const btVector3 local = pose.invXform(from);
        const btVector3 half = box->getHalfExtentsWithMargin();
        // The comparison is strict, so a start exactly on a face counts as outside: with a half
        // extent of 1, 0.9 is inside and 1.0 is not.
        return btFabs(local.x()) < half.x() && btFabs(local.y()) < half.y() &&
               btFabs(local.z()) < half.z();
    }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                TriggerQuery triggers) {
    const float length = glm::length(direction);
    // Negated comparisons also catch NaN, which then gives no hit, just like a zero distance or
    // direction.
    if (!(maxDistance > 0.0f) || !(length > 1e-8f)) return std::nullopt;
    // Places colliders registered since the last step, so the ray can hit them. Node moves are not
    // synced here but in Simulate.
    Flush();
    // An infinite distance is allowed; the cap keeps the end point finite.
    const float distance = std::min(maxDistance, kMaxRayLength);
    // Dividing by the length makes the distance independent of it: direction (0, 0, 2) with
    // distance 10 ends 10 units away, not 20.
    const glm::vec3 end = origin + direction / length * distance;
    NearestColliderHit callback(ToBt(origin), ToBt(end), layerMask);
    callback.m_collisionFilterGroup = CollisionGroups::Query;
    callback.m_collisionFilterMask =
        CollisionGroups::Solids |
        (triggers == TriggerQuery::Collide ? CollisionGroups::Triggers : 0);
    // Selects Bullet's GJK ray test for convex shapes in place of the default sub-simplex one.
    callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    _dynamicsWorld->rayTest(callback.from, callback.to, callback);
    if (!callback.collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.collider;
    hit.rigidBody = callback.collider->AttachedBody();
    // A box on a body reports the body's node, while hit.collider still tells which box was
    // struck.
    hit.node = hit.rigidBody ? hit.rigidBody->NodePtr() : callback.collider->NodePtr();
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a 40 unit ray is a distance of 10.
    hit.distance = distance * callback.m_closestHitFraction;
    hit.point = origin + (end - origin) * callback.m_closestHitFraction;
    hit.normal = glm::normalize(ToGlm(callback.normal));
    return hit;
}

}  // namespace Engine::Physics
