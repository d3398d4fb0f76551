#pragma once

namespace Engine::Input {

// A key that moves the keyboard focus or acts on it, whichever device it came from: arrows
// and the d-pad, Tab and Shift+Tab, Enter and the pad's A. Escape, B and Start stay the
// back key (AppEvent::Back), which the screens already answer.
enum class NavKey { Up, Down, Left, Right, Next, Previous, Confirm };

}  // namespace Engine::Input
