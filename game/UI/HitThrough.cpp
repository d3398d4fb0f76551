/*
 * Turns off hits on the images it is given and records those it changed, so Restore leaves alone
 * any that were already off.
 */
#include "UI/HitThrough.h"

namespace UI {

void HitThrough::Make(const std::vector<Engine::UI::Image*>& images) {
    for (Engine::UI::Image* image : images)
        if (image->RaycastTarget()) {
            image->SetRaycastTarget(false);
            _madeThrough.emplace_back(image);
        }
}

void HitThrough::Restore() {
    for (auto& image : _madeThrough)
        if (image) image->SetRaycastTarget(true);
    _madeThrough.clear();
}

}  // namespace UI
