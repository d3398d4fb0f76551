#pragma once
#include <vector>

#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace Core::Managament {
class Data;
}
namespace New::Player {
class Player;
}
namespace Player {
class PlayerBase;
}

namespace Core {

// The end of the course: records where it lies, and the first touch by the car wins the
// level and stops the run.
class Finish : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Finish");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    bool IsTriggered() const { return _isTriggered; }

private:
    void Triggered(New::Player::Player* player);
    void Triggered(::Player::PlayerBase* player);
    void Win();
    void EnableFX();

    std::vector<Engine::Ref<Engine::Node>> _fx;
    Engine::Reactive::SubscriptionBag _disposobles;
    Engine::Ref<Engine::Audio::Sound> _finishSound;
    bool _isTriggered = false;
    Managament::Data* _data = nullptr;
};

}  // namespace Core
