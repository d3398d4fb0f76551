#pragma once
#include <cstdint>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Physics/TriggerTouches.h"

namespace Engine::Physics {

class BoxCollider;
class PhysicsWorld;

// Trigger overlaps from one physics step to the next: which collider pairs touch, which of
// them are new. Delivery goes in a stable order: enters, then stays, each sorted by the
// creation order of the two colliders; within a pair the trigger side hears first.
class ContactTracker {
public:
    // Runs every placed trigger's contact test against the world.
    void Collect(PhysicsWorld& world);
    void Deliver(PhysicsWorld& world);
    // The collider left the world: its pairs are over, and meeting again is a new enter.
    void Forget(const BoxCollider& collider);
    size_t PairCount() const { return _previous.size(); }

private:
    struct Pair {
        uint64_t first;
        uint64_t second;
        BoxCollider* a;
        BoxCollider* b;
    };
    void AddPair(BoxCollider* trigger, BoxCollider* other);
    // The triggers around what changed since the last step test again.
    void ForgetTouchesAroundChanges(PhysicsWorld& world);
    void FindTouches(PhysicsWorld& world, BoxCollider& trigger);
    static void DeliverSide(PhysicsWorld& world, const Ref<BoxCollider>& self,
                            const Ref<BoxCollider>& other, bool enter);
    // Whether anything listens to the collider's contacts (its own streams, or its node's or
    // its body's): a pair nobody hears on either side is not delivered at all. A long
    // course holds many such pairs (an obstacle's trigger over its own stones and the road).
    static bool Heard(PhysicsWorld& world, const BoxCollider& collider, bool enter);
    static bool Before(const Pair& x, const Pair& y);
    static bool Same(const Pair& x, const Pair& y);

    struct Event {
        Ref<BoxCollider> a, b;
        bool enter;
    };

    TriggerTouches _touches;
    std::vector<Pair> _current;
    std::vector<Pair> _previous;
    std::vector<Pair> _entered;
    std::vector<Event> _events;
};

}  // namespace Engine::Physics
