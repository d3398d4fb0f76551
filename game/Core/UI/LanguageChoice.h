#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/TextLabel.h"

namespace Core::UI {

// The language row of the settings popup: the arrows step through the system's choice and
// each language of Data/Languages.json, and the label names the one chosen in its own words.
// Only the "Language" setting is written (a code, empty for the system's); the texts follow
// it by themselves.
class LanguageChoice : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("LanguageChoice");

    struct Language {
        std::string code, name;
    };
    static constexpr const char* kFile = "Data/Languages.json";

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    // The languages of the table, in its order; empty with `problem` naming the file and the
    // field when it cannot be read.
    static std::vector<Language> Read(const std::filesystem::path& contentDir,
                                      std::string& problem);
    // Moves the choice `step` places on, round at the ends.
    void Step(int step);
    const std::vector<Language>& Languages() const { return _languages; }

private:
    void Show(const std::string& code);

    Engine::Ref<Engine::UI::Button> _prev_btn;
    Engine::Ref<Engine::UI::Button> _next_btn;
    Engine::Ref<Engine::UI::TextLabel> _label;
    std::string _systemText = "SYSTEM";
    std::vector<Language> _languages;
};

}  // namespace Core::UI
