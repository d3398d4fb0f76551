#pragma once
#include <vector>

#include "New/Detail/Detail.h"
#include "New/Inventory/Cell.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace Car {
class CarMove;
}

namespace New::Inventory {

// The car's grid of cells. Its cell nodes are its children, taken row by row; each stands
// for a spot in the car's parts container. Placing a part runs the attachment check: the
// part is turned in steps of 90 degrees towards its neighbours until one of them offers an
// anchor for it; a part that finds none stays in its cell, detached.
class GridInventory : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("GridInventory");

    void Describe(Engine::Fields& f) override;

    // Builds `items` from the child nodes. Called once by the vehicle.
    void Init();
    // Puts the part into [row, col]. `yCorrect` raises the icon above the cell's centre;
    // `withoutCheckPos` skips the attachment check and turns both views to the part's Angle.
    void Add(int row, int col, New::Detail::Detail* detail, float yCorrect, bool withoutCheckPos);
    // Empties [row, col]; nothing else changes.
    void Remove(int row, int col);
    // Takes the part out of every row that holds it, hides its model (and its icon when
    // `hide`), and has the car recount its speed after each cleared cell.
    void Remove(New::Detail::Detail* detail, bool hide);
    // The sound of a part let go on the grid: attached, or left detached.
    void PlayLanded(const New::Detail::Detail& detail);
    // The icon of a part on the grid back onto its cell, as placing it left it (its marker
    // shown when it is detached), from wherever a drag left it.
    void SeatIcon(const New::Detail::Detail& detail);
    // The attachment check for a part in [row, col].
    void CheckForSetPosition(int row, int col, New::Detail::Detail* detail);
    // Whether the part would attach in [row, col] (empty, or holding the part itself), by the
    // same check, without turning or moving anything.
    bool WouldAttach(int row, int col, const New::Detail::Detail& detail) const;
    // Lights the cells where the part would attach (while it is dragged); null puts every
    // cell back to its own colour.
    void ShowAttachable(const New::Detail::Detail* detail);

    int Rows() const { return static_cast<int>(items.size()); }
    int Columns() const { return items.empty() ? 0 : static_cast<int>(items.front().size()); }
    bool Contains(int row, int col) const {
        return row >= 0 && col >= 0 && row < Rows() && col < Columns();
    }
    // The cell at [row, col]; null outside the grid or where no cell was laid out.
    Cell* CellAt(int row, int col) const {
        return Contains(row, col) ? items[row][col].Get() : nullptr;
    }

    // The cell that holds the part; null when it is not on the grid. A part spanning two
    // cells (the body) gives its first.
    Cell* Find(const New::Detail::Detail* detail) const;

    // The cells, indexed [row][column].
    std::vector<std::vector<Engine::Ref<Cell>>> items;

private:
    static void EditValueRowAndCol(int i, int& col, int& row);
    // Turns the part to candidate i (towards [r, c]); true when the part there anchors it.
    bool TryCandidate(New::Detail::Detail& detail, int a, int i, int r, int c);
    // Whether the neighbour offers an anchor to the part as their icons are turned now.
    bool Anchors(const New::Detail::Detail& detail, const New::Detail::Detail& neighbour) const;
    // The same for a part turned to `angle` (0..360).
    static bool AnchorsAt(int angle, const New::Detail::Detail& neighbour);
    void RefreshCarSpeed();
    void FollowCells();
    // Every part's icon onto its cell (the last of the body's two).
    void PlaceIcons();

    // A part let go on the grid: attached to a neighbour, or left detached.
    Engine::Ref<Engine::Audio::Sound> _attachSound;
    Engine::Ref<Engine::Audio::Sound> _detachedSound;
    Engine::Ref<Car::CarMove> _car;
    int _row = 0;
    int _column = 0;
    Engine::Ref<Engine::Node> _transform;
    Engine::Reactive::SubscriptionBag _followCells;
};

}  // namespace New::Inventory
