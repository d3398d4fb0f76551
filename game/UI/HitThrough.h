#pragma once
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace UI {

// A held icon must not hide what lies under it from the pointer: its images stop taking
// hits while it is dragged, and only those that took them get them back.
class HitThrough {
public:
    void Make(const std::vector<Engine::UI::Image*>& images);
    void Restore();

private:
    std::vector<Engine::Ref<Engine::UI::Image>> _madeThrough;
};

}  // namespace UI
