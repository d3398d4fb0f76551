#pragma once
#include "New/Detail/Detail.h"
#include "UI/HitThrough.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/DragHandler.h"

namespace New::Inventory {
class Cell;
class Shop;
}  // namespace New::Inventory
namespace New::Player {
class Player;
}

namespace UI {

// The drag handler on a part's icon. What the pointer is over is told by layers: grid
// cells, the tray and the sell area. Over an empty cell the part is put into it at once
// (with the attachment check), so the player sees it on the car while still dragging; over
// the tray the icon follows the pointer; over the sell area it snaps onto it. The release
// decides only the tray and the sell cases; anywhere else the part stays where it is.
class MoveAndDrop : public Engine::Component, public Engine::UI::DragHandler {
public:
    SCRAPDASH_TYPE_NAME("MoveAndDrop");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    void OnBeginDrag(const Engine::UI::PointerEvent& event) override;
    void OnDrag(const Engine::UI::PointerEvent& event) override;
    void OnEndDrag(const Engine::UI::PointerEvent& event) override;

    // The part this icon belongs to; set by the vehicle when it makes the part.
    Engine::Ref<New::Detail::Detail> detail;

    int LastLayer() const { return _lastLayer; }
    int LastRow() const { return _lastRow; }
    int LastColumn() const { return _lastColumn; }

private:
    // The drag-target layer under the pointer (-1 over nothing or over this icon). A node
    // on no target layer (another part's icon) counts as the target layer of the nearest
    // node above it that has one: over a tray icon the pointer is over the tray.
    int CheckLayer(Engine::Node* node, Engine::Node** target);
    void SetDetailOnPlaceAndAdd(Engine::Node& cellNode);
    void SetTrashPlace(Engine::Node& node);
    static void SetParent(Engine::Node& node, Engine::Node* parent);
    // The dragged icon lets the pointer see what lies below it while it moves.
    void SetHitThrough(bool through);
    void BackToGrid(int row, int col);
    // Only a part in the tray or on the grid is in play: a sold part shrinking away or one
    // an obstacle has taken must not come back through a drag that was under way.
    bool InPlay() const;
    bool InTray() const;
    // Where the part was when the drag began: the tray, or its cell.
    void NoteOrigin();
    // A release over a cell or over no target (the road, the HUD): the part stays where the
    // drag put it, in the last cell it was over or still in the tray, and its icon, wherever
    // the pointer left it, goes back onto that cell or into the tray.
    void StayPut(bool overCell);
    void EndHold();
    Engine::Node* Icon() const { return NodePtr(); }
    bool IsTargetLayer(int layer) const {
        return layer == _cellLayer || layer == _inventoryLayer || layer == _trashLayer;
    }

    Engine::Ref<New::Player::Player> _player;
    Engine::Ref<New::Inventory::Shop> _shop;
    int _cellLayer = 7;
    int _inventoryLayer = 8;
    int _trashLayer = 9;
    Engine::Ref<Engine::Node> _contentNode;
    Engine::Ref<Engine::Node> _parent;
    int _lastLayer = 0;
    bool _isHold = false;
    int _lastRow = 0;
    int _lastColumn = 0;
    HitThrough _hitThrough;
    // Taking the part up; a full tray sending it back.
    Engine::Ref<Engine::Audio::Sound> _pickSound;
    Engine::Ref<Engine::Audio::Sound> _refusedSound;
    bool _dragging = false;
    bool _fromTray = false;
    int _fromRow = -1;
    int _fromColumn = -1;
};

}  // namespace UI
