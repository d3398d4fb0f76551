#pragma once
#include <array>
#include <cstdint>

#include "Core/UI/PartsAtHand.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Core::Managament {
class Data;
}

namespace Core::UI {

// The HUD's warning of what comes next: while the car drives, the next obstacle within
// `_lead` seconds at the car's speed is shown with the icons of the parts at hand that clear
// it; they follow the player's parts while it is shown.
class ObstacleWarning : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("ObstacleWarning");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;
    void OnFrame() override;

private:
    // The z of the next obstacle the car meets within `_lead` seconds, if there is one.
    bool NextWithinLead(float& z) const;
    void Show(float z);
    void ShowCounters();
    void Hide();

    Engine::Ref<Engine::Node> _panel;
    Engine::Ref<Engine::UI::Image> _obstacle;
    std::array<Engine::Ref<Engine::UI::Image>, 3> _counters;
    float _lead = 2.5f;
    Managament::Data* _data = nullptr;
    bool _running = false;
    bool _shown = false;
    float _shownZ = 0.0f;
    PartsAtHand _hand;
    uint64_t _shownHand = 0;  // the parts at hand the shown counters were chosen from
};

}  // namespace Core::UI
