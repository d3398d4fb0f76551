#pragma once
#include <array>

#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Ref.h"

namespace Core::Managament {
class Data;
}
namespace Engine::Physics {
class RigidBody;
}
namespace New::Player {
class Player;
}

namespace Bonus {

// A part to pick up on the course: hidden until the car is near, then shown and let fall;
// the car's touch puts the part into the tray when it has room. Its zone effect says
// whether the tray is full.
class BonusBase : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("BonusBase");

    static constexpr float _maxDistance = 17.0f;

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    bool IsTouch() const { return _isTouch; }
    // The catalogue id of the part this crate holds.
    int PartId() const { return _idDetail; }

private:
    void CheckDistance(float value);
    void CheckInventory(int current, int max);
    void Triggered(New::Player::Player* player);
    void CreateFx(int index);
    void SendMessage();
    New::Player::Player* CurrentPlayer() const;

    int _idDetail = 0;
    Engine::Ref<Engine::Physics::RigidBody> _rb;
    std::array<Engine::Ref<Engine::Node>, 2> _fxZones;
    std::array<Engine::Ref<Engine::NodeTemplate>, 2> _fxTemplates;
    // Taken into the tray, or turned away by a full one.
    Engine::Ref<Engine::Audio::Sound> _pickupSound;
    Engine::Ref<Engine::Audio::Sound> _fullSound;
    bool _isTouch = false;
    Core::Managament::Data* _data = nullptr;
    Engine::Ref<Engine::Node> _transform;
};

}  // namespace Bonus
