/*
 * Turns the overlaps of triggers into enter and stay events. Collect builds the sorted list of
 * touching pairs, asking Bullet again only for triggers whose last answer was dropped, and
 * compares it with the previous list to find the new pairs. Deliver then publishes to the
 * colliders' own streams and to those of their nodes and bodies. Handlers may change the world
 * meanwhile, so delivery works on references and checks them again before each publication.
 */
#include "engine/Physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iterator>

#include "engine/Core/Node.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/BulletMath.h"
#include "engine/Physics/CollisionGroups.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/RigidBody.h"

namespace Engine::Physics {

using BulletMath::ToBt;

namespace {

bool Alive(const Ref<BoxCollider>& c) {
    // A collider that is switched off still exists but has no placement, so both are checked.
    return c && c->InWorld();
}

}  // namespace

// Orders by the older collider, then the younger: (1, 5) comes before (2, 3). Using enabling order
// rather than addresses keeps delivery repeatable.
bool ContactTracker::Before(const Pair& x, const Pair& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
}

bool ContactTracker::Same(const Pair& x, const Pair& y) {
    return x.first == y.first && x.second == y.second;
}

// The older collider goes first whichever side found the other. Two triggers with orders 7 and 3
// that find each other both add (3, 7), and Collect drops the duplicate.
void ContactTracker::AddPair(BoxCollider* trigger, BoxCollider* other) {
    if (trigger->_order < other->_order)
        _current.push_back({trigger->_order, other->_order, trigger, other});
    else
        _current.push_back({other->_order, trigger->_order, other, trigger});
}

// A trigger's test sees only what lies in its box: where nothing there was placed, moved,
// woken, put to sleep or removed, its last answer stands. A long course is mostly that.
void ContactTracker::ForgetTouchesAroundChanges(PhysicsWorld& world) {
    struct Forget : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // A body's user pointer is a RigidBody, so the cast holds only for this kind. Clearing
            // the flag on a solid collider does no harm, as only triggers are asked for it.
            if (object->getUserIndex() == ObjectKind::Collider)
                static_cast<BoxCollider*>(object->getUserPointer())->_touchesKnown = false;
            // True lets the search go on to the next object.
            return true;
        }
    } forget;
    for (const auto& [lo, hi] : world._changedBounds)
        world.Bullet().getBroadphase()->aabbTest(ToBt(lo), ToBt(hi), forget);
    world._changedBounds.clear();
}

void ContactTracker::FindTouches(PhysicsWorld& world, BoxCollider& trigger) {
    const int finds =
        trigger._body ? CollisionGroups::BodyTriggerFinds : CollisionGroups::StaticTriggerFinds;
    // Asked in the Query group because that is the only group a trigger's mask accepts.
    _touches.Find(world.Bullet(), *trigger._object, CollisionGroups::Query, finds);
    trigger._touching.clear();
    for (auto& [object, child] : _touches.Touches()) {
        BoxCollider* other = PhysicsWorld::ColliderAt(object, child);
        // A body's own triggers do not hear the body.
        if (!other || other == &trigger || (trigger._body && other->_body == trigger._body))
            continue;
        trigger._touching.push_back(other);
    }
    trigger._touchesKnown = true;
}

// Stale answers must be dropped before the loop reads them.
void ContactTracker::Collect(PhysicsWorld& world) {
    _current.clear();
    ForgetTouchesAroundChanges(world);
    for (BoxCollider* trigger : world._triggers) {
        if (!trigger->_touchesKnown) FindTouches(world, *trigger);
        for (BoxCollider* other : trigger->_touching) AddPair(trigger, other);
    }
    // Both unique and set_difference need this order. With (1, 4) and (2, 3) before and (1, 4) and
    // (2, 5) now, only (2, 5) has entered.
    std::sort(_current.begin(), _current.end(), Before);
    _current.erase(std::unique(_current.begin(), _current.end(), Same), _current.end());
    _entered.clear();
    std::set_difference(_current.begin(), _current.end(), _previous.begin(), _previous.end(),
                        std::back_inserter(_entered), Before);
    // Assigning into the kept vector reuses its storage.
    _previous.assign(_current.begin(), _current.end());
}

// Removing the pairs from _previous too means that a collider which comes back and still overlaps
// enters again.
void ContactTracker::Forget(const BoxCollider& collider) {
    std::erase_if(_previous, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    std::erase_if(_current, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    std::erase_if(_entered, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

void ContactTracker::DeliverSide(PhysicsWorld& world, const Ref<BoxCollider>& self,
                                 const Ref<BoxCollider>& other, bool enter) {
    if (!Alive(self) || !Alive(other)) return;
    const Contact contact{self, other, Ref<RigidBody>(other->AttachedBody())};
    RigidBody* body = self->AttachedBody();
    // Nodes are taken before the first handler runs, since it may detach the collider. The body's
    // node is left out when it is the collider's own, so its stream does not hear the contact
    // twice.
    const Ref<Node> node(self->NodePtr());
    const Ref<Node> bodyNode(body && body->NodePtr() != node.Get() ? body->NodePtr() : nullptr);
    (enter ? self->_enter : self->_stay).OnNext(contact);
    for (const Ref<Node>& listener : {node, bodyNode}) {
        if (!listener || !Alive(self) || !Alive(other)) continue;
        if (PhysicsWorld::NodeStreams* streams = world.FindStreams(listener.Get()))
            (enter ? streams->enter : streams->stay).OnNext(contact);
    }
}

// Checks the same places DeliverSide publishes to: the collider, its node and its body's node.
bool ContactTracker::Heard(PhysicsWorld& world, const BoxCollider& collider, bool enter) {
    if ((enter ? collider._enter : collider._stay).MayBeHeard()) return true;
    const RigidBody* body = collider.AttachedBody();
    for (const Node* node : {collider.NodePtr(), body ? body->NodePtr() : nullptr})
        if (PhysicsWorld::NodeStreams* streams = world.FindStreams(node))
            if ((enter ? streams->enter : streams->stay).MayBeHeard()) return true;
    return false;
}

void ContactTracker::Deliver(PhysicsWorld& world) {
    // Entered pairs are a subset of the current ones, so there are none of those either.
    if (_current.empty()) return;
    // Handlers may switch colliders off or on: hold references, not the live lists. The
    // buffer is kept between steps; a delivery started from inside a handler gets its own.
    std::vector<Event> events;
    events.swap(_events);
    events.clear();
    // Enters are queued before stays, and a new pair gets both in the same step. One listener on
    // either side is enough to queue the pair.
    for (auto& p : _entered)
        if (Heard(world, *p.a, true) || Heard(world, *p.b, true))
            events.push_back({p.a, p.b, true});
    for (auto& p : _current)
        if (Heard(world, *p.a, false) || Heard(world, *p.b, false))
            events.push_back({p.a, p.b, false});
    for (auto& e : events) {
        // An earlier handler in this delivery may have removed either collider.
        if (!Alive(e.a) || !Alive(e.b)) continue;
        // The trigger side hears first (with two triggers, the older one).
        const bool swap = !e.a->IsTrigger() && e.b->IsTrigger();
        const Ref<BoxCollider>& first = swap ? e.b : e.a;
        const Ref<BoxCollider>& second = swap ? e.a : e.b;
        DeliverSide(world, first, second, e.enter);
        DeliverSide(world, second, first, e.enter);
    }
    events.clear();  // nothing held past the step
    // A delivery started by a handler may have left its own buffer here; the larger one is kept.
    if (events.capacity() > _events.capacity()) events.swap(_events);
}

}  // namespace Engine::Physics
