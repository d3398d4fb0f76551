#pragma once

namespace Engine {

// The size of what is drawn, in pixels (the window's drawable, or the offscreen frame).
// Headless runs keep the portrait default so UI layout and hit tests work without a display.
struct Screen {
    int width = 540;
    int height = 960;
    float dpiScale = 1.0f;
    // The edges a phone keeps for itself (status bar, notch, home indicator), in pixels: the
    // UI's root canvases are laid out inside them; the 3D view fills the whole screen.
    int safeTop = 0, safeRight = 0, safeBottom = 0, safeLeft = 0;

    int SafeWidth() const { return width - safeLeft - safeRight; }
    int SafeHeight() const { return height - safeTop - safeBottom; }
};

}  // namespace Engine
