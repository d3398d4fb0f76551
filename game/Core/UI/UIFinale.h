#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/TextLabel.h"

namespace Core::UI {

// The end of the campaign: shown by the win screen's next button after the last level of
// the build list, once the progress is saved. It sums up the run (levels, coins, skins, the
// game time played); its button goes on to the random levels beyond the last.
class UIFinale : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("UIFinale");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    void Show();
    bool IsShown() const;
    // "1:02:03" for an hour and more, "4:05" below.
    static std::string FormatTime(double seconds);

private:
    void Continue();

    Engine::Ref<Engine::Node> _popup;
    Engine::Ref<Engine::UI::Button> _continue_btn;
    Engine::Ref<Engine::UI::TextLabel> _levels_t;
    Engine::Ref<Engine::UI::TextLabel> _coins_t;
    Engine::Ref<Engine::UI::TextLabel> _skins_t;
    Engine::Ref<Engine::UI::TextLabel> _time_t;
};

}  // namespace Core::UI
