#pragma once
#include <glm/glm.hpp>

namespace New::Inventory {

// Where a grid cell sits: its row and column, and the spot of its part's model in the
// car's parts container.
class CellInfo {
public:
    int id = 0;  // kept for the saved layout's sake; nothing sets or reads it
    int row = 0;
    int col = 0;
    glm::vec3 position{0.0f};
};

}  // namespace New::Inventory
