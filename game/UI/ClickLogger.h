#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/UI/Button.h"

namespace UI {

// Writes a line to the engine log on every click of a button: a stand-in for the main
// screen's start button until the screens come, and a probe for scenarios.
class ClickLogger : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("ClickLogger");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

private:
    Engine::Ref<Engine::UI::Button> _button;
    std::string _message = "Clicked";
};

}  // namespace UI
