#include "UI/DetailGrid.h"

#include <string>

#include "engine/Core/Runtime.h"

namespace UI {

void DetailGrid::Init() {
    items.assign(_row > 0 ? _row : 0, std::vector<Engine::Ref<Cell>>(_column > 0 ? _column : 0));
    _zCurrent = _zValue;
    _yCurrent = _yValue;
    if (_row <= 0 || _column <= 0) return;
    Engine::Node& node = GetNode();
    const size_t count = node.ChildCount();
    if (count != static_cast<size_t>(_row * _column))
        GetRuntime().GetLog().Warning("DetailGrid: " + std::to_string(count) + " cells for a " +
                                      std::to_string(_row) + " x " + std::to_string(_column) +
                                      " grid");
    int r = 0;
    int c = 0;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0 && k % static_cast<size_t>(_column) == 0) {
            _zCurrent = _zValue;
            --_yCurrent;
            ++r;
            c = 0;
        }
        // Children beyond rows x columns have no place in the grid.
        if (r >= _row) break;
        if (Cell* cell = node.Child(k)->GetComponent<Cell>()) {
            cell->row = r;
            cell->col = c;
            cell->position =
                glm::vec3(0.0f, static_cast<float>(_yCurrent), static_cast<float>(_zCurrent));
            items[r][c] = cell;
        }
        ++_zCurrent;
        ++c;
    }
}

}  // namespace UI
