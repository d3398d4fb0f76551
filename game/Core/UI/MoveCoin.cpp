/*
 * Flies a row of coins from a destroyed object to the money field. A DIE message reaches
 * StartMove, whose CreateCoin routine releases the coins one after another, and each then runs its
 * own CoinChain: scatter, pause, fly to the field, hide. The coin nodes are reused between
 * flights, so a chain ends by deactivating its coin instead of destroying it.
 */
#include "Core/UI/MoveCoin.h"

#include <algorithm>

#include "Core/Notify/GameMessages.h"
#include "engine/Core/Random.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/Camera.h"
#include "engine/UI/RectTransform.h"

namespace Core::UI {

void MoveCoin::Describe(Engine::Fields& f) {
    f("_coins", _coins)("_moneyField", _moneyField)("_lifeTimeFrom", _lifeTimeFrom)("_lifeTimeTo", _lifeTimeTo)(
        "_lifeTimeWait", _lifeTimeWait)("_waitTimeCreate", _waitTimeCreate)("_minRandom", _minRandom)(
        "_maxRandom", _maxRandom);
}

void MoveCoin::OnStart() {
    // A rect's first contact places it from its file; have it now, so the positions a flight
    // writes are the ones kept.
    for (auto& coin : _coins)
        if (auto* rect = coin ? coin->GetComponent<Engine::UI::RectTransform>() : nullptr) rect->AnchoredPosition();
    _camera = Engine::Ref<Engine::Render::Camera>(Engine::Render::Camera::Main(GetRuntime()));
    Notify::GameMessages::On(*this, Notify::StateGame::DIE, [this](const Notify::MessageService& m) {
        StartMove(m.Sender() ? m.Sender()->NodePtr() : nullptr);
    });
}

float MoveCoin::Delta() const { return GetRuntime().GetTime().deltaTime; }

void MoveCoin::StartMove(Engine::Node* sender) {
    // A message whose sender is already gone has no point to start from: no flight.
    if (!sender) return;
    _sender = Engine::Ref<Engine::Node>(sender);
    StartRoutine(CreateCoin());
}

Engine::Reactive::FrameRoutine MoveCoin::CreateCoin() {
    // Looked up again in case the camera found at the start step is gone or there was none yet.
    if (!_camera) _camera = Engine::Ref<Engine::Render::Camera>(Engine::Render::Camera::Main(GetRuntime()));
    if (!_camera || !_sender) co_return;
    // The screen point is taken once, before the first suspension, so the remaining coins still
    // start there if the sender disappears meanwhile.
    const glm::vec3 p = _camera->WorldToScreen(_sender->Position());
    float elapsed = 0.0f;
    size_t index = 0;
    while (index < _coins.size()) {
        elapsed += Delta();
        // At most one coin leaves per frame, and the time left over is dropped: with a wait of 0.1
        // and frames of 0.04, a coin leaves on every third frame, at 0.12. An empty slot uses up
        // its wait too.
        if (elapsed > _waitTimeCreate) {
            elapsed = 0.0f;
            if (Engine::Node* coin = _coins[index].Get()) {
                coin->SetPosition(p);
                coin->SetActive(true);
                StartRoutine(CoinChain(coin), {coin->Handle()});
            }
            ++index;
        }
        co_await Engine::Reactive::NextFrame{};
    }
}

Engine::Reactive::FrameRoutine MoveCoin::CoinChain(Engine::Node* coin) {
    co_await Plug();
    co_await MoveFrom(coin);
    co_await Wait(_lifeTimeWait);
    co_await MoveTo(coin);
}

// Suspends once, so MoveFrom reads the coin's position at least a frame after it was placed and
// activated.
Engine::Reactive::FrameRoutine MoveCoin::Plug() { co_await Engine::Reactive::NextFrame{}; }

Engine::Reactive::FrameRoutine MoveCoin::MoveFrom(Engine::Node* coin) {
    auto& random = GetRuntime().GetRandom();
    const float r1 = random.Range(_minRandom, _maxRandom);
    const float r2 = random.Range(_minRandom, _maxRandom);
    const int a = random.Range(0, 10);
    const int b = random.Range(0, 10);
    // The integer range is half-open, so the draw is 0 to 9 and only 6 to 9 give a positive sign:
    // four cases in ten.
    const float s1 = a > 5 ? 1.0f : -1.0f;
    const float s2 = b > 5 ? 1.0f : -1.0f;
    const glm::vec3 start = coin->Position();
    const glm::vec3 end = start + glm::vec3(0, 1, 0) * (r1 * s1) + glm::vec3(1, 0, 0) * (r2 * s2);
    float t = 0.0f;
    // The test comes before the division, so a zero duration skips the move. The last step stops
    // short of the end point: with a duration of 0.5 and frames of 0.25, the fractions written are
    // 0 and 0.5.
    while (t < _lifeTimeFrom) {
        const float c = std::clamp(t / _lifeTimeFrom, 0.0f, 1.0f);
        coin->SetPosition({start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c, 0.0f});
        co_await Engine::Reactive::NextFrame{};
        t += Delta();
    }
}

Engine::Reactive::FrameRoutine MoveCoin::Wait(float waitTime) {
    float t = 0.0f;
    while (t < waitTime) {
        co_await Engine::Reactive::NextFrame{};
        t += Delta();
    }
}

Engine::Reactive::FrameRoutine MoveCoin::MoveTo(Engine::Node* coin) {
    const glm::vec3 from = coin->Position();
    float t = 0.0f;
    for (;;) {
        // Checked on every pass, so a money field that vanishes in mid-flight hides the coin
        // instead of leaving it on screen. It also keeps a zero duration away from the division
        // below.
        if (t >= _lifeTimeTo || !_moneyField) {
            coin->SetActive(false);
            co_return;
        }
        // Read anew each frame, so the coin still heads for the field if that moves during the
        // flight.
        const glm::vec3 target = _moneyField->Position();
        const float c = std::clamp(t / _lifeTimeTo, 0.0f, 1.0f);
        coin->SetPosition({from.x + (target.x - from.x) * c, from.y + (target.y - from.y) * c, 0.0f});
        co_await Engine::Reactive::NextFrame{};
        t += Delta();
    }
}

}  // namespace Core::UI
