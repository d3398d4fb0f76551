#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Text/Language.h"
#include "engine/UI/Button.h"
#include "engine/UI/TextLabel.h"

namespace Core::UI {

// The language row of the settings popup: the arrows step through the system's choice and
// each language the game speaks, and the label names the one chosen in its own words.
// Only the "Language" setting is written (a code, empty for the system's); the texts follow
// it by themselves.
class LanguageChoice : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("LanguageChoice");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    // Moves the choice `step` places on, round at the ends.
    void Step(int step);
    // The languages of the one table, in its order; none in a runtime without texts.
    const std::vector<Engine::Text::Language::Entry>& Languages() const;

private:
    void Show(const std::string& code);

    Engine::Ref<Engine::UI::Button> _prev_btn;
    Engine::Ref<Engine::UI::Button> _next_btn;
    Engine::Ref<Engine::UI::TextLabel> _label;
    std::string _systemKey = "settings.system";
    // A language's own name, the same in every table: "{name}".
    std::string _nameKey = "settings.languageName";
};

}  // namespace Core::UI
