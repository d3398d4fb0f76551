/*
 * Sizes the cell table from the configured counts, then has GridLayout hand over the child nodes
 * and files each child's cell under its row and column.
 */
#include "UI/DetailGrid.h"

#include "New/Inventory/GridLayout.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace UI {

void DetailGrid::Init() {
    // Sized before the layout because the callback indexes it directly; a negative count becomes
    // 0.
    items.assign(_row > 0 ? _row : 0, std::vector<Engine::Ref<Cell>>(_column > 0 ? _column : 0));
    New::Inventory::GridLayout::LayOut(
        GetNode(), _row, _column, GetRuntime().GetLog(), "DetailGrid",
        [this](Engine::Node& child, int row, int col, glm::vec3 position) {
            // A child without a Cell leaves its slot null.
            if (Cell* cell = child.GetComponent<Cell>()) {
                cell->row = row;
                cell->col = col;
                cell->position = position;
                items[row][col] = cell;
            }
        });
}

void DetailGrid::Describe(Engine::Fields& f) {
    f("_row", _row)("_column", _column);
}

}  // namespace UI
