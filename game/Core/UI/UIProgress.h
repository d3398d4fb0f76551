#pragma once
#include <vector>

#include "Core/UI/PartsAtHand.h"
#include "Core/UI/UIElementBase.h"
#include "Obstacles/ObstacleUI.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/SubscriptionBag.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/TextLabel.h"

namespace Core::Managament {
class Data;
}

namespace Core::UI {

// The HUD of a run: coins, level number, restart, and the course bar with the car's progress
// and one marker per obstacle or enemy.
class UIProgress : public UIElementBase {
public:
    SCRAPDASH_TYPE_NAME("UIProgress");

    void Describe(Engine::Fields& f) override;
    void Initialize() override;
    void Show() override;
    void Hide() override;

    // The markers of the current run (tests, benchmarks).
    const std::vector<Engine::Ref<Engine::Node>>& Markers() const { return _objects; }

private:
    void InitPlayerAndObstacles();
    void PlaceMarkers();
    // Each marker's counters from the parts at hand.
    void ShowCounters();
    void ClearFollowing();
    void RefreshPosition(float position);
    void RestartScene();
    float CarZ() const;

    Engine::Ref<Engine::UI::TextLabel> _money_t;
    Engine::Ref<Engine::UI::TextLabel> _level_t;
    Engine::Ref<Engine::UI::Button> _restart_btn;
    Engine::Ref<Engine::UI::Slider> _slider;
    Engine::Ref<Obstacles::ObstacleUI> _templateObstacle;
    Engine::Ref<Engine::Node> _barNode;
    Engine::Ref<Engine::Node> _start;
    Engine::Ref<Engine::Node> _end;
    Managament::Data* _data = nullptr;
    Engine::Reactive::SubscriptionBag _disposable;
    std::vector<Engine::Ref<Engine::Node>> _objects;
    std::vector<float> _distances;  // the registry key of each marker in _objects
    // Markers' largest size when a crowded course takes two lanes, and the space between them.
    float _laneSize = 64.0f;
    float _markerGap = 6.0f;
    PartsAtHand _hand;
};

}  // namespace Core::UI
