#pragma once
#include <glm/glm.hpp>

#include "UI/HitThrough.h"
#include "engine/Core/Component.h"
#include "engine/Core/Node.h"
#include "engine/Core/Ref.h"
#include "engine/UI/DragHandler.h"
#include "engine/UI/Image.h"

namespace Construct {
class ConstructControllerUI;
}

namespace UI {

class DetailIconView;

// The drag handler of the first construction set's icons. The icon follows the pointer,
// snaps onto a cell or the sell area under it, and the drop decides: onto a free cell it
// goes into the grid (the screen checks the grid), onto the sell area it is sold, anywhere
// else it goes back where it came from.
class DetailIconDrag : public Engine::Component, public Engine::UI::DragHandler {
public:
    SCRAPDASH_TYPE_NAME("DetailIconDrag");

    void Describe(Engine::Fields& f) override;

    void OnBeginDrag(const Engine::UI::PointerEvent& event) override;
    void OnDrag(const Engine::UI::PointerEvent& event) override;
    void OnEndDrag(const Engine::UI::PointerEvent& event) override;
    bool KeyboardCarries() const override { return true; }
    bool AcceptsDropOn(const Engine::Node& node) const override {
        return node.Layer() == _cellLayer || node.Layer() == _inventoryLayer ||
               node.Layer() == _trashLayer;
    }

    // Tint of an icon held over the sell area.
    static constexpr glm::vec4 kSellTint{1.0f, 0.55f, 0.5f, 1.0f};

private:
    // The node of a drop target under the pointer (the node or an ancestor on a target
    // layer) and its layer; -1 over anything else.
    int TargetUnder(Engine::Node* node, Engine::Node** target) const;
    Construct::ConstructControllerUI* Screen();
    void SetHitThrough(bool through);
    void GoBack();

    Engine::Ref<Construct::ConstructControllerUI> _controllerUI;
    int _cellLayer = 7;
    int _inventoryLayer = 8;
    int _trashLayer = 9;

    Engine::Ref<DetailIconView> _view;
    Engine::Ref<Engine::Node> _fromParent;
    int _fromSibling = 0;
    glm::vec3 _fromPosition{0.0f};
    Engine::Ref<Engine::Node> _target;
    int _targetLayer = -1;
    bool _dragging = false;
    bool _infoWasShown = false;
    HitThrough _hitThrough;
};

}  // namespace UI
