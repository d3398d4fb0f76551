#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/Sprite.h"
#include "engine/Render/DrawList2D.h"
#include "engine/UI/GuiStyle.h"

namespace Engine {
class Runtime;
}

namespace Engine::UI {

class Fonts;

// The immediate-mode GUI of one pass, handed to components in their OnGui hook:
//   void OnGui() override {
//       if (auto* gui = Engine::UI::Gui::Current(GetRuntime())) gui->Label("FPS: 60", style);
//   }
// Labels are laid out automatically from the top left of the screen, one under the other,
// in screen pixels (no canvas scaling).
class Gui {
public:
    static constexpr int kDefaultFontSize = 14;

    // The context of the GUI pass running now; null outside one.
    static Gui* Current(Runtime& runtime);

    void Label(const std::string& text, const GuiStyle& style = {});
    // The texts drawn in this pass, in order (for tests and dumps).
    const std::vector<std::string>& Labels() const { return _labels; }

private:
    friend class GuiPass;
    struct Slot {
        std::string text;
        int size = 0;
        bool bold = false;
        std::unique_ptr<Assets::Sprite> sprite;
    };
    Gui(Fonts& fonts, std::vector<Slot>& slots, Render::DrawList2D& out)
        : _fonts(fonts), _slots(slots), _out(out) {}
    Assets::Sprite* Render(size_t index, const std::string& text, int size, bool bold);

    Fonts& _fonts;
    std::vector<Slot>& _slots;
    Render::DrawList2D& _out;
    std::vector<std::string> _labels;
    glm::vec2 _cursor{0.0f};
};

}  // namespace Engine::UI
