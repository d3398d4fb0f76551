#include "New/Inventory/GridInventory.h"

#include <cmath>

#include "Car/CarMove.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/GridLayout.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Runtime.h"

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
    items.assign(_row > 0 ? _row : 0, std::vector<Engine::Ref<Cell>>(_column > 0 ? _column : 0));
    GridLayout::LayOut(*_transform, _row, _column, GetRuntime().GetLog(), "GridInventory",
                       [this](Engine::Node& child, int row, int col, glm::vec3 position) {
                           if (Cell* cell = child.GetComponent<Cell>()) {
                               cell->detail.Reset();
                               cell->info.row = row;
                               cell->info.col = col;
                               cell->info.position = position;
                               items[row][col] = cell;
                           }
                       });
}

void GridInventory::Add(int row, int col, Detail* detail, float yCorrect, bool withoutCheckPos) {
    Cell* cell = CellAt(row, col);
    if (!cell || !detail) return;
    cell->detail = detail;
    if (auto* icon = detail->Detail2D.Get()) {
        icon->SetParent(_transform ? _transform->Parent() : GetNode().Parent());
        icon->SetSprite(detail->DetailData ? detail->DetailData->Sprite2d() : nullptr);
        icon->SetPosition(cell->GetNode().Position() + kScreenUp * yCorrect);
        icon->Show();
    }
    if (auto* model = detail->Detail3D.Get()) {
        model->SetPosition(cell->info.position);
        model->Show();
    }
    if (withoutCheckPos) {
        const float angle = static_cast<float>(detail->Angle());
        if (detail->Detail2D) detail->Detail2D->SetRotation(angle);
        if (detail->Detail3D) detail->Detail3D->SetRotation(angle);
    } else {
        CheckForSetPosition(row, col, detail);
    }
    RefreshCarSpeed();
}

void GridInventory::PlayLanded(const Detail& detail) {
    const bool attached = detail.Detail3D && detail.Detail3D->GetNode().ActiveSelf();
    Engine::Audio::Mixer::PlayOneShot(*this, attached ? _attachSound.Get() : _detachedSound.Get());
}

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
            break;  // at most one cell per row
        }
    }
}

void GridInventory::CheckForSetPosition(int row, int col, Detail* detail) {
    if (!detail) return;
    const int a = detail->DetailData ? detail->DetailData->DefaultAngle() : 0;
    // The cell above, then the next column, the cell below and the previous column.
    int r = row - 1;
    int c = col;
    for (int i = 0; i < 4; ++i) {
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
    if (!neighbour.DetailData || !detail.Detail2D || !neighbour.Detail2D) return false;
    const auto& points = neighbour.DetailData->Points();
    const int b = IconAngle(*detail.Detail2D);
    const int c = IconAngle(*neighbour.Detail2D);
    return (points.up && b == (c + 180) % 360) || (points.right && b == (c + 270) % 360) ||
           (points.bottom && b == c % 360) || (points.left && b == (c + 90) % 360);
}

void GridInventory::EditValueRowAndCol(int i, int& col, int& row) {
    switch (i) {
        case 0: col += 1; row += 1; break;
        case 1: col -= 1; row += 1; break;
        case 2: col -= 1; row -= 1; break;
        default: break;
    }
}

void GridInventory::RefreshCarSpeed() {
    if (_car) _car->RefreshSpeed();
}

}  // namespace New::Inventory
