#pragma once
#include <memory>
#include <vector>

#include "Details/DetailData.h"
#include "New/Detail/Detail.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Node;
class NodeTemplate;
class Runtime;
}  // namespace Engine

namespace New::Inventory {
class GridInventory;
}

namespace New::Player {

// Makes parts the one way the vehicle makes them: the catalogue entry, an icon cloned from
// the icon original, a model cloned from the entry's 3D template into the car's parts
// container, the colour variant, and the drag handler told its part. The vehicle, the
// scenario commands and the tests all make parts here. The factory owns what it makes: a
// part lives as long as its factory (the vehicle), even once lost or sold.
class PartFactory {
public:
    // The icon comes from a node template or from a live node (the vehicle keeps its icon
    // original inside its own template, so the clones keep the original's references).
    struct Sources {
        std::vector<Details::DetailData*> catalogue;
        const Engine::NodeTemplate* iconTemplate = nullptr;
        const Engine::Node* iconNode = nullptr;
        Engine::Node* iconParent = nullptr;
        Engine::Node* modelParent = nullptr;
    };

    PartFactory(Engine::Runtime& runtime, Sources sources);

    // A part of the entry with this id; the catalogue's first entry when none has it. Null,
    // with one log line, when the entry has no model template or a view is missing.
    New::Detail::Detail* Make(int id);
    // A part of this entry with the given model template (tests make entries in code).
    New::Detail::Detail* Make(Details::DetailData& entry, const Engine::NodeTemplate& model);
    // A gun fires straight ahead whatever its turn: its views stay unturned.
    static bool WorksAhead(const Details::DetailData& entry);
    // A drill bores ahead whatever its turn: its icon and its look stay unturned, while its
    // model's node (the collider on it) turns as any part's, so the car meets the course as
    // it always has.
    static bool LooksAhead(const Details::DetailData& entry);

    // Whether an entry carries this id; saved progress naming another id is skipped.
    bool Has(int id) const;
    const std::vector<Details::DetailData*>& Catalogue() const { return _sources.catalogue; }
    const std::vector<std::unique_ptr<New::Detail::Detail>>& Parts() const { return _parts; }

    // Puts the car body into the two centre cells, as the vehicle does: the cell above the
    // middle at the icon's own height, the middle one with the icon raised by 30 units; no
    // attachment check. The second placement decides where both views stand.
    static void PlaceBody(New::Inventory::GridInventory& grid, New::Detail::Detail& body);

    // Car bodies (one per skin) carry ids 100 to 199; they are never saved or lost.
    static bool IsBody(int id) { return id >= 100 && id <= 199; }

private:
    Engine::Node* CloneIcon();

    Engine::Runtime& _runtime;
    Sources _sources;
    std::vector<std::unique_ptr<New::Detail::Detail>> _parts;
};

}  // namespace New::Player
