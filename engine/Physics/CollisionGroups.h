#pragma once

namespace Engine::Physics::CollisionGroups {

// Broadphase groups. Triggers make no broadphase pairs at all: they are only found by
// queries (their per-step contact test and ray casts), which run in the Query group.
constexpr int Dynamic = 1 << 0;
constexpr int Kinematic = 1 << 1;
constexpr int Static = 1 << 2;
constexpr int StaticTrigger = 1 << 3;
constexpr int BodyTrigger = 1 << 4;
constexpr int Query = 1 << 5;

constexpr int Solids = Dynamic | Kinematic | Static;
constexpr int Triggers = StaticTrigger | BodyTrigger;

// What each group collides with (pairs form only when both sides agree).
constexpr int DynamicMask = Solids | Query;
constexpr int KinematicMask = Dynamic | Query;
constexpr int StaticMask = Dynamic | Query;
constexpr int TriggerMask = Query;

// What a trigger's contact test looks for: a pair needs a body on at least one side.
constexpr int StaticTriggerFinds = Dynamic | Kinematic | BodyTrigger;
constexpr int BodyTriggerFinds = Solids | Triggers;

}  // namespace Engine::Physics::CollisionGroups

namespace Engine::Physics::ObjectKind {

// Collision objects' user index: what their user pointer is.
constexpr int Collider = 1;  // a BoxCollider (static colliders and triggers)
constexpr int Body = 2;      // a RigidBody, whose compound children point at their colliders

}  // namespace Engine::Physics::ObjectKind
