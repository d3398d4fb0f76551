#pragma once
#include <vector>

#include "UI/Cell.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace UI {

// The first construction set's grid: its cell nodes are its children, taken row by row,
// laid out exactly as the vehicle grid lays out its cells (row 0 at y 2, column 0 at z -4).
class DetailGrid : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("DetailGrid");

    void Describe(Engine::Fields& f) override;

    // Fills `items` from the child nodes; an icon already in a cell stays there.
    void Init();

    int Rows() const { return static_cast<int>(items.size()); }
    int Columns() const { return items.empty() ? 0 : static_cast<int>(items.front().size()); }
    bool Contains(int row, int col) const {
        return row >= 0 && col >= 0 && row < Rows() && col < Columns();
    }
    Cell* CellAt(int row, int col) const {
        return Contains(row, col) ? items[row][col].Get() : nullptr;
    }

    // The cells, indexed [row][column].
    std::vector<std::vector<Engine::Ref<Cell>>> items;

private:
    int _row = 0;
    int _column = 0;
};

}  // namespace UI
