/*
 * Builds a part from a catalogue entry by cloning a model and an icon, tying both views to one
 * Detail and setting them up from the entry. Make by id picks the entry and its template, then
 * passes them to the other Make, which does the work and keeps the part in _parts. Callers get a
 * plain pointer that they must not delete.
 */
#include "New/Player/PartFactory.h"

#include <string>
#include <utility>

#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/GridInventory.h"
#include "UI/MoveAndDrop.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"

namespace New::Player {

using New::Detail::Detail;

PartFactory::PartFactory(Engine::Runtime& runtime, Sources sources)
    : _runtime(runtime), _sources(std::move(sources)) {}

bool PartFactory::Has(int id) const {
    for (const auto* entry : _sources.catalogue)
        if (entry && entry->ID() == id) return true;
    return false;
}

bool PartFactory::WorksAhead(const Details::DetailData& entry) {
    using T = Details::DetailData::DetailType;
    const T type = entry.Detail_Type();
    return type == T::Gatling || type == T::Shotgun || type == T::FarAttack;
}

bool PartFactory::LooksAhead(const Details::DetailData& entry) {
    return entry.Detail_Type() == Details::DetailData::DetailType::Drill;
}

// The empty catalogue is turned away first, because the lookup below indexes the list with
// whatever IndexOf returns. An unknown id does not fail here; callers that must not get a
// substitute ask Has first.
Detail* PartFactory::Make(int id) {
    if (_sources.catalogue.empty()) {
        _runtime.GetLog().Warning("PartFactory: no part catalogue to make part " +
                                  std::to_string(id));
        return nullptr;
    }
    Details::DetailData* entry =
        _sources.catalogue[Details::DetailData::IndexOf(_sources.catalogue, id)];
    if (!entry || !entry->Template()) {
        _runtime.GetLog().Warning("PartFactory: part " + std::to_string(id) +
                                  " has no 3D template");
        return nullptr;
    }
    return Make(*entry, *entry->Template());
}

// A live node wins over a template when both are set; with neither, the result is null and Make
// reports the missing view.
Engine::Node* PartFactory::CloneIcon() {
    Engine::Node* icon = nullptr;
    if (_sources.iconNode)
        icon = _runtime.Instantiate(*_sources.iconNode, _sources.iconParent);
    else if (_sources.iconTemplate)
        icon = _runtime.Instantiate(*_sources.iconTemplate, _sources.iconParent);
    // The original may be kept switched off inside its template; its clones are live.
    if (icon && !icon->ActiveSelf()) icon->SetActive(true);
    return icon;
}

Detail* PartFactory::Make(Details::DetailData& entry, const Engine::NodeTemplate& model) {
    Engine::Node* modelNode = _runtime.Instantiate(model, _sources.modelParent);
    Engine::Node* iconNode = CloneIcon();
    auto* view3d = modelNode ? modelNode->GetComponent<New::Detail::Detail3D>() : nullptr;
    auto* view2d = iconNode ? iconNode->GetComponent<New::Detail::Detail2D>() : nullptr;
    // Both nodes are already in the scene by now, so whichever one was made is destroyed again;
    // otherwise a lone model or icon would be left behind.
    if (!view3d || !view2d) {
        _runtime.GetLog().Warning("PartFactory: part " + std::to_string(entry.ID()) +
                                  " has no model or icon view");
        if (modelNode) _runtime.Destroy(modelNode);
        if (iconNode) _runtime.Destroy(iconNode);
        return nullptr;
    }
    // The icon takes the model's name ("Wheel"), so scenarios can name a part's icon.
    iconNode->SetName(modelNode->Name());
    auto part = std::make_unique<Detail>(&entry, view2d, view3d);
    view2d->ShowAnchors(entry.Points());
    // A gun holds both views unturned. A drill holds only its icon this way; its model gets
    // LookAhead instead, so the node can still turn.
    const bool keepFacing = WorksAhead(entry);
    view2d->KeepFacing(keepFacing || LooksAhead(entry));
    view3d->KeepFacing(keepFacing);
    view3d->LookAhead(LooksAhead(entry));
    if (entry.IsAnotherColor()) {
        view2d->ChangeColor(entry.Color());
        view3d->ChangeMaterials(entry.Materials());
    }
    if (auto* drag = iconNode->GetComponent<::UI::MoveAndDrop>()) drag->detail = part.get();
    // The vector holds pointers, so a part keeps its address when the vector grows, and the one
    // given to the drag handler above stays good.
    _parts.push_back(std::move(part));
    return _parts.back().get();
}

// Integer division picks the cells: in a grid of 5 rows and 7 columns the body takes [1, 3], then
// [2, 3]. The grid needs at least two rows, since with one the first row index would be -1.
void PartFactory::PlaceBody(New::Inventory::GridInventory& grid, Detail& body) {
    const int rows = grid.Rows();
    const int cols = grid.Columns();
    grid.Add(rows / 2 - 1, cols / 2, &body, 0.0f, true);
    grid.Add(rows / 2, cols / 2, &body, 30.0f, true);
}

}  // namespace New::Player
