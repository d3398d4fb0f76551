#pragma once

namespace Engine {

// The size of what is drawn, in pixels (the window's drawable, or the offscreen frame).
// Headless runs keep the portrait default so UI layout and hit tests work without a display.
struct Screen {
    int width = 540;
    int height = 960;
    float dpiScale = 1.0f;
};

}  // namespace Engine
