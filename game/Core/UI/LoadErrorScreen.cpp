#include "Core/UI/LoadErrorScreen.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/TextLabel.h"

namespace Core::UI {

void LoadErrorScreen::Describe(Engine::Fields& f) {
    f("_panel", _panel)("_label", _label);
}

void LoadErrorScreen::OnCreate() {
    // From creation, not the first frame: the boot scene asks for its level in the same frame.
    auto& scenes = GetRuntime().Scenes();
    scenes.LoadFailed().Subscribe(*this, [this](const std::string& line) { Show(line); });
    scenes.SceneLoaded().Subscribe(*this, [this](Engine::Scene*) { Hide(); });
    Hide();
}

void LoadErrorScreen::Show(const std::string& line) {
    if (_label) _label->SetKey("loadError", {{"problem", line}});
    if (_panel) _panel->SetActive(true);
}

void LoadErrorScreen::Hide() {
    if (_panel) _panel->SetActive(false);
}

}  // namespace Core::UI
