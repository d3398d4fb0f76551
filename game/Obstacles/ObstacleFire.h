#pragma once
#include <vector>

#include "Obstacles/ObstacleBase.h"

namespace Engine::Render {
class ParticleSystem;
}

namespace Obstacles {

// Flames on the road. The hydrant's water puts them out hit by hit (no coins then).
class ObstacleFire : public ObstacleBase {
public:
    SCRAPDASH_TYPE_NAME("ObstacleFire");

    void Describe(Engine::Fields& f) override;
    void Die() override;

    // One hit of water.
    void SetDamage();
    int Hp() const { return _hp; }

private:
    std::vector<Engine::Ref<Engine::Render::ParticleSystem>> _fires;
    std::vector<Engine::Ref<Engine::Node>> _waters;
    int _hp = 4;
};

}  // namespace Obstacles
