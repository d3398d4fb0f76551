#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Core::Managament {
class Data;
}

namespace Core::UI {

// The HUD's warning of what comes next: while the car drives, the next obstacle within
// `_lead` seconds at the car's speed is shown with the icon of the part that clears it.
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
    void Hide();

    Engine::Ref<Engine::Node> _panel;
    Engine::Ref<Engine::UI::Image> _obstacle;
    Engine::Ref<Engine::UI::Image> _counter;
    float _lead = 2.5f;
    Managament::Data* _data = nullptr;
    bool _running = false;
    bool _shown = false;
    float _shownZ = 0.0f;
};

}  // namespace Core::UI
