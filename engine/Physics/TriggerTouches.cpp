#include "engine/Physics/TriggerTouches.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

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

struct TriggerTouches::Scratch : btBroadphaseAabbCallback, btDbvt::ICollide {
    btDiscreteDynamicsWorld* world = nullptr;
    const btCollisionObject* trigger = nullptr;
    int queryGroup = 0;
    int findMask = 0;
    std::vector<Touch>* touches = nullptr;
    // For the compound being searched.
    const btCollisionObject* compound = nullptr;
    btNodeStack stack;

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
        btCollisionObjectWrapper a(nullptr, trigger->getCollisionShape(), trigger,
                                   trigger->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper b(nullptr, other.getCollisionShape(), &other,
                                   other.getWorldTransform(), -1, -1);
        btDispatcher& dispatcher = *world->getDispatcher();
        btCollisionAlgorithm* algorithm =
            dispatcher.findAlgorithm(&a, &b, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        if (!algorithm) return;
        TouchResult result(&a, &b);
        algorithm->processCollision(&a, &b, world->getDispatchInfo(), &result);
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
        if (result.touched) touches->push_back({&other, -1});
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
        // awake (the trigger sleeps: the body must be awake).
        if (!world->getDispatcher()->needsCollision(compound, trigger)) return;
        if (child->getShapeType() != BOX_SHAPE_PROXYTYPE ||
            trigger->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
            return;
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
        input.m_transformA = childPose;
        input.m_transformB = trigger->getWorldTransform();
        btBoxBoxDetector detector(static_cast<const btBoxShape*>(child),
                                  static_cast<const btBoxShape*>(trigger->getCollisionShape()));
        BoxTouchResult result;
        detector.getClosestPoints(input, result, nullptr);
        if (result.touched) touches->push_back({compound, index});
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
    btVector3 min, max;
    trigger.getCollisionShape()->getAabb(trigger.getWorldTransform(), min, max);
    world.getBroadphase()->aabbTest(min, max, s);
}

}  // namespace Engine::Physics
