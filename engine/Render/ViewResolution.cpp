/*
 * Gives each frame a fixed fraction or one derived from pixel density, which runs of long frames
 * lower and only a new size or choice restores.
 */
#include "engine/Render/ViewResolution.h"

#include <algorithm>

namespace Engine::Render {

void ViewResolution::Choose(float fraction) {
    _chosen = fraction <= 0.0f ? kAutomatic : std::clamp(fraction, 0.25f, 1.0f);
    _lowered = 1.0f;
    _longFrames = 0;
}

float ViewResolution::Next(float pointScale, double frameSeconds, bool adapt, int width,
                           int height) {
    if (_chosen != kAutomatic) return _fraction = _chosen;
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        _lowered = 1.0f;
        _longFrames = 0;
    }
    const float points = std::max(pointScale, 1.0f);
    // At 3 pixels per point the cap is 2/3 and the floor half of it; at 1 both are 1, so nothing
    // is lowered.
    const float cap = std::min(1.0f, 2.0f / points);
    // Lowered to one pixel per point at most, and never below half the cap.
    const float floor = std::max(1.0f / points, cap * 0.5f) / cap;
    // A frame of unknown length neither extends nor breaks a run.
    if (adapt && frameSeconds > 0.0) {
        _longFrames = frameSeconds > kLongFrame ? _longFrames + 1 : 0;
        if (_longFrames >= kLongFramesToLower) {
            _lowered = std::max(floor, _lowered * 0.8f);
            _longFrames = 0;
        }
    }
    return _fraction = cap * _lowered;
}

}  // namespace Engine::Render
