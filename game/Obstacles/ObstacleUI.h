#pragma once
#include <array>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Obstacles {

// One marker on the HUD's course bar; a clone of the template gets its obstacle's icon and
// the icon of the part that clears it.
class ObstacleUI : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("ObstacleUI");

    void Describe(Engine::Fields& f) override;

    Engine::Ref<Engine::UI::Image> background;
    Engine::Ref<Engine::UI::Image> foreground;
    Engine::Ref<Engine::UI::Image> icon;
    // The icons of the parts at hand that clear the obstacle, the first on the right.
    std::array<Engine::Ref<Engine::UI::Image>, 2> counters;
};

}  // namespace Obstacles
