#pragma once
#include <memory>
#include <utility>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace Engine::Physics {

// What touches one trigger box in the world as it stands: the same answer as Bullet's
// contactTest (same broadphase search, same filter, same narrow-phase tests, a touch being a
// point at distance 0 or less), without building and freeing a compound collision algorithm
// per call. Its buffers are kept from call to call, so a steady step allocates nothing.
class TriggerTouches {
public:
    // The other object and, for a compound, the child index (-1 otherwise).
    using Touch = std::pair<const btCollisionObject*, int>;

    TriggerTouches();
    ~TriggerTouches();
    TriggerTouches(const TriggerTouches&) = delete;
    TriggerTouches& operator=(const TriggerTouches&) = delete;

    // Fills Touches() with what touches `trigger`, among objects whose broadphase group is
    // in `findMask` (the query itself is in group `queryGroup`).
    void Find(btDiscreteDynamicsWorld& world, const btCollisionObject& trigger, int queryGroup,
              int findMask);
    const std::vector<Touch>& Touches() const { return _touches; }

private:
    struct Scratch;
    std::unique_ptr<Scratch> _scratch;
    std::vector<Touch> _touches;
};

}  // namespace Engine::Physics
