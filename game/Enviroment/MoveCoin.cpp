/*
 * Plays the coin effect with two small state machines. A DIE message queues a Flight; OnFrame then
 * steps it, and StepFlight releases the coins of `_coins` one after another, each as a Chain.
 * StepChain carries a chain through its phases until it is Done and OnFrame drops it. Every flight
 * uses the same coin nodes, and positions are written in screen space, so the sender's world
 * position is converted once per flight.
 */
#include "Enviroment/MoveCoin.h"

#include <algorithm>

#include "Core/Notify/GameMessages.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Random.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Enviroment {

namespace {
constexpr size_t kFlightSlots = 4;  // overlapping flights before a slot has to be made
}

void MoveCoin::Describe(Engine::Fields& f) {
    f("_coins", _coins)("_moneyField", _moneyField)("_lifeTimeFrom", _lifeTimeFrom)(
        "_lifeTimeTo", _lifeTimeTo)("_lifeTimeWait", _lifeTimeWait)(
        "_waitTimeCreate", _waitTimeCreate)("_minRandom", _minRandom)("_maxRandom", _maxRandom);
    f("_arriveSound", _arriveSound)("_arrivePitchStep", _arrivePitchStep);
}

void MoveCoin::OnStart() {
    _camera = Engine::Ref<Engine::Render::Camera>(Engine::Render::Camera::Main(GetRuntime()));
    // A rect's first contact places it from its file; have it now, so the positions a flight
    // writes are the ones kept.
    for (auto& coin : _coins) {
        if (!coin) continue;
        if (auto* rect = coin->GetComponent<Engine::UI::RectTransform>()) rect->AnchoredPosition();
        // A coin is shown and hidden through its picture: switching a node costs a walk of
        // its components, and a flight switches twenty of them.
        if (auto* image = coin->GetComponent<Engine::UI::Image>()) {
            image->SetEnabled(false);
            coin->SetActive(true);
        }
    }
    _flights.reserve(kFlightSlots);
    // With 20 coins this makes room for 80 chains; beyond that the vector still grows, but by
    // allocating during play.
    _chains.reserve(_coins.size() * kFlightSlots);
    Core::Notify::GameMessages::Receive(GetRuntime(), Core::Notify::StateGame::DIE)
        .Subscribe(*this, [this](const Core::Notify::MessageService& m) {
            StartMove(m.Sender() ? m.Sender()->NodePtr() : nullptr);
        });
}

// Only queues the flight; its screen point is worked out on its first step in OnFrame.
void MoveCoin::StartMove(Engine::Node* sender) {
    // A message whose sender is already gone has no point to start from: no flight.
    if (!sender) return;
    _sender = Engine::Ref<Engine::Node>(sender);
    _flights.push_back({});
}

void MoveCoin::OnFrame() {
    const float dt = GetRuntime().GetTime().deltaTime;
    // Coins released before this frame go on; those a flight releases now start next frame.
    for (auto& chain : _chains) StepChain(chain, dt);
    // Finished chains are removed after the loop, because erasing inside it would invalidate the
    // reference being stepped.
    std::erase_if(_chains, [](const Chain& c) { return c.phase == Chain::Phase::Done; });
    // The predicate also does the stepping: it runs once per flight, and a false result from
    // StepFlight removes that flight.
    std::erase_if(_flights, [this, dt](Flight& f) { return !StepFlight(f, dt); });
}

bool MoveCoin::StepFlight(Flight& flight, float dt) {
    if (!flight.started) {
        flight.started = true;
        if (!_camera)
            _camera =
                Engine::Ref<Engine::Render::Camera>(Engine::Render::Camera::Main(GetRuntime()));
        // With no camera or a sender removed since the message, the flight ends before releasing a
        // coin.
        if (!_camera || !_sender) return false;
        flight.point = _camera->WorldToScreen(_sender->Position());
    }
    // Covers an empty coin list, where indexing below would read past the end.
    if (flight.index >= _coins.size()) return false;
    flight.elapsed += dt;
    // At most one coin leaves per frame, and the surplus time is dropped: with a wait of 0.05 and
    // frames of 0.02, a coin leaves on the third frame, at 0.06, and counting restarts from 0.
    if (flight.elapsed > _waitTimeCreate) {
        flight.elapsed = 0.0f;
        if (Engine::Node* coin = _coins[flight.index].Get()) {
            coin->SetPosition(flight.point);
            Show(*coin, true);
            Chain chain{Engine::Ref<Engine::Node>(coin)};
            chain.order = flight.index;
            _chains.push_back(chain);
        }
        // An empty slot still uses up its turn, so the coins after it keep their delay and pitch.
        ++flight.index;
    }
    return flight.index < _coins.size();
}

void MoveCoin::BeginBurst(Chain& chain, Engine::Node& coin) {
    auto& random = GetRuntime().GetRandom();
    const float r1 = random.Range(_minRandom, _maxRandom);
    const float r2 = random.Range(_minRandom, _maxRandom);
    // Each offset is negative with probability 6 in 10.
    const float s1 = random.Range(0, 10) > 5 ? 1.0f : -1.0f;
    const float s2 = random.Range(0, 10) > 5 ? 1.0f : -1.0f;
    chain.start = coin.Position();
    // The first roll moves the coin vertically, the second sideways: r1 = 30 with s1 = -1 and r2 =
    // 20 with s2 = 1 end at start + (20, -30, 0).
    chain.end = chain.start + glm::vec3(0, 1, 0) * (r1 * s1) + glm::vec3(1, 0, 0) * (r2 * s2);
    chain.t = 0.0f;
}

// Has to match OnStart, which leaves nodes with an image active and disables the image; switching
// such a node instead would leave its picture off.
void MoveCoin::Show(Engine::Node& coin, bool shown) {
    if (auto* image = coin.GetComponent<Engine::UI::Image>())
        image->SetEnabled(shown);
    else
        coin.SetActive(shown);
}

bool MoveCoin::IsShown(const Engine::Node& coin) {
    auto* image = coin.GetComponent<Engine::UI::Image>();
    return coin.ActiveInHierarchy() && (!image || image->Enabled());
}

// Interpolates x and y only and flattens z to 0. Callers clamp `c` to 0..1.
void MoveCoin::Place(Engine::Node& coin, glm::vec3 from, glm::vec3 to, float c) {
    coin.SetPosition({from.x + (to.x - from.x) * c, from.y + (to.y - from.y) * c, 0.0f});
}

void MoveCoin::StepChain(Chain& chain, float dt) {
    using Phase = Chain::Phase;
    Engine::Node* coin = chain.coin.Get();
    if (!coin) {
        chain.phase = Phase::Done;
        return;
    }
    // Resumed one frame after the last step.
    if (chain.phase == Phase::Plug)
        chain.phase = Phase::FromStart;
    else
        chain.t += dt;
    // A `continue` enters the next phase within the same frame, a `return` waits for the next one.
    // Phases of zero length are thus passed through in a single call.
    for (;;) {
        switch (chain.phase) {
            case Phase::FromStart:
                BeginBurst(chain, *coin);
                chain.phase = Phase::From;
                [[fallthrough]];
            case Phase::From:
                // Tested before the division below, so a zero `_lifeTimeFrom` moves on without
                // dividing by zero.
                if (chain.t >= _lifeTimeFrom) {
                    chain.t = 0.0f;
                    chain.phase = Phase::Wait;
                    continue;
                }
                Place(*coin, chain.start, chain.end,
                      std::clamp(chain.t / _lifeTimeFrom, 0.0f, 1.0f));
                return;
            case Phase::Wait:
                if (chain.t < _lifeTimeWait) return;
                chain.phase = Phase::ToStart;
                continue;
            case Phase::ToStart:
                // The burst can stop short of `end`: if its last step was at 0.48 of 0.5 seconds,
                // the coin stands 96% of the way. Starting from its real position avoids a jump.
                chain.start = coin->Position();
                chain.t = 0.0f;
                chain.phase = Phase::To;
                [[fallthrough]];
            case Phase::To:
                // Without a counter to fly to, the coin is hidden at once, and its sound still
                // plays.
                if (chain.t >= _lifeTimeTo || !_moneyField) {
                    Show(*coin, false);
                    // With a pitch step of 0.06, the coin of order 0 plays at 1.0 and that of
                    // order 5 at 1.3.
                    Engine::Audio::Mixer::PlayOneShot(
                        *this, _arriveSound.Get(), 1.0f,
                        1.0f + _arrivePitchStep * static_cast<float>(chain.order));
                    chain.phase = Phase::Done;
                    return;
                }
                // The counter's position is read each frame, so the coin follows it if it moves.
                Place(*coin, chain.start, _moneyField->Position(),
                      std::clamp(chain.t / _lifeTimeTo, 0.0f, 1.0f));
                return;
            case Phase::Plug:
            case Phase::Done:
                return;
        }
    }
}

}  // namespace Enviroment
