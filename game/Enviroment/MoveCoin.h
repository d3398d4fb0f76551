#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine::Render {
class Camera;
}

namespace Enviroment {

// Decoration for a destroyed obstacle or enemy: coins pop out at its screen point, burst,
// pause and fly to the HUD's coin counter. Flights and the coins' moves are stepped here
// each frame from slots made at the start, so a flight allocates nothing.
class MoveCoin : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("MoveCoin");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;
    void OnFrame() override;

    // Coins on their way (tests, benchmarks).
    size_t MovingCoins() const { return _chains.size(); }
    // Whether a coin image is on screen.
    static bool IsShown(const Engine::Node& coin);

private:
    // One coin's way: a frame's plug, the burst, the pause, the flight to the counter.
    struct Chain {
        enum class Phase { Plug, FromStart, From, Wait, ToStart, To, Done };
        Engine::Ref<Engine::Node> coin;
        Phase phase = Phase::Plug;
        float t = 0.0f;
        glm::vec3 start{0.0f}, end{0.0f};
        // Its place in the flight: later coins ring higher.
        size_t order = 0;
    };
    // One DIE's release of the coins, one at a time.
    struct Flight {
        bool started = false;
        glm::vec3 point{0.0f};
        float elapsed = 0.0f;
        size_t index = 0;
    };

    void StartMove(Engine::Node* sender);
    // False once the flight has released every coin.
    bool StepFlight(Flight& flight, float dt);
    void StepChain(Chain& chain, float dt);
    void BeginBurst(Chain& chain, Engine::Node& coin);
    static void Show(Engine::Node& coin, bool shown);
    void Place(Engine::Node& coin, glm::vec3 from, glm::vec3 to, float c);

    std::vector<Engine::Ref<Engine::Node>> _coins;
    Engine::Ref<Engine::Node> _moneyField;
    float _lifeTimeFrom = 0.0f;
    float _lifeTimeTo = 0.0f;
    float _lifeTimeWait = 0.0f;
    float _waitTimeCreate = 0.0f;
    float _minRandom = 0.0f;
    float _maxRandom = 0.0f;
    Engine::Ref<Engine::Render::Camera> _camera;
    // Each coin reaching the counter, a step higher than the one before.
    Engine::Ref<Engine::Audio::Sound> _arriveSound;
    float _arrivePitchStep = 0.06f;
    Engine::Ref<Engine::Node> _sender;
    std::vector<Flight> _flights;
    std::vector<Chain> _chains;
};

}  // namespace Enviroment
