#pragma once
#include <glm/glm.hpp>

namespace Engine::UI {

// The look of an immediate-mode GUI label. A font size of 0 takes the GUI's default (14 px).
struct GuiStyle {
    int fontSize = 0;
    bool bold = false;
    glm::vec4 textColor{1.0f};
};

}  // namespace Engine::UI
