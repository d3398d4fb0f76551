#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <utility>

#include "engine/Core/Component.h"
#include "engine/Core/EnumNames.h"

class btGeneric6DofSpring2Constraint;

namespace Engine::Physics {

class PhysicsWorld;
class RigidBody;

// How far a joint lets its body move along or about one axis of the joint frame.
enum class JointMotion { Locked, Limited, Free };

// Ties the body on this node to the connected body (or, with none, to its place in the
// world), holding the pose between them that they had when the joint was anchored. Each
// axis is locked, limited (± the limit) or free. Anchoring happens when the joint enters
// the world and each time the connected body is set.
class Joint : public Component {
public:
    SCRAPDASH_TYPE_NAME("Joint");

    Joint();
    ~Joint() override;

    RigidBody* ConnectedBody() const { return _connectedBody.Get(); }
    // Anchors anew at the bodies' poses of the next physics step.
    void SetConnectedBody(RigidBody* body);
    const glm::vec3& Anchor() const { return _anchor; }
    void SetAnchor(const glm::vec3& anchor);
    void SetLinearMotion(JointMotion x, JointMotion y, JointMotion z, float limit = 0.0f);
    // Limit in degrees.
    void SetAngularMotion(JointMotion x, JointMotion y, JointMotion z, float limit = 0.0f);
    // Holding its bodies right now.
    bool IsActive() const { return _constraint != nullptr; }

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    void Leave();
    void Invalidate();
    // (Re)creates the constraint when both bodies are in the world.
    void Build();
    void Release();
    void ApplyLimits();

    Ref<RigidBody> _connectedBody;
    glm::vec3 _anchor{0.0f};  // in the node's space
    JointMotion _xMotion = JointMotion::Locked;
    JointMotion _yMotion = JointMotion::Locked;
    JointMotion _zMotion = JointMotion::Locked;
    float _linearLimit = 0.0f;
    JointMotion _angularXMotion = JointMotion::Locked;
    JointMotion _angularYMotion = JointMotion::Locked;
    JointMotion _angularZMotion = JointMotion::Locked;
    float _angularLimit = 0.0f;

    PhysicsWorld* _world = nullptr;
    bool _dirty = false;
    bool _hadConnection =
        false;  // a connected body was set; once it is gone the joint holds nothing
    std::unique_ptr<btGeneric6DofSpring2Constraint> _constraint;
    RigidBody* _heldA = nullptr;
    RigidBody* _heldB = nullptr;
};

}  // namespace Engine::Physics

template <>
struct Engine::EnumNames<Engine::Physics::JointMotion> {
    static constexpr bool defined = true;
    static constexpr std::pair<Engine::Physics::JointMotion, const char*> table[] = {
        {Engine::Physics::JointMotion::Locked, "Locked"},
        {Engine::Physics::JointMotion::Limited, "Limited"},
        {Engine::Physics::JointMotion::Free, "Free"}};
};
