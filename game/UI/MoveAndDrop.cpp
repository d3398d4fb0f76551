/*
 * Carries a part's icon between tray, grid and sell area, changing the inventories while the drag
 * is still going on. Passing over a free cell puts the part into the grid at once, so the release
 * mostly confirms where it already stands; only the tray and the sale wait for the release. The
 * drag handlers share the origin noted at pick-up and the last cell filled. Each checks that the
 * part is still in the tray or the grid, and a drag whose part has left both is ended without a
 * drop.
 */
#include "UI/MoveAndDrop.h"

#include <string>

#include "New/Detail/Detail2D.h"
#include "New/Inventory/Cell.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Inventory/Shop.h"
#include "New/Player/Player.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Image.h"

namespace UI {

using New::Inventory::Cell;

void MoveAndDrop::Describe(Engine::Fields& f) {
    f("_player", _player)("_shop", _shop)("_cellLayer", _cellLayer)("_inventoryLayer",
                                                                    _inventoryLayer);
    f("_trashLayer", _trashLayer)("_contentNode", _contentNode)("_parent", _parent);
    f("_pickSound", _pickSound)("_refusedSound", _refusedSound);
}

void MoveAndDrop::OnStart() {
    // A held part is fixed: while this flag is set, all three drag handlers return at once.
    if (detail && detail->DetailData) _isHold = detail->DetailData->IsHold();
}

// Climbs from the node under the pointer to the nearest ancestor on a target layer, so a hit on a
// cell's child counts as the cell. With no such ancestor the node's own layer is returned, which
// matches no target. No node, or the icon itself, gives -1, and the target may then be null.
int MoveAndDrop::CheckLayer(Engine::Node* node, Engine::Node** target) {
    *target = node;
    if (!node || node == Icon()) return -1;
    for (Engine::Node* n = node; n; n = n->Parent())
        if (IsTargetLayer(n->Layer())) {
            *target = n;
            break;
        }
    _lastLayer = (*target)->Layer();
    return _lastLayer;
}

void MoveAndDrop::SetHitThrough(bool through) {
    if (through)
        _hitThrough.Make(GetNode().GetComponents<Engine::UI::Image>());
    else
        _hitThrough.Restore();
}

bool MoveAndDrop::InTray() const {
    auto* tray = _player ? _player->detailInventory.Get() : nullptr;
    return tray && tray->Contains(detail.Get());
}

bool MoveAndDrop::InPlay() const {
    auto* grid = _player ? _player->gridInventory.Get() : nullptr;
    return detail && (InTray() || (grid && grid->Find(detail.Get())));
}

void MoveAndDrop::NoteOrigin() {
    _fromTray = InTray();
    // -1 stands for no cell, so any cell the part ends up in later counts as a move.
    _fromRow = _fromColumn = -1;
    auto* grid = _player ? _player->gridInventory.Get() : nullptr;
    if (Cell* cell = grid ? grid->Find(detail.Get()) : nullptr) {
        _fromRow = cell->info.row;
        _fromColumn = cell->info.col;
    }
}

// Ends a drag whose part is gone from tray and grid: the highlight, the hit state and the shop are
// put back, and no inventory is touched.
void MoveAndDrop::EndHold() {
    _dragging = false;
    SetHitThrough(false);
    if (auto* grid = _player ? _player->gridInventory.Get() : nullptr)
        grid->ShowAttachable(nullptr);
    if (_shop) _shop->Exited();
}

void MoveAndDrop::OnBeginDrag(const Engine::UI::PointerEvent&) {
    if (_isHold || !detail || !InPlay()) return;
    _dragging = true;
    // Must come before the first OnDrag, which may already move the part to another cell.
    NoteOrigin();
    Engine::Audio::Mixer::PlayOneShot(*this, _pickSound.Get());
    SetHitThrough(true);
    if (auto* grid = _player ? _player->gridInventory.Get() : nullptr)
        grid->ShowAttachable(detail.Get());
    if (GetNode().Parent() != _parent.Get()) {
        SetParent(GetNode(), _parent.Get());
        if (detail->Detail2D && detail->DetailData)
            detail->Detail2D->SetSprite(detail->DetailData->Sprite3d());
    }
}

void MoveAndDrop::OnDrag(const Engine::UI::PointerEvent& event) {
    if (_isHold || !detail || !_dragging) return;
    if (!InPlay()) {
        EndHold();
        return;
    }
    Engine::Node* target = nullptr;
    const int layer = CheckLayer(event.NodeUnderPointer(), &target);
    // Over any other layer no branch runs, and the icon stays at its last place instead of
    // following the pointer.
    if (layer == _cellLayer) {
        SetDetailOnPlaceAndAdd(*target);
        if (_shop) _shop->Exited();
    } else if (layer == _trashLayer) {
        // Only the icon moves here; the part keeps its place in the tray or grid until the release
        // sells it.
        SetTrashPlace(*target);
        if (_shop) _shop->Entered();
    } else if (layer == _inventoryLayer) {
        GetNode().SetPosition({event.position.x, event.position.y, 0.0f});
        if (detail->Detail2D) detail->Detail2D->HideInfo();
        if (_shop) _shop->Exited();
    }
    if (detail->Detail2D && detail->DetailData)
        detail->Detail2D->SetSprite(detail->DetailData->Sprite2d());
}

void MoveAndDrop::SetDetailOnPlaceAndAdd(Engine::Node& cellNode) {
    Cell* cell = cellNode.GetComponent<Cell>();
    // A taken cell is ignored, and that includes the part's own, so resting over one cell does not
    // add it again every event.
    if (!cell || cell->detail || !_player) return;
    auto* tray = _player->detailInventory.Get();
    auto* grid = _player->gridInventory.Get();
    if (!grid) return;
    // Taken out of both before it is added, so the part never stands in two places. Going from
    // cell (0, 1) to (0, 2) empties the first, fills the second and records row 0, column 2.
    if (tray) tray->Remove(detail.Get(), true);
    grid->Remove(detail.Get(), true);
    grid->Add(cell->info.row, cell->info.col, detail.Get(), 0.0f, false);
    _lastColumn = cell->info.col;
    _lastRow = cell->info.row;
}

void MoveAndDrop::SetTrashPlace(Engine::Node& node) {
    GetNode().SetPosition(node.Position());
}

void MoveAndDrop::SetParent(Engine::Node& node, Engine::Node* parent) {
    if (parent && node.Parent() != parent) node.SetParent(parent, true);
}

void MoveAndDrop::OnEndDrag(const Engine::UI::PointerEvent& event) {
    if (_isHold || !detail || !_dragging) return;
    if (!InPlay()) {
        EndHold();
        return;
    }
    // The same clean-up as EndHold, except that the shop hears of the exit only after the sale or
    // placement below.
    _dragging = false;
    SetHitThrough(false);
    if (auto* grid = _player ? _player->gridInventory.Get() : nullptr)
        grid->ShowAttachable(nullptr);
    // What is under the pointer as it lets go decides, not a layer seen earlier.
    Engine::Node* target = nullptr;
    const int layer = CheckLayer(event.NodeUnderPointer(), &target);
    auto* tray = _player ? _player->detailInventory.Get() : nullptr;
    auto* grid = _player ? _player->gridInventory.Get() : nullptr;
    if (layer == _inventoryLayer && tray && grid) {
        // Where the part stands now: a full tray sends it back there.
        int row = _lastRow, col = _lastColumn;
        // Has to be read before the Remove below, after which the grid no longer finds the part.
        // The recorded cell serves only when the part is not in the grid.
        if (Cell* cell = grid->Find(detail.Get())) {
            row = cell->info.row;
            col = cell->info.col;
        }
        grid->Remove(detail.Get(), true);
        if (!tray->Add(detail.Get())) {
            Engine::Audio::Mixer::PlayOneShot(*this, _refusedSound.Get());
            BackToGrid(row, col);
        }
    } else if (layer == _trashLayer && _shop) {
        _shop->Sell(detail.Get());
    } else {
        // Also reached over the sell area when there is no shop, and over the tray when either
        // inventory is missing.
        StayPut(layer == _cellLayer);
    }
    if (_shop) _shop->Exited();
}

void MoveAndDrop::StayPut(bool overCell) {
    auto* tray = _player ? _player->detailInventory.Get() : nullptr;
    auto* grid = _player ? _player->gridInventory.Get() : nullptr;
    if (Cell* cell = grid ? grid->Find(detail.Get()) : nullptr) {
        grid->SeatIcon(*detail);
        // A part from (1, 2) that slid into (1, 3) and was released off the grid has still moved,
        // so it is heard landing. Released off the grid with its cell unchanged, it stays silent.
        const bool moved = _fromTray || cell->info.row != _fromRow || cell->info.col != _fromColumn;
        if (overCell || moved) grid->PlayLanded(*detail);
        return;
    }
    // Never over a free cell: it is still in the tray, and its icon goes back into the row.
    if (tray && InTray()) tray->Add(detail.Get());
}

// Uses the player and the grid unchecked, because OnEndDrag has found both before it calls this.
void MoveAndDrop::BackToGrid(int row, int col) {
    // Never into a cell that holds another part (a part restored from saved progress and
    // never dragged has no recorded cell); it then stays where the drag left it.
    auto* grid = _player->gridInventory.Get();
    Cell* cell = grid->CellAt(row, col);
    if (!cell || cell->detail) {
        GetRuntime().GetLog().Warning("MoveAndDrop: the tray is full and cell [" +
                                      std::to_string(row) + ", " + std::to_string(col) +
                                      "] is taken");
        if (detail->Detail2D) detail->Detail2D->Show();
        return;
    }
    grid->Add(row, col, detail.Get(), 0.0f, false);
}

}  // namespace UI
