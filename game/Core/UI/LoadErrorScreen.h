#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class TextLabel;
}

namespace Core::UI {

// Over every screen, kept from boot: a level whose scene file is broken is checked only when
// it loads, and then says so here, naming the file and the field. The scene before it stays,
// and so does the saved progress, so the level plays once its file is mended.
class LoadErrorScreen : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("LoadErrorScreen");

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;

private:
    void Show(const std::string& line);
    void Hide();

    Engine::Ref<Engine::Node> _panel;
    Engine::Ref<Engine::UI::TextLabel> _label;
};

}  // namespace Core::UI
