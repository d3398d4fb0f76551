#include "UI/DetailIconDrag.h"

#include "Construct/ConstructControllerUI.h"
#include "UI/DetailIconView.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace UI {

void DetailIconDrag::Describe(Engine::Fields& f) {
    f("_controllerUI", _controllerUI)("_cellLayer", _cellLayer)("_inventoryLayer", _inventoryLayer);
    f("_trashLayer", _trashLayer);
}

Construct::ConstructControllerUI* DetailIconDrag::Screen() {
    // Icons are cloned from a template, which cannot name the screen: it is found above.
    if (!_controllerUI)
        _controllerUI = GetNode().GetComponentInParent<Construct::ConstructControllerUI>();
    return _controllerUI.Get();
}

int DetailIconDrag::TargetUnder(Engine::Node* node, Engine::Node** target) const {
    *target = nullptr;
    for (Engine::Node* n = node; n; n = n->Parent()) {
        if (n == &GetNode()) return -1;
        const int layer = n->Layer();
        if (layer == _cellLayer || layer == _inventoryLayer || layer == _trashLayer) {
            *target = n;
            return layer;
        }
    }
    return -1;
}

void DetailIconDrag::SetHitThrough(bool through) {
    // While held, the icon must not hide the cell or the area under it from the pointer.
    if (through)
        _hitThrough.Make(GetNode().GetComponentsInChildren<Engine::UI::Image>(true));
    else
        _hitThrough.Restore();
}

void DetailIconDrag::OnBeginDrag(const Engine::UI::PointerEvent&) {
    _view = GetNode().GetComponent<DetailIconView>();
    Construct::ConstructControllerUI* screen = Screen();
    if (!_view || !_view->GetDetail() || !screen || screen->GetNode().ActiveInHierarchy() == false)
        return;
    Engine::Node& node = GetNode();
    _fromParent = node.Parent();
    _fromSibling = node.SiblingIndex();
    _fromPosition = node.Position();
    _target.Reset();
    _targetLayer = -1;
    _dragging = true;
    SetHitThrough(true);
    // Drawn above the tray and the grid while it is held.
    node.SetParent(&screen->GetNode(), true);
    node.SetSiblingIndex(static_cast<int>(screen->GetNode().ChildCount()) - 1);
    // The marker belongs to the cell the part stands in; it is off while the part is held.
    _infoWasShown = _view->InfoShown();
    _view->SetActiveInfo(false);
}

void DetailIconDrag::OnDrag(const Engine::UI::PointerEvent& event) {
    if (!_dragging || !_view) return;
    Engine::Node* target = nullptr;
    const int layer = TargetUnder(event.NodeUnderPointer(), &target);
    _target = target;
    _targetLayer = layer;
    _view->SetColor(layer == _trashLayer ? kSellTint : glm::vec4(1.0f));
    if (layer == _cellLayer || layer == _trashLayer) {
        GetNode().SetPosition(target->Position());
    } else {
        GetNode().SetPosition({event.position.x, event.position.y, 0.0f});
    }
    if (layer == _cellLayer)
        _view->Set2dSprite();
    else
        _view->Set3dSprite();
}

void DetailIconDrag::OnEndDrag(const Engine::UI::PointerEvent&) {
    if (!_dragging) return;
    _dragging = false;
    SetHitThrough(false);
    Construct::ConstructControllerUI* screen = Screen();
    DetailIconView* view = _view.Get();
    if (!view || !screen) return;
    view->SetColor(glm::vec4(1.0f));
    Engine::Node* target = _target.Get();
    if (_targetLayer == _cellLayer && target) {
        screen->InsertToCell(target, view);
        // A taken cell leaves the icon where it was.
        if (view->lastCell.Get() != target->GetComponent<Cell>()) GoBack();
        return;
    }
    if (_targetLayer == _trashLayer) {
        screen->SellDetail(view);
        // A sold icon is gone at the end of the frame; until then it shows no part.
        if (GetNode().IsDestroyPending())
            view->UnsetDetail();
        else
            GoBack();  // the last part is never sold
        return;
    }
    GoBack();
}

void DetailIconDrag::GoBack() {
    Engine::Node& node = GetNode();
    DetailIconView* view = _view.Get();
    if (view && view->lastCell) {
        // Still in its cell: back onto it, as the grid shows it.
        node.SetPosition(view->lastCell->GetNode().Position());
        view->Set2dSprite();
        view->SetActiveInfo(_infoWasShown);
        return;
    }
    if (_fromParent) {
        node.SetParent(_fromParent.Get(), true);
        node.SetSiblingIndex(_fromSibling);
    }
    node.SetPosition(_fromPosition);
    if (view) view->Set3dSprite();
}

}  // namespace UI
