#pragma once
#include <vector>

#include "Obstacles/ObstacleBase.h"
#include "engine/Reactive/FrameRoutine.h"

namespace Engine::Physics {
class RigidBody;
}
namespace Engine::Render {
class SkinnedMesh;
}

namespace Obstacles {

// A sand heap: when it dies it flattens (blend shape 0 towards 100) and lets its stones go.
class ObstacleSand : public ObstacleBase {
public:
    SCRAPDASH_TYPE_NAME("ObstacleSand");

    void Describe(Engine::Fields& f) override;
    void Die() override;

private:
    Engine::Reactive::FrameRoutine ChangeValues();

    std::vector<Engine::Ref<Engine::Render::SkinnedMesh>> _mesh;
    std::vector<Engine::Ref<Engine::Physics::RigidBody>> _rocks;
    float _speed = 0.0f;
};

}  // namespace Obstacles
