#pragma once

namespace Engine::Render {

// How many pixels the 3D view is drawn at, as a fraction of the screen's on each side (the UI
// is always drawn at full resolution). Chosen: a fixed fraction, or automatic: at most two
// pixels per point (a phone at device scale 3 fills 4/9 of its pixels), and where the host
// paces the frames (the browser) lowered step by step while frames run long, never below one
// pixel per point nor half the cap; a new screen size starts again at the cap.
class ViewResolution {
public:
    static constexpr float kAutomatic = 0.0f;
    static constexpr double kLongFrame = 1.0 / 40.0;  // seconds
    static constexpr int kLongFramesToLower = 30;     // in a row

    // kAutomatic, or a fraction from 0.25 to 1.
    void Choose(float fraction);
    // The fraction for this frame: `pointScale` pixels per point, `frameSeconds` the length
    // of the last frame (0 when unknown), `adapt` whether long frames may lower it.
    float Next(float pointScale, double frameSeconds, bool adapt, int width, int height);
    float Fraction() const { return _fraction; }

private:
    float _chosen = kAutomatic;
    float _lowered = 1.0f;  // the automatic fraction's share of its cap
    int _longFrames = 0;
    int _width = 0, _height = 0;
    float _fraction = 1.0f;
};

}  // namespace Engine::Render
