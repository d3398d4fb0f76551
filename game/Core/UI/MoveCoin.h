#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/FrameRoutine.h"

namespace Engine::Render {
class Camera;
}

namespace Core::UI {

// Decoration for a destroyed obstacle or enemy: coins pop out at its screen point, burst,
// pause and fly to the HUD's coin counter.
class MoveCoin : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("MoveCoin");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

private:
    void StartMove(Engine::Node* sender);
    Engine::Reactive::FrameRoutine CreateCoin();
    Engine::Reactive::FrameRoutine CoinChain(Engine::Node* coin);
    Engine::Reactive::FrameRoutine Plug();
    Engine::Reactive::FrameRoutine MoveFrom(Engine::Node* coin);
    Engine::Reactive::FrameRoutine Wait(float waitTime);
    Engine::Reactive::FrameRoutine MoveTo(Engine::Node* coin);
    float Delta() const;

    std::vector<Engine::Ref<Engine::Node>> _coins;
    Engine::Ref<Engine::Node> _moneyField;
    float _lifeTimeFrom = 0.0f;
    float _lifeTimeTo = 0.0f;
    float _lifeTimeWait = 0.0f;
    float _waitTimeCreate = 0.0f;
    float _minRandom = 0.0f;
    float _maxRandom = 0.0f;
    Engine::Ref<Engine::Render::Camera> _camera;
    Engine::Ref<Engine::Node> _sender;
};

}  // namespace Core::UI
