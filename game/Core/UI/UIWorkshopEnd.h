#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/SubscriptionBag.h"
#include "engine/UI/Button.h"
#include "engine/UI/TextLabel.h"

namespace Core::Managament {
class Data;
}

namespace Core::UI {

// The workshop's end of run: a second after the stop a popup offers the workshop again or
// the way back to the game (the saved level), so the bench is never a dead end.
class UIWorkshopEnd : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("UIWorkshopEnd");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

private:
    void Show();
    void Again();
    void BackToGame();

    Engine::Ref<Engine::Node> _popup;
    Engine::Ref<Engine::UI::TextLabel> _title;
    Engine::Ref<Engine::UI::Button> _againBtn;
    Engine::Ref<Engine::UI::Button> _backBtn;
    Managament::Data* _data = nullptr;
    Engine::Reactive::SubscriptionBag _pending;
};

}  // namespace Core::UI
