#include "engine/Physics/TriggerTouches.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <unordered_map>

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CollisionGroups.h"
#include "engine/Physics/RigidBody.h"

namespace Engine::Physics {

namespace {

// Whether a narrow-phase test reported a point at distance 0 or less (NaN counts, as it
// does for contactTest's callbacks, which skip only points farther than 0).
struct TouchResult : btManifoldResult {
    bool touched = false;
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (!(depth > 0.0f)) touched = true;
    }
};

struct BoxTouchResult : btDiscreteCollisionDetectorInterface::Result {
    bool touched = false;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (!(depth > 0.0f)) touched = true;
    }
};

}  // namespace

// A box pair's test is a function of the two poses and the two boxes alone. Most pairs on a
// course hold still (an obstacle's trigger over its own stones, a crate over the road), so
// their last answer is kept and given again while nothing of the pair has changed.
struct BoxPairKey {
    const btCollisionObject* trigger;
    const btCollisionObject* other;
    int child;
    bool operator==(const BoxPairKey&) const = default;
};

struct BoxPairHash {
    size_t operator()(const BoxPairKey& k) const {
        const auto a = reinterpret_cast<uintptr_t>(k.trigger);
        const auto b = reinterpret_cast<uintptr_t>(k.other);
        return std::hash<uintptr_t>()(a * 31 + b) ^ std::hash<int>()(k.child);
    }
};

struct BoxPairAnswer {
    btTransform a, b;
    btVector3 halfA, halfB;
    btScalar marginA = 0, marginB = 0;
    bool touched = false;
    uint32_t used = 0;  // the search that last asked
};

namespace {

// Only what is static or moved by the game's own hand: a body Bullet moves changes its pose
// every step it is awake, and keeping its answers would only allocate.
bool HoldsStill(const btCollisionObject& object) {
    if (object.getUserIndex() == ObjectKind::Body) return object.isStaticOrKinematicObject();
    if (object.getUserIndex() != ObjectKind::Collider) return false;
    const RigidBody* body =
        static_cast<const BoxCollider*>(object.getUserPointer())->AttachedBody();
    return !body || body->IsKinematic();
}

bool SameBits(const btTransform& x, const btTransform& y) {
    return std::memcmp(&x, &y, sizeof(btTransform)) == 0;
}

bool SameBits(const btVector3& x, const btVector3& y) {
    return std::memcmp(&x, &y, sizeof(btVector3)) == 0;
}

}  // namespace

struct TriggerTouches::Scratch : btBroadphaseAabbCallback, btDbvt::ICollide {
    btDiscreteDynamicsWorld* world = nullptr;
    const btCollisionObject* trigger = nullptr;
    int queryGroup = 0;
    int findMask = 0;
    std::vector<Touch>* touches = nullptr;
    // For the compound being searched.
    const btCollisionObject* compound = nullptr;
    btNodeStack stack;
    std::unordered_map<BoxPairKey, BoxPairAnswer, BoxPairHash> answers;
    uint32_t search = 0;
    static constexpr uint32_t kForgetAfter = 256;  // searches unasked before an answer goes

    // The kept answer for two boxes at these poses, or a fresh test (kept for next time).
    template <class Test>
    bool BoxPair(const btCollisionObject* other, int child, const btBoxShape& boxA,
                 const btTransform& a, const btBoxShape& boxB, const btTransform& b, Test test) {
        if (!HoldsStill(*trigger) || !HoldsStill(*other)) return test();
        BoxPairAnswer& answer = answers[{trigger, other, child}];
        const bool same = answer.used != 0 && SameBits(answer.a, a) && SameBits(answer.b, b) &&
                          SameBits(answer.halfA, boxA.getHalfExtentsWithMargin()) &&
                          SameBits(answer.halfB, boxB.getHalfExtentsWithMargin()) &&
                          answer.marginA == boxA.getMargin() && answer.marginB == boxB.getMargin();
        answer.used = search;
        if (same) return answer.touched;
        answer.a = a;
        answer.b = b;
        answer.halfA = boxA.getHalfExtentsWithMargin();
        answer.halfB = boxB.getHalfExtentsWithMargin();
        answer.marginA = boxA.getMargin();
        answer.marginB = boxB.getMargin();
        answer.touched = test();
        return answer.touched;
    }

    // Answers of pairs no longer asked about (gone or moved apart) are let go now and then.
    void ForgetUnasked() {
        if (++search % kForgetAfter != 0) return;
        std::erase_if(answers, [this](const auto& entry) {
            return search - entry.second.used > kForgetAfter;
        });
    }

    // Each object the broadphase finds around the trigger, as contactTest's callback.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == trigger) return true;
        const btBroadphaseProxy* handle = other->getBroadphaseHandle();
        const bool filtered = (handle->m_collisionFilterGroup & findMask) != 0 &&
                              (queryGroup & handle->m_collisionFilterMask) != 0;
        if (!filtered) return true;
        if (other->getCollisionShape()->isCompound())
            SearchCompound(*other);
        else
            TestConvex(*other);
        return true;
    }

    // A box against a box or another convex: the algorithm contactTest would make for the
    // pair comes from the dispatcher's pool and goes back to it.
    void TestConvex(const btCollisionObject& other) {
        const btCollisionShape* shapeA = trigger->getCollisionShape();
        const btCollisionShape* shapeB = other.getCollisionShape();
        if (shapeA->getShapeType() == BOX_SHAPE_PROXYTYPE &&
            shapeB->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // Bullet's algorithm may look at whether either side is awake: the key holds both
            // activation states (below -1, apart from a compound's child indices).
            const int awake = trigger->getActivationState() * 8 + other.getActivationState();
            const bool touched =
                BoxPair(&other, -awake - 2, *static_cast<const btBoxShape*>(shapeA),
                        trigger->getWorldTransform(), *static_cast<const btBoxShape*>(shapeB),
                        other.getWorldTransform(), [&] { return TestWithBullet(other); });
            if (touched) touches->push_back({&other, -1});
            return;
        }
        if (TestWithBullet(other)) touches->push_back({&other, -1});
    }

    bool TestWithBullet(const btCollisionObject& other) {
        btCollisionObjectWrapper a(nullptr, trigger->getCollisionShape(), trigger,
                                   trigger->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper b(nullptr, other.getCollisionShape(), &other,
                                   other.getWorldTransform(), -1, -1);
        btDispatcher& dispatcher = *world->getDispatcher();
        btCollisionAlgorithm* algorithm =
            dispatcher.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        if (!algorithm) return false;
        TouchResult result(&a, &b);
        algorithm->processCollision(&a, &b, world->getDispatchInfo(), &result);
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
        return result.touched;
    }

    // A body's compound: its children whose bounds meet the trigger's, each tested box
    // against box, as the compound algorithm does with its child algorithms.
    void SearchCompound(const btCollisionObject& other) {
        const auto* shape = static_cast<const btCompoundShape*>(other.getCollisionShape());
        compound = &other;
        if (const btDbvt* tree = shape->getDynamicAabbTree()) {
            const btTransform inCompound =
                other.getWorldTransform().inverse() * trigger->getWorldTransform();
            btVector3 min, max;
            trigger->getCollisionShape()->getAabb(inCompound, min, max);
            const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(min, max);
            tree->collideTVNoStackAlloc(tree->m_root, bounds, stack, *this);
        } else {
            for (int i = 0; i < shape->getNumChildShapes(); ++i) TestChild(i);
        }
    }

    // A leaf of the compound's tree.
    void Process(const btDbvtNode* leaf) override { TestChild(leaf->dataAsInt); }

    void TestChild(int index) {
        const auto* shape = static_cast<const btCompoundShape*>(compound->getCollisionShape());
        const btCollisionShape* child = shape->getChildShape(index);
        const btTransform childPose =
            compound->getWorldTransform() * shape->getChildTransform(index);
        btVector3 min0, max0, min1, max1;
        child->getAabb(childPose, min0, max0);
        trigger->getCollisionShape()->getAabb(trigger->getWorldTransform(), min1, max1);
        if (!TestAabbAgainstAabb2(min0, max0, min1, max1)) return;
        // Bullet's box pair makes its manifold, and so tests at all, only when one side is
        // awake (the trigger sleeps: the body must be awake). A kinematic body counts as
        // awake even while it rests (see PhysicsWorld::RestStillKinematics).
        const bool awake =
            compound->isActive() || compound->isKinematicObject() || trigger->isActive();
        if (!awake || !compound->checkCollideWith(trigger) || !trigger->checkCollideWith(compound))
            return;
        if (child->getShapeType() != BOX_SHAPE_PROXYTYPE ||
            trigger->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
            return;
        const auto* childBox = static_cast<const btBoxShape*>(child);
        const auto* triggerBox = static_cast<const btBoxShape*>(trigger->getCollisionShape());
        const bool touched = BoxPair(
            compound, index, *childBox, childPose, *triggerBox, trigger->getWorldTransform(), [&] {
                btDiscreteCollisionDetectorInterface::ClosestPointInput input;
                input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
                input.m_transformA = childPose;
                input.m_transformB = trigger->getWorldTransform();
                btBoxBoxDetector detector(childBox, triggerBox);
                BoxTouchResult result;
                detector.getClosestPoints(input, result, nullptr);
                return result.touched;
            });
        if (touched) touches->push_back({compound, index});
    }
};

TriggerTouches::TriggerTouches() : _scratch(std::make_unique<Scratch>()) {
    _touches.reserve(64);
}

TriggerTouches::~TriggerTouches() = default;

void TriggerTouches::Find(btDiscreteDynamicsWorld& world, const btCollisionObject& trigger,
                          int queryGroup, int findMask) {
    _touches.clear();
    Scratch& s = *_scratch;
    s.world = &world;
    s.trigger = &trigger;
    s.queryGroup = queryGroup;
    s.findMask = findMask;
    s.touches = &_touches;
    s.ForgetUnasked();
    btVector3 min, max;
    trigger.getCollisionShape()->getAabb(trigger.getWorldTransform(), min, max);
    world.getBroadphase()->aabbTest(min, max, s);
}

}  // namespace Engine::Physics
