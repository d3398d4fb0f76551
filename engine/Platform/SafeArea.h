#pragma once
#include <glm/glm.hpp>

namespace Engine::Platform {

// The edges of the screen a phone keeps for itself (status bar, notch, home indicator), in
// window points: top, right, bottom, left. In the browser the page measures them (CSS
// env(safe-area-inset-*)) and tells the game when they change; elsewhere they are what the
// command line set (--safe-area), or none.
class SafeArea {
public:
    static glm::ivec4 Insets();
    static void Set(const glm::ivec4& insets);
    // True once after the insets changed, so the screen is measured again.
    static bool TakeChange();
};

}  // namespace Engine::Platform
