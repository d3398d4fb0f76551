#pragma once
#include "Obstacles/ObstacleBase.h"

namespace New::Player {
class Player;
}

namespace Obstacles {

// A gap in the road. While any part of the car is over it, it checks the whole car: a
// countering part anywhere lets it pass (coins once); none, and the floor gives way and
// the run is lost a second later.
class Fall : public ObstacleBase {
public:
    SCRAPDASH_TYPE_NAME("Fall");

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void Triggered(New::Detail::Detail3D* detail) override;

    bool IsTriggered() const { return _isTriggered; }

protected:
    bool CostsParts() const override { return false; }

private:
    void SendMessage();

    Engine::Ref<Engine::Node> _collider;
    // The car dropping into the gap (the floor that holds is the cleared sound).
    Engine::Ref<Engine::Audio::Sound> _dropSound;
    Engine::Ref<New::Player::Player> _player;
    bool _isTriggered = false;
    // The run has ended elsewhere: the fall's own STOP_GAME would be a second one.
    bool _runOver = false;
};

}  // namespace Obstacles
