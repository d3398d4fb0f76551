/*
 * Runs the construction screen: it turns the starting part ids into icons with models, seats the
 * driver, and reacts to icons being dropped or sold. A cell points to the icon it holds, the icon
 * to its part record, and the record back to its icon and its model, so a grid walk can reach the
 * model on the car. Drops go through SetCell, which moves the icon between cells, and then through
 * a check of the whole grid that shows or hides models and updates the Done button. Once Done is
 * pressed, the button state is frozen and the car side takes over.
 */
#include "Construct/ConstructControllerUI.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "Details/Detail3DView.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Construct {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;
using Details::Detail;
using Details::DetailData;
using UI::Cell;
using UI::DetailIconView;

namespace {

// The first set's car bodies come with the tray but never count against it.
bool IsBody(int id) {
    // Both ends belong to the range: 100 and 199 are bodies, 99 and 200 are not.
    return id >= 100 && id <= 199;
}

// The driver's icon is put a hair after the screen starts, as the screen has always done.
constexpr double kDriverDelaySeconds = 0.05 / 1000.0;

}  // namespace

// The quoted strings are the field names seen from outside, so renaming a member does not require
// changing them. _data is not listed because OnStart fetches it.
void ConstructControllerUI::Describe(Engine::Fields& f) {
    f("_consctruct", _consctruct)("_inventory", _inventory)("_doneBtn", _doneBtn)("_btnImage",
                                                                                  _btnImage);
    f("_btnSprites", _btnSprites)("grid", grid)("_iconsParent", _iconsParent)("_cellBase",
                                                                              _cellBase);
    f("_isStarted", _isStarted)("ButtonNode", ButtonNode)("TrashNode", TrashNode);
}

void ConstructControllerUI::OnStart() {
    _data = Core::Managament::DataController(GetRuntime()).GetData();
    if (_doneBtn) {
        _doneBtn->OnClick().Subscribe(*this, [this](const Engine::Reactive::Unit&) {
            if (_doneBtn) _doneBtn->GetNode().SetActive(false);
            if (_consctruct) _consctruct->Done();
            // From here on SetActiveButton returns at once, so later grid checks neither change
            // the button nor publish a state.
            _isStarted = true;
        });
        // Starts disabled; SetActiveButton enables it from the grid check.
        _doneBtn->SetEnabled(false);
    }
    // The order matters: the catalogue is loaded before parts are made from it, the grid is set up
    // before its cells are asked for, and the parts exist before FillGrid looks for the driver
    // among them.
    if (_consctruct) _consctruct->InitDetails();
    if (grid) grid->Init();
    InitDetails();
    FillGrid();
}

void ConstructControllerUI::InitDetails() {
    if (!_consctruct || !_data) return;
    _consctruct->startDetails.items = _data->StartDetailsInventory();
    for (int id : _consctruct->startDetails.items) {
        if (IsBody(id))
            AddDetail(id);
        else if (_inventory)
            _inventory->TryAddDetail(id);  // a full tray refuses the rest silently
    }
}

// Builds the model first, then the icon, then the record that joins them. The last steps link icon
// and record both ways, which SetCell and PartIn rely on to get from one to the other.
Details::Detail* ConstructControllerUI::AddDetail(int id) {
    if (!_consctruct || !_cellBase) return nullptr;
    Details::Detail3DView* view = _consctruct->Create3DDetail(id);
    Engine::Node* iconNode = GetRuntime().Instantiate(
        _cellBase->GetNode(), _iconsParent ? _iconsParent.Get() : &GetNode());
    auto* icon = iconNode ? iconNode->GetComponent<DetailIconView>() : nullptr;
    if (!icon) {
        GetRuntime().GetLog().Error(
            "ConstructControllerUI: the icon template has no DetailIconView");
        if (iconNode) GetRuntime().Destroy(iconNode);
        return nullptr;
    }
    // Named after the part, so scenarios and tools find icons by what they show.
    if (view) iconNode->SetName(view->GetNode().Name());
    Detail* part = _consctruct->CreateDetail(view, id, icon);
    const DetailData* entry = part->detailData.Get();
    // Without a catalogue entry, or with one that asks for no other colour, icon and model keep
    // the look they were cloned with.
    if (entry && entry->IsAnotherColor()) {
        icon->SetColor(entry->Color());
        if (view) view->SetMaterials(entry->Materials());
    }
    if (auto* image = icon->Ico()) {
        image->SetRaycastTarget(true);
        image->SetEnabled(true);
    }
    icon->SetDetail(part);
    // The template is an inactive node, so the clone has to be switched on once it is filled in.
    iconNode->SetActive(true);
    part->cell = icon;
    return part;
}

void ConstructControllerUI::FillGrid() {
    if (!grid || !_consctruct || _consctruct->details.empty()) return;
    const int nRows = grid->Rows();
    const int nCols = grid->Columns();
    // Integer division picks the middle: a grid of 5 rows and 7 columns gives row 2, column 3 as
    // the centre and row 1, column 3 as the cell above.
    Cell* centre = grid->CellAt(nRows / 2, nCols / 2);
    Cell* upper = grid->CellAt(nRows / 2 - 1, nCols / 2);
    // GetIndexDetail gives 0 when no record matches, and the check for an empty list above keeps
    // that index valid.
    Detail* driver =
        _consctruct->details[_consctruct->GetIndexDetail(DetailData::DetailType::People)].get();
    DetailIconView* icon = driver->cell.Get();
    if (!centre || !icon) return;
    icon->GetNode().SetParent(&GetNode(), true);
    // The driver takes up two cells. Marking the upper one makes SetCell refuse other icons there
    // and lets neighbours find the driver in it; the centre cell is claimed later, when the timer
    // fires.
    if (upper) upper->detailView = icon;
    Engine::Ref<Cell> centreRef(centre);
    Engine::Ref<DetailIconView> iconRef(icon);
    GetRuntime()
        .Timer(kDriverDelaySeconds)
        .Subscribe(*this, [this, centreRef, iconRef](const Engine::Reactive::Unit&) {
            PlaceDriver(centreRef.Get(), iconRef.Get());
        });
}

void ConstructControllerUI::PlaceDriver(Cell* centre, DetailIconView* driver) {
    if (!centre || !driver) return;
    driver->GetNode().SetPosition(centre->GetNode().Position());
    driver->Set2dSprite();
    // A quarter up from its lower edge, so the driver reaches into the cell above; this
    // canvas counts y downwards.
    driver->SetYPivot(1.0f - 0.25f);
    // Seated without a grid check, so placing the driver does not change the Done button.
    InsertToCellForce(&centre->GetNode(), driver);
}

// Moves an icon into an empty cell and releases the one it came from. If the target is occupied,
// even by this same icon, nothing changes and the icon keeps its old cell.
void ConstructControllerUI::SetCell(Cell* cell, DetailIconView* iconView) {
    if (!cell || !iconView || cell->detailView) return;
    if (Cell* last = iconView->lastCell.Get()) {
        // The old cell must be emptied, or the part would still count there as a neighbour and as
        // a filled column.
        last->detailView.Reset();
        iconView->lastCell.Reset();
    }
    Detail* part = iconView->GetDetail();
    cell->detailView = part && part->cell ? part->cell.Get() : iconView;
    iconView->lastCell = cell;
    iconView->SetNativeSize();
    // The part has left the tray: its header counts one fewer.
    if (_inventory) _inventory->RefreshTextAndSize();
}

void ConstructControllerUI::InsertToCell(Engine::Node* cellNode, DetailIconView* iconView) {
    SetCell(cellNode ? cellNode->GetComponent<Cell>() : nullptr, iconView);
    CheckAllDetailsOnGrid();
}

// Places a part without asking whether it attaches: its model is shown and put at the origin
// instead of at the cell's own position.
void ConstructControllerUI::InsertToCellForce(Engine::Node* cellNode, DetailIconView* iconView) {
    SetCell(cellNode ? cellNode->GetComponent<Cell>() : nullptr, iconView);
    Detail* part = iconView ? iconView->GetDetail() : nullptr;
    if (!part || !_consctruct) return;
    if (part->detail3d) part->detail3d->GetNode().SetActive(true);
    _consctruct->SetPositionForDetail(part, glm::vec3(0.0f));
}

// Gives null for a null cell, an empty one, or an icon without a part, so callers can pass the
// result of CellAt straight in.
Detail* ConstructControllerUI::PartIn(const Cell* cell) const {
    const DetailIconView* icon = cell ? cell->detailView.Get() : nullptr;
    return icon ? icon->GetDetail() : nullptr;
}

// Walks the whole grid instead of just the changed cell, because moving one part can attach or
// detach its neighbours. Parts marked as held are skipped, so their models stay as they were
// placed.
void ConstructControllerUI::CheckAllDetailsOnGrid() {
    if (!grid || !_consctruct) return;
    for (const auto& row : grid->items)
        for (const auto& ref : row) {
            Cell* cell = ref.Get();
            if (!cell || !cell->detailView) continue;
            Detail* part = PartIn(cell);
            // An icon without a part has nothing to attach or to hide.
            if (!part || (part->detailData && part->detailData->IsHold())) continue;
            DetailIconView* icon = cell->detailView.Get();
            if (TryToSet(cell, part)) {
                _consctruct->SetPositionForDetail(part, cell->position);
                icon->SetSuccess();
                if (CheckAllColumn()) SetActiveButton(true);
            } else {
                _consctruct->SetEnableOrDisable(part, false);
                icon->SetUnseccess();
                SetActiveButton(false);
            }
        }
}

// Looks at the neighbours in the order up, right, down, left. A side attaches when both parts have
// an anchor on the edge they share, and one such side is enough. From row 2, column 3 the cells
// visited are (1,3), (2,4), (3,3) and (2,2), as row and column.
bool ConstructControllerUI::TryToSet(Cell* cell, Detail* detail) const {
    if (!grid || !cell || !detail || !detail->detailData) return false;
    const DetailData::AnchorPoint& own = detail->detailData->Points();
    int row = cell->row - 1;
    int col = cell->col;
    for (int i = 0; i < 4; ++i) {
        const Detail* neighbour = PartIn(grid->CellAt(row, col));
        if (neighbour && neighbour->detailData) {
            const DetailData::AnchorPoint& other = neighbour->detailData->Points();
            const bool attaches =
                (i == 0 && other.bottom && own.up) || (i == 1 && other.left && own.right) ||
                (i == 2 && other.up && own.bottom) || (i == 3 && other.right && own.left);
            if (attaches) return true;
        }
        EditValue(i, col, row);
    }
    return false;
}

// Steps from one neighbour to the next around the cell, relative to the previous position. The
// order is tied to the values of i tested in TryToSet, so the two must change together.
void ConstructControllerUI::EditValue(int i, int& col, int& row) {
    switch (i) {
        case 0:
            ++col;
            ++row;
            break;
        case 1:
            --col;
            ++row;
            break;
        case 2:
            --col;
            --row;
            break;
        default:
            break;
    }
}

// A column counts as filled when any of its rows holds an icon; rows are not compared. With
// columns 1, 2 and 4 filled, column 3 sets the gap and column 4 then returns false. Empty columns
// at either edge do no harm, and an empty grid passes.
bool ConstructControllerUI::CheckAllColumn() const {
    if (!grid) return true;
    bool seen = false;
    bool gap = false;
    for (int c = 0; c < grid->Columns(); ++c) {
        bool filled = false;
        for (int r = 0; r < grid->Rows() && !filled; ++r) {
            const Cell* cell = grid->CellAt(r, c);
            filled = cell && cell->detailView;
        }
        if (filled) {
            if (gap) return false;
            seen = true;
        } else if (seen) {
            gap = true;
        }
    }
    return true;
}

// Sprite, message and enabled state change together. The previous state is not compared, so
// listeners can receive the same message several times during one grid check.
void ConstructControllerUI::SetActiveButton(bool value) {
    if (_isStarted) return;
    if (value) {
        if (_btnImage) _btnImage->SetSprite(_btnSprites[1].Get());
        SendDone();
    } else {
        if (_btnImage) _btnImage->SetSprite(_btnSprites[0].Get());
        SendUnDone();
    }
    if (_doneBtn) _doneBtn->SetEnabled(value);
}

void ConstructControllerUI::SendDone() {
    GameMessages::Publish(*this, StateGame::DONE);
}

void ConstructControllerUI::SendUnDone() {
    GameMessages::Publish(*this, StateGame::UNDONE);
}

// Without a tray nothing is sold and the grid is not checked.
void ConstructControllerUI::SellDetail(DetailIconView* detail) {
    if (!_inventory) return;
    _inventory->Sell(detail);
    // The sold part may have been the one that kept Done off.
    CheckAllDetailsOnGrid();
}

}  // namespace Construct
