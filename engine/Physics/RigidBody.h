#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Core/Component.h"

class btCompoundShape;
class btRigidBody;

namespace Engine::Physics {

class BoxCollider;
class PhysicsWorld;

// A simulated body on its node. Its shape is the compound of the box colliders on its node
// and on descendants that have no body of their own. A dynamic body moves its node after
// each physics step; a kinematic one follows its node (or MovePosition/MoveRotation).
class RigidBody : public Component {
public:
    SCRAPDASH_TYPE_NAME("RigidBody");

    RigidBody();
    ~RigidBody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);
    // World-axis locks.
    glm::bvec3 FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(const glm::bvec3& freeze);
    glm::bvec3 FreezePosition() const { return _freezePosition; }
    void SetFreezePosition(const glm::bvec3& freeze);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second, world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // The body's pose in the simulation (the node's until the body is in the world).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Moves through the physics engine at the next physics step: a kinematic body travels
    // there (pushing what is in the way), a dynamic one is placed there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool InWorld() const { return _rigidBody != nullptr; }
    // The colliders that make up the compound right now, in shape order.
    std::vector<BoxCollider*> Colliders() const;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class BoxCollider;
    friend class Joint;
    friend class ContactTracker;

    void Leave();
    void CreateBody(PhysicsWorld& world);
    void DestroyBody();
    void ApplyMotionType();
    void ApplyMassProperties();
    void ApplyDamping();
    void ApplyFactors();
    void ApplyGravity();
    void AddChild(BoxCollider& collider);
    void RemoveChild(BoxCollider& collider);
    void UpdateChild(BoxCollider& collider);
    void FinishShapeChanges();
    // Sync with the node: before a step the node wins if it was moved; after it the body.
    void FollowNode(uint64_t version, uint64_t chain);
    void ApplyMoves();
    void WriteNode();
    // The pose after physics step `step`, kept for drawing between steps.
    void KeepStepPose(int64_t step);
    // The pose `stepsBack` steps before the newest kept one (fractions interpolate).
    void PoseBefore(double stepsBack, glm::vec3& position, glm::quat& rotation) const;
    int Group() const;
    int Mask() const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    glm::bvec3 _freezePosition{false};
    glm::bvec3 _freezeRotation{false};
    // Kept while the body is out of the world, applied when it enters.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _rigidBody;
    bool _massDirty = false;    // compound membership changed
    bool _boundsDirty = false;  // a child moved inside the compound
    std::optional<glm::vec3> _movePosition;
    std::optional<glm::quat> _moveRotation;
    bool _movedThisStep = false;
    uint64_t _syncedVersion = 0;
    uint64_t _syncedChain = 0;
    uint64_t _frameVersion = 0;  // the node's version in the current sync pass
    int _depth = 0;
    // The last few steps' poses, newest at _keptStep; a jump (placed, not moved) fills them
    // all, so the drawing never sweeps across a teleport.
    struct StepPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    static constexpr int kKeptSteps = 4;
    std::array<StepPose, kKeptSteps> _stepPoses{};
    int64_t _keptStep = -1;
    bool _jumped = true;
    // Shape changes that may have put a new part into the ground (see PhysicsWorld::Lift).
    bool _shapeSettled = false;
    bool _drawnMoved = false;  // has a correction in the frame being drawn
};

}  // namespace Engine::Physics
