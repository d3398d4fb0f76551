#pragma once
#include <array>

#include "Construct/ConstructController3d.h"
#include "Construct/Inventory.h"
#include "Details/Detail.h"
#include "UI/Cell.h"
#include "UI/DetailGrid.h"
#include "UI/DetailIconView.h"
#include "engine/Assets/Sprite.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"

namespace Core::Managament {
class Data;
}

namespace Construct {

// The first construction set's construction screen: it fills the tray from the start list,
// seats the driver in the middle of the grid, checks after each placement whether every
// placed part attaches to a neighbour (the Done button follows, with DONE or UNDONE), and
// hands over to the car when Done is pressed.
class ConstructControllerUI : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("ConstructControllerUI");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    // Makes a part of this id with its model and an icon in the tray; null when no icon
    // could be made.
    Details::Detail* AddDetail(int id);
    // The drop of an icon onto a cell: the icon moves there and the grid is checked.
    void InsertToCell(Engine::Node* cellNode, UI::DetailIconView* iconView);
    // Whether the part in `cell` attaches to one of its four neighbours.
    bool TryToSet(UI::Cell* cell, Details::Detail* detail) const;
    // The drop of an icon onto the sell area.
    void SellDetail(UI::DetailIconView* detail);
    // Whether the columns that hold icons are side by side.
    bool CheckAllColumn() const;

    ConstructController3d* Construct() const { return _consctruct.Get(); }
    Construct::Inventory* Tray() const { return _inventory.Get(); }
    bool IsStarted() const { return _isStarted; }

    Engine::Ref<UI::DetailGrid> grid;
    Engine::Ref<Engine::Node> ButtonNode;
    Engine::Ref<Engine::Node> TrashNode;

private:
    void InitDetails();
    void FillGrid();
    void PlaceDriver(UI::Cell* centre, UI::DetailIconView* driver);
    void InsertToCellForce(Engine::Node* cellNode, UI::DetailIconView* iconView);
    void SetCell(UI::Cell* cell, UI::DetailIconView* iconView);
    void CheckAllDetailsOnGrid();
    static void EditValue(int i, int& col, int& row);
    void SetActiveButton(bool value);
    void SendDone();
    void SendUnDone();
    Details::Detail* PartIn(const UI::Cell* cell) const;

    Engine::Ref<ConstructController3d> _consctruct;
    Engine::Ref<Construct::Inventory> _inventory;
    Engine::Ref<Engine::UI::Button> _doneBtn;
    Engine::Ref<Engine::UI::Image> _btnImage;
    // [0] after UNDONE, [1] after DONE.
    std::array<Engine::Ref<Engine::Assets::Sprite>, 2> _btnSprites;
    Engine::Ref<Engine::Node> _iconsParent;
    // The icon to clone for every part: an inactive icon node of the screen, so the clones'
    // drag handlers can name the screen.
    Engine::Ref<UI::DetailIconView> _cellBase;
    Engine::Ref<Core::Managament::Data> _data;
    bool _isStarted = false;
};

}  // namespace Construct
