#pragma once
#include "engine/Core/Component.h"

namespace Engine::UI {

class RectTransform;

// Stretches its node's rect over the whole screen, beyond the reference-width band a wide
// window leaves in the middle of a root canvas (a popup's dimming must cover the scene on
// both sides too). The node's parents are expected to span the band, unscaled.
class ScreenFill final : public Component {
public:
    SCRAPDASH_TYPE_NAME("ScreenFill");

    void Describe(Fields&) override {}
    // Sets the rect's anchors and size for the current screen; the layout calls it before it
    // applies the rect.
    void Fit(RectTransform& rect) const;
};

}  // namespace Engine::UI
