#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Core/RuntimeSystem.h"
#include "engine/Physics/Contact.h"
#include "engine/Physics/ContactTracker.h"
#include "engine/Physics/Raycast.h"
#include "engine/Reactive/Observable.h"
#include "engine/Reactive/Subject.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;
class btDiscreteDynamicsWorld;

namespace Engine {
class DrawnPoses;
class Node;
class Runtime;
}  // namespace Engine

namespace Engine::Physics {

class BoxCollider;
class Joint;
class RigidBody;

// The runtime's physics: owns the Bullet world and keeps it in step with the scene.
// Each physics step: nodes that were moved push their pose to their bodies and colliders,
// one fixed simulation step runs, dynamic bodies write their pose back to their nodes;
// then the trigger contacts of that step are delivered. Before each draw, moving bodies are
// given the pose between their last steps that the drawn moment falls on (DrawnPoses).
class PhysicsWorld : public RuntimeSystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // The runtime's physics world; null when physics is not registered.
    static PhysicsWorld* Of(Runtime& runtime);

    const glm::vec3& Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);

    void Simulate(float step) override;
    void DispatchContacts() override;
    void EndFrame() override;
    void PrepareDraw() override;
    int64_t StepCount() const { return _stepCount; }

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, uint32_t layerMask = AllLayers,
                                      TriggerQuery triggers = TriggerQuery::Ignore);

    // Contacts heard by the colliders on the node and, when the node carries a body, by
    // every collider of that body (its compound parts and the triggers it carries).
    Reactive::Observable<Contact> TriggerEnter(Node& node);
    Reactive::Observable<Contact> TriggerStay(Node& node);

    // Places colliders and bodies enabled since the last step, rebuilds changed compounds
    // and joints. Steps and ray casts do it themselves.
    void Flush();

    // For this module's components and queries.
    Runtime& GetRuntime() const { return _runtime; }
    btDiscreteDynamicsWorld& Bullet() const { return *_dynamicsWorld; }
    // The collider behind a collision object (for a body, its compound child).
    static BoxCollider* ColliderAt(const btCollisionObject* object, int childIndex);

private:
    friend class BoxCollider;
    friend class RigidBody;
    friend class Joint;
    friend class ContactTracker;

    struct BulletState;
    struct NodeStreams {
        Ref<Node> node;
        Reactive::Subject<Contact> enter;
        Reactive::Subject<Contact> stay;
    };

    // Registration, from the components' enable and disable hooks.
    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void ReleaseJoints(RigidBody& body);
    void MarkPlacementsDirty() { _placementsDirty = true; }
    void MarkJointsDirty() { _jointsDirty = true; }
    uint64_t NextOrder() { return ++_order; }

    void FlushPlacements();
    void BuildJoints();
    void PlaceColliders();
    void Place(BoxCollider& collider, RigidBody* body);
    RigidBody* FindBody(const Node& node) const;
    void SortBodies();
    void SyncFromNodes();
    void SyncCollider(BoxCollider& collider);
    void WriteBack();
    // A solid part that joined a moving body, or moved inside it, may sit in the ground under
    // it: the body is lifted until the part stands on it, never left for the solver to push
    // (which can press the whole body down through a thin road).
    void QueueLift(BoxCollider& collider);
    void LiftQueued();
    void LiftOntoGround(BoxCollider& collider);
    void RemoveTrigger(BoxCollider& collider);
    // Bodies asleep on a box that goes or moves would otherwise hang in the air.
    void WakeBodiesAround(const btCollisionShape& shape, const btTransform& pose);
    void AddTrigger(BoxCollider& collider);
    NodeStreams& StreamsOf(Node& node);
    NodeStreams* FindStreams(const Node* node);

    Runtime& _runtime;
    std::unique_ptr<BulletState> _bullet;
    btDiscreteDynamicsWorld* _dynamicsWorld = nullptr;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};

    std::vector<BoxCollider*> _colliders;  // registered, in creation order
    std::vector<BoxCollider*> _triggers;   // placed triggers, in creation order
    std::vector<RigidBody*> _bodies;       // registered, parents before children
    std::vector<Joint*> _joints;
    bool _placementsDirty = false;
    bool _jointsDirty = false;
    bool _bodiesUnsorted = false;
    uint64_t _order = 0;
    int64_t _stepCount = 0;

    std::vector<BoxCollider*> _liftQueue;  // within one FlushPlacements
    DrawnPoses* _drawn = nullptr;

    ContactTracker _contacts;
    std::unordered_map<const Node*, NodeStreams> _nodeStreams;
};

}  // namespace Engine::Physics
