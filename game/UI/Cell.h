#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace UI {

class DetailIconView;

// One cell of the first construction set's grid, on its UI node: where it stands in the
// grid, the icon put into it, and where on the car a part placed here sits.
class Cell : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("UI.Cell");

    void Describe(Engine::Fields& f) override;

    int row = 0;
    int col = 0;
    Engine::Ref<DetailIconView> detailView;
    glm::vec3 position{0.0f};
};

}  // namespace UI
