/*
 * Keeps the vehicle's parts in a table of cells and decides whether and at which turn each part is
 * held by a neighbour. Init must fill the table first; Add then seats a part's icon and model, and
 * CheckForSetPosition tries the four neighbours in turn. A visible model is the sign of an
 * attached part, which the sounds and the info badge read back. WouldAttach asks the same question
 * without touching anything, for the highlight shown by ShowAttachable.
 */
#include "New/Inventory/GridInventory.h"

#include <algorithm>
#include <cmath>

#include "Car/CarMove.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/GridLayout.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Image.h"

namespace New::Inventory {

using New::Detail::Detail;

namespace {

// The canvas's world is screen pixels with y down, so "up" on screen is -y.
constexpr glm::vec3 kScreenUp{0.0f, -1.0f, 0.0f};

// The icon's turn as the engine reads it back (0..360), to the whole degree. 360 after
// rounding is 0.
int IconAngle(const New::Detail::Detail2D& icon) {
    return static_cast<int>(std::lround(icon.Rotation())) % 360;
}

}  // namespace

void GridInventory::Describe(Engine::Fields& f) {
    f("_car", _car)("_row", _row)("_column", _column);
    f("_attachSound", _attachSound)("_detachedSound", _detachedSound);
}

void GridInventory::Init() {
    _transform = &GetNode();
    // Negative sizes give an empty table. A slot whose node has no Cell component stays null, so
    // readers check the reference before using it.
    items.assign(_row > 0 ? _row : 0, std::vector<Engine::Ref<Cell>>(_column > 0 ? _column : 0));
    GridLayout::LayOut(*_transform, _row, _column, GetRuntime().GetLog(), "GridInventory",
                       [this](Engine::Node& child, int row, int col, glm::vec3 position) {
                           if (Cell* cell = child.GetComponent<Cell>()) {
                               cell->detail.Reset();
                               cell->info.row = row;
                               cell->info.col = col;
                               cell->info.position = position;
                               // The colour is taken as it shows now, so Init has to run while no
                               // highlight or loss mark is painted on the cells.
                               if (auto* image = child.GetComponent<Engine::UI::Image>())
                                   cell->ownColor = image->Color();
                               items[row][col] = cell;
                           }
                       });
    FollowCells();
}

void GridInventory::FollowCells() {
    // Drops the watch of an earlier Init, so running it again does not place the icons twice.
    _followCells.Clear();
    Cell* first = CellAt(0, 0);
    Cell* last = CellAt(Rows() - 1, Columns() - 1);
    if (!first || !last) return;
    Engine::Ref<Cell> a(first), b(last);
    // The icons stand in screen space beside the grid: when the window changes shape and the
    // grid moves, they are put back on their cells.
    GetRuntime()
        .WatchChanges<glm::vec4>([a, b] {
            // The two opposite corners are enough to notice the grid moving or changing size. Once
            // either cell is gone the value stays at zero.
            if (!a || !b) return glm::vec4(0.0f);
            const glm::vec3 p = a->GetNode().Position(), q = b->GetNode().Position();
            return glm::vec4(p.x, p.y, q.x, q.y);
        })
        .Subscribe({*this, _followCells}, [this](const glm::vec4&) { PlaceIcons(); });
}

void GridInventory::PlaceIcons() {
    for (auto& cells : items)
        for (auto& ref : cells) {
            Cell* cell = ref.Get();
            auto* icon = cell && cell->detail ? cell->detail->Detail2D.Get() : nullptr;
            if (icon) icon->SetPosition(cell->GetNode().Position() + kScreenUp * cell->iconLift);
        }
}

void GridInventory::Add(int row, int col, Detail* detail, float yCorrect, bool withoutCheckPos) {
    Cell* cell = CellAt(row, col);
    if (!cell || !detail) return;
    cell->detail = detail;
    // Kept in the cell so that PlaceIcons and SeatIcon can put the icon back at the same height
    // later.
    cell->iconLift = yCorrect;
    if (auto* icon = detail->Detail2D.Get()) {
        // The new parent is the grid's own parent, and re-parenting keeps the world position, so
        // the icon still has to be placed on its cell afterwards.
        icon->SetParent(_transform ? _transform->Parent() : GetNode().Parent());
        icon->SetSprite(detail->DetailData ? detail->DetailData->Sprite2d() : nullptr);
        icon->SetPosition(cell->GetNode().Position() + kScreenUp * yCorrect);
        icon->Show();
    }
    if (auto* model = detail->Detail3D.Get()) {
        model->SetPosition(cell->info.position);
        model->Show();
    }
    // With the check skipped, the angle already stored in the part is used and the model stays
    // shown, whatever the neighbours are. Otherwise the search picks the angle and may hide the
    // model again, which is why the car's speed is refreshed last.
    if (withoutCheckPos) {
        const float angle = static_cast<float>(detail->Angle());
        if (detail->Detail2D) detail->Detail2D->SetRotation(angle);
        if (detail->Detail3D) detail->Detail3D->SetRotation(angle);
    } else {
        CheckForSetPosition(row, col, detail);
    }
    RefreshCarSpeed();
}

Cell* GridInventory::Find(const Detail* detail) const {
    if (!detail) return nullptr;
    for (const auto& cells : items)
        for (const auto& cell : cells)
            if (cell && cell->detail.Get() == detail) return cell.Get();
    return nullptr;
}

void GridInventory::PlayLanded(const Detail& detail) {
    const bool attached = detail.Detail3D && detail.Detail3D->GetNode().ActiveSelf();
    Engine::Audio::Mixer::PlayOneShot(*this, attached ? _attachSound.Get() : _detachedSound.Get());
}

// Puts only the icon back on the cell that holds the part. Angle, model and attachment stay as
// they were, and the badge follows from whether the model is active.
void GridInventory::SeatIcon(const Detail& detail) {
    Cell* cell = Find(&detail);
    auto* icon = detail.Detail2D.Get();
    if (!cell || !icon) return;
    icon->SetParent(_transform ? _transform->Parent() : GetNode().Parent());
    icon->SetSprite(detail.DetailData ? detail.DetailData->Sprite2d() : nullptr);
    icon->SetPosition(cell->GetNode().Position() + kScreenUp * cell->iconLift);
    icon->Show();
    if (detail.Detail3D && detail.Detail3D->GetNode().ActiveSelf())
        icon->HideInfo();
    else
        icon->ShowInfo();
}

// Empties the slot only: the part's views stay as they are and the car's speed is not refreshed.
void GridInventory::Remove(int row, int col) {
    if (Cell* cell = CellAt(row, col)) cell->detail.Reset();
}

void GridInventory::Remove(Detail* detail, bool hide) {
    if (!detail) return;
    for (auto& cells : items) {
        for (auto& ref : cells) {
            Cell* cell = ref.Get();
            if (!cell || cell->detail.Get() != detail) continue;
            if (detail->Detail3D) detail->Detail3D->Hide();
            if (hide && detail->Detail2D) detail->Detail2D->Hide();
            cell->detail.Reset();
            RefreshCarSpeed();
            // Leaves the inner loop only; the rows below are still searched, since the car body
            // fills two cells.
            break;  // at most one cell per row
        }
    }
}

// Tries the neighbours clockwise from above and stops at the first that holds the part. For row 2,
// column 1 the order is (1,1), (2,2), (3,1), (2,0). With none, the part keeps its cell but its
// model is hidden and its info shown.
void GridInventory::CheckForSetPosition(int row, int col, Detail* detail) {
    if (!detail) return;
    const int a = detail->DetailData ? detail->DetailData->DefaultAngle() : 0;
    // The cell above, then the next column, the cell below and the previous column.
    int r = row - 1;
    int c = col;
    for (int i = 0; i < 4; ++i) {
        // Contains has to come first, because TryCandidate indexes the table without a range
        // check.
        if (Contains(r, c) && TryCandidate(*detail, a, i, r, c)) return;
        EditValueRowAndCol(i, c, r);
    }
    GetRuntime().GetLog().Info("Set default rotate");
    detail->SetAngle(a);
    auto* icon = detail->Detail2D.Get();
    auto* model = detail->Detail3D.Get();
    if (icon) icon->SetRotation(0.0f);
    if (model) model->SetRotation(0.0f);
    if (model) model->Hide();
    if (icon) icon->ShowInfo();
}

// Turns the views before asking, because Anchors reads the angle back from the icon. A failed try
// leaves them turned and shown; the next try or the fallback in CheckForSetPosition overwrites
// that.
bool GridInventory::TryCandidate(Detail& detail, int a, int i, int r, int c) {
    const float angle = static_cast<float>(a) + static_cast<float>(i) * -90.0f;
    auto* icon = detail.Detail2D.Get();
    auto* model = detail.Detail3D.Get();
    if (icon) icon->SetRotation(angle);
    if (model) model->SetRotation(angle);
    if (icon) icon->HideInfo();
    if (model) model->Show();
    const Cell* cell = items[r][c].Get();
    const Detail* neighbour = cell ? cell->detail.Get() : nullptr;
    if (!neighbour || !Anchors(detail, *neighbour)) return false;
    detail.SetAngle(static_cast<int>(angle));
    return true;
}

bool GridInventory::Anchors(const Detail& detail, const Detail& neighbour) const {
    if (!detail.Detail2D) return false;
    return AnchorsAt(IconAngle(*detail.Detail2D), neighbour);
}

// Each open side of the neighbour accepts one turn `b`, shifted by the neighbour's own turn `c`. A
// part with default angle 0 above an unturned neighbour is tried at i = 2 with -180, read back as
// 180; the neighbour's open `up` side wants (0 + 180) % 360 = 180, so it holds.
bool GridInventory::AnchorsAt(int b, const Detail& neighbour) {
    if (!neighbour.DetailData || !neighbour.Detail2D) return false;
    const auto& points = neighbour.DetailData->Points();
    const int c = IconAngle(*neighbour.Detail2D);
    return (points.up && b == (c + 180) % 360) || (points.right && b == (c + 270) % 360) ||
           (points.bottom && b == c % 360) || (points.left && b == (c + 90) % 360);
}

// Walks the same candidates as CheckForSetPosition but computes the turn instead of setting it.
// The remainder is taken twice because % keeps the sign in C++: default angle 0 at i = 1 gives
// -90, then 270.
bool GridInventory::WouldAttach(int row, int col, const Detail& detail) const {
    const Cell* target = CellAt(row, col);
    // A cell taken by another part refuses; the part's own cell counts as free.
    if (!target || (target->detail && target->detail.Get() != &detail)) return false;
    const int a = detail.DetailData ? detail.DetailData->DefaultAngle() : 0;
    int r = row - 1;
    int c = col;
    for (int i = 0; i < 4; ++i) {
        const Cell* cell = CellAt(r, c);
        const Detail* neighbour = cell ? cell->detail.Get() : nullptr;
        // The turn TryCandidate gives candidate i, as the icon reads it back (0..360).
        const int angle = ((a - 90 * i) % 360 + 360) % 360;
        // A part still standing in its old cell must not count as its own neighbour.
        if (neighbour && neighbour != &detail && AnchorsAt(angle, *neighbour)) return true;
        EditValueRowAndCol(i, c, r);
    }
    return false;
}

void GridInventory::ShowAttachable(const Detail* detail) {
    constexpr glm::vec3 kLit{0.5f, 1.0f, 0.45f};
    // From each cell's own colour, not from what it shows now: a cell flashing red for a
    // part about to go must not be taken for its colour and kept red after the drag.
    for (size_t r = 0; r < items.size(); ++r)
        for (size_t c = 0; c < items[r].size(); ++c) {
            Cell* cell = items[r][c].Get();
            auto* image = cell ? cell->GetNode().GetComponent<Engine::UI::Image>() : nullptr;
            if (!image) continue;
            const glm::vec4 own = cell->ownColor;
            const bool lit =
                detail && WouldAttach(static_cast<int>(r), static_cast<int>(c), *detail);
            // Blends 65% towards the green, so a white cell becomes about (0.675, 1, 0.64), and
            // lifts a faint cell's alpha to 0.8 so that the light shows. A null `detail` gives all
            // cells their own colour back.
            image->SetColor(
                lit ? glm::vec4(glm::mix(glm::vec3(own), kLit, 0.65f), std::max(own.a, 0.8f))
                    : own);
        }
}

// Steps from neighbour i to the next one, so it relies on the walk having started at the cell
// above and on i rising by one. The column is passed before the row. After the last neighbour
// nothing moves.
void GridInventory::EditValueRowAndCol(int i, int& col, int& row) {
    switch (i) {
        case 0:
            col += 1;
            row += 1;
            break;
        case 1:
            col -= 1;
            row += 1;
            break;
        case 2:
            col -= 1;
            row -= 1;
            break;
        default:
            break;
    }
}

void GridInventory::RefreshCarSpeed() {
    if (_car) _car->RefreshSpeed();
}

}  // namespace New::Inventory
