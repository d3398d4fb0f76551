#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/TextLabel.h"

namespace Core::UI {

// The settings popup, opened from the main screen and from the pause popup (over it, so
// CLOSE goes back to where the player was), and the credits screen it opens: the game's
// licence, then the libraries' and the fonts', read from the content's Licences/. It also
// makes "LargeText" the fonts' scale, live.
class UISettings : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("UISettings");

    // Shown in this order on the credits screen.
    static const std::vector<std::string>& CreditFiles();
    static constexpr float kLargeTextScale = 1.25f;

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void OpenCredits();
    void CloseCredits();
    bool IsOpen() const { return _open; }
    bool CreditsOpen() const { return _creditsOpen; }
    // Escape: the credits close first, then the popup. False when neither was open.
    bool Back();

private:
    void ApplyTextScale(bool large);
    // The credits' text; a file that cannot be read is named in its place.
    std::string CreditsText() const;
    void Click(Engine::UI::Button* button, void (UISettings::*action)());

    Engine::Ref<Engine::Node> _popup;
    Engine::Ref<Engine::UI::Button> _open_btn;
    Engine::Ref<Engine::UI::Button> _pauseOpen_btn;
    Engine::Ref<Engine::UI::Button> _close_btn;
    Engine::Ref<Engine::UI::Button> _credits_btn;
    Engine::Ref<Engine::Node> _credits;
    Engine::Ref<Engine::UI::Button> _creditsClose_btn;
    Engine::Ref<Engine::UI::TextLabel> _credits_t;
    // The scrolled strip the text stands in, sized to the text.
    Engine::Ref<Engine::UI::RectTransform> _creditsContent;
    bool _open = false;
    bool _creditsOpen = false;
};

}  // namespace Core::UI
