#pragma once
#include <glm/glm.hpp>

#include "New/Detail/Detail.h"
#include "New/Inventory/CellInfo.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace New::Inventory {

// One cell of the vehicle grid, on its UI node. Holds at most one part; the car body is
// held by two cells at once.
class Cell : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Cell");

    Engine::Ref<New::Detail::Detail> detail;
    CellInfo info;
    // How far above the cell's centre the part's icon stands (the body's second cell).
    float iconLift = 0.0f;
    // The cell's colour as the grid was made. Lighting and loss marks paint over it and
    // always go back to it, never to a colour one of them had painted.
    glm::vec4 ownColor{1.0f};
};

}  // namespace New::Inventory
