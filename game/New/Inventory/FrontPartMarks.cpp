/*
 * Keeps one mark per grid row over the part with the highest column whose model is active. Every
 * frame OnFrame asks FrontColumn for each row and hands the answer to Mark, so nothing has to
 * report a change in the grid. It then moves the marks' holder to the end of its panel.
 */
#include "New/Inventory/FrontPartMarks.h"

#include "New/Detail/Detail3D.h"
#include "New/Inventory/GridInventory.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"

namespace New::Inventory {

void FrontPartMarks::Describe(Engine::Fields& f) {
    f("_grid", _grid)("_marks", _marks);
}

int FrontPartMarks::FrontColumn(int row) const {
    const GridInventory* grid = _grid.Get();
    if (!grid || row < 0 || row >= grid->Rows()) return -1;
    for (int col = grid->Columns() - 1; col >= 0; --col) {
        const Cell* cell = grid->CellAt(row, col);
        const auto* part = cell ? cell->detail.Get() : nullptr;
        const auto* model = part ? part->Detail3D.Get() : nullptr;
        // A detached part still sits in its cell with its model hidden, so the search goes on to
        // the column behind it.
        if (model && model->GetNode().ActiveSelf()) return col;
    }
    return -1;
}

void FrontPartMarks::OnFrame() {
    for (int row = 0; row < static_cast<int>(_marks.size()); ++row) Mark(row, FrontColumn(row));
    // Icons join the construction panel as they are placed; the marks stay above them.
    Engine::Node* holder = !_marks.empty() && _marks[0] ? _marks[0]->Parent() : nullptr;
    Engine::Node* panel = holder ? holder->Parent() : nullptr;
    const int last = panel ? static_cast<int>(panel->ChildCount()) - 1 : 0;
    if (panel && holder->SiblingIndex() != last) holder->SetSiblingIndex(last);
}

void FrontPartMarks::Mark(int row, int col) {
    Engine::Node* mark = _marks[row].Get();
    if (!mark) return;
    // A column of 0 or more comes only from a grid that exists, so `_grid` needs no check of its
    // own.
    const Cell* cell = col >= 0 ? _grid->CellAt(row, col) : nullptr;
    if (!cell) {
        if (mark->ActiveSelf()) mark->SetActive(false);
        return;
    }
    const glm::vec3 at = cell->GetNode().Position();
    if (mark->Position() != at) mark->SetPosition(at);
    if (!mark->ActiveSelf()) mark->SetActive(true);
}

}  // namespace New::Inventory
