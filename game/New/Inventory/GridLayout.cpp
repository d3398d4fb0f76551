/*
 * Walks a flat list of child nodes once with a running row and column, and hands each child to the
 * caller's callback with its place in the grid.
 */
#include "New/Inventory/GridLayout.h"

#include <string>

namespace New::Inventory {

void GridLayout::LayOut(Engine::Node& grid, int rows, int columns, Engine::Log& log,
                        std::string_view owner, const Place& place) {
    if (rows <= 0 || columns <= 0) return;
    const size_t count = grid.ChildCount();
    if (count != static_cast<size_t>(rows * columns))
        log.Warning(std::string(owner) + ": " + std::to_string(count) + " cells for a " +
                    std::to_string(rows) + " x " + std::to_string(columns) + " grid");
    int r = 0;
    int c = 0;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0 && k % static_cast<size_t>(columns) == 0) {
            ++r;
            c = 0;
        }
        // Children beyond rows x columns have no place in the grid.
        if (r >= rows) break;
        // With 5 columns, child 7 lands in row 1, column 2, and its position is (0, 2 - 1, -4 + 2)
        // = (0, 1, -2).
        place(*grid.Child(k), r, c,
              glm::vec3(0.0f, static_cast<float>(_yValue - r), static_cast<float>(_zValue + c)));
        ++c;
    }
}

}  // namespace New::Inventory
