#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/TextLabel.h"

namespace Core::UI {

// An on/off row of the settings popup ("Fullscreen", "ReducedMotion", "LargeText"): a button
// that flips an int setting between 0 and 1 and a label that says which. What the setting
// does is read from the key by whoever acts on it, so F11 and this row always agree.
class SettingSwitch : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("SettingSwitch");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    bool IsOn() const;
    void Toggle();

private:
    void ShowState(bool on);

    std::string _key;
    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<Engine::UI::TextLabel> _label;
    std::string _onKey;
    std::string _offKey;
};

}  // namespace Core::UI
