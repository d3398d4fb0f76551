#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Reactive/Subscription.h"
#include "engine/UI/RectTransform.h"

namespace Enviroment {

// Turns a needle on the HUD to the car's forward speed, from the run's start on; it eases
// towards its target so it sweeps rather than jumps.
class Speedometer : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Speedometer");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    // One frame of the needle.
    void UpdateArrow();
    // Where the needle heads at this forward speed: from `_minCorner` at a stop to
    // `_maxCorner` at `_maxSpeed`, through the angles between them.
    glm::quat TargetRotation(float velocity) const;
    glm::vec3 TargetAngles(float velocity) const;

private:
    void FindCar();

    Engine::Ref<Engine::Physics::RigidBody> _rb;
    Engine::Ref<Engine::UI::RectTransform> _arrow;
    glm::vec3 _minCorner{0.0f};
    glm::vec3 _maxCorner{0.0f};
    float _maxSpeed = 0.0f;
    float _rotateSpeed = 0.0f;
    float _velocity = 0.0f;
    // The needle's eased Euler angles; it rests on `_minCorner` until the first frame.
    glm::vec3 _angle{0.0f};
    bool _angleKnown = false;
    Engine::Reactive::Subscription _follow = Engine::Reactive::Subscription::Ended();
};

}  // namespace Enviroment
