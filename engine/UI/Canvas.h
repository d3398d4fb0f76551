#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/UI/UiRect.h"

namespace Engine::UI {

class CanvasRegistry;

// A screen-space canvas. Its world coordinates are screen pixels (origin top left, y down),
// so a point from the camera's world-to-screen conversion can be given to a UI node's world
// position directly. Its content is laid out in canvas units on a reference resolution
// (1080x1920) scaled to the screen by
//     scale = min(screen width / reference width, screen height / reference height),
// so the whole reference area is always on screen: on a phone taller than 9:16 the width
// matches and the canvas grows taller; on a wider screen (tablet, a landscape window) the
// height matches and the canvas keeps the reference width, centred, with bars beside it.
//
// A canvas with no canvas above it is a root canvas: the layout keeps its node at the world
// origin, unrotated, scaled by `Scale()`, and its rect is the whole screen in canvas units,
// less the edges a phone keeps for itself (its safe insets), which the scale fits into.
// A canvas inside another is laid out like any UI node; switching it off (its enabled flag)
// hides its subtree and keeps it from taking hits, like the root's does.
//
// Scene fields: "referenceResolution" [w, h], "sortingOrder" (root canvases draw in
// ascending order, then in scene order: the later one is drawn on top and takes the hits).
class Canvas final : public Component {
public:
    SCRAPDASH_TYPE_NAME("Canvas");

    void Describe(Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 r);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    // Canvas units to screen pixels for the current screen.
    float Scale() const;
    bool IsRootCanvas() const;
    // A root canvas's rect in canvas units, from the screen's top left: the whole screen
    // inside its safe insets (Screen::safeTop...), or
    // on a screen wider than the reference its middle, the reference width wide.
    UiRect ScreenRect() const;
    // Puts a root canvas's node where the screen is (world origin, no rotation, Scale()).
    void PlaceOnScreen();

private:
    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    int _sortingOrder = 0;
    CanvasRegistry* _registry = nullptr;  // the runtime's, from creation to destruction
};

}  // namespace Engine::UI
