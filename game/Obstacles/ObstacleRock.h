#pragma once
#include <vector>

#include "Obstacles/ObstacleBase.h"

namespace Engine::Physics {
class RigidBody;
}

namespace Obstacles {

// A rock pile: its pieces stand still until it dies, then fall apart.
class ObstacleRock : public ObstacleBase {
public:
    SCRAPDASH_TYPE_NAME("ObstacleRock");

    void Describe(Engine::Fields& f) override;
    void Die() override;

private:
    Engine::Ref<Engine::Node> _fx;
    std::vector<Engine::Ref<Engine::Physics::RigidBody>> _rigidbodies;
};

}  // namespace Obstacles
