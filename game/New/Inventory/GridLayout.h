#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/Core/Log.h"
#include "engine/Core/Node.h"

namespace New::Inventory {

// How a grid of cells is laid out from its child nodes, taken row by row: row 0 at y 2,
// column 0 at z -4, one unit a step. Both construction sets' grids lay out this way.
class GridLayout {
public:
    // Calls `place` for each of the first rows x columns children with its row, column and
    // the position of a model in that cell. Nothing with no rows or no columns; a child count
    // other than rows x columns is logged under `owner`.
    using Place = std::function<void(Engine::Node& child, int row, int col, glm::vec3 position)>;
    static void LayOut(Engine::Node& grid, int rows, int columns, Engine::Log& log,
                       std::string_view owner, const Place& place);

private:
    static constexpr int _zValue = -4;  // z of column 0
    static constexpr int _yValue = 2;   // y of row 0
};

}  // namespace New::Inventory
