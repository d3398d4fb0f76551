/*
 * Fits a root canvas to the screen and keeps the runtime's registry told about every canvas.
 * Scale() picks one factor for both axes, ScreenRect() uses it to turn the safe area into canvas
 * units, and PlaceOnScreen() gives the node that factor as its world scale. A nested canvas skips
 * the placement and is only laid out.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/CanvasRegistry.h"
#include "engine/UI/ExactComponent.h"
#include "engine/UI/Layout.h"

namespace Engine::UI {

void Canvas::Describe(Fields& f) {
    f("referenceResolution", _referenceResolution)("sortingOrder", _sortingOrder);
    // Scale() divides by both sides, so a scene with a zero or negative one is refused while it is
    // read.
    if (f.Reading() && (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f))
        f.Fail("referenceResolution", "expected a width and a height above 0");
}

void Canvas::OnCreate() {
    _registry = CanvasRegistry::Of(GetRuntime());
    if (_registry) _registry->Add(this);
}

void Canvas::OnDestroy() {
    if (_registry) _registry->Remove(this);
    _registry = nullptr;
}

void Canvas::SetReferenceResolution(glm::vec2 r) {
    _referenceResolution = r;
    if (NodePtr()) GetNode().NoteChange();
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (_registry) _registry->OrderChanged();
}

void Canvas::OnEnable() {
    if (IsRootCanvas()) PlaceOnScreen();
    Layout::ApplySubtree(GetNode());
}

float Canvas::Scale() const {
    const Screen& screen = GetRuntime().GetScreen();
    // With no usable area the scale would be zero, and ScreenRect() divides by it.
    if (screen.SafeWidth() <= 0 || screen.SafeHeight() <= 0) return 1.0f;
    const float scale = std::min(static_cast<float>(screen.SafeWidth()) / _referenceResolution.x,
                                 static_cast<float>(screen.SafeHeight()) / _referenceResolution.y);
    return scale > 0.0f ? scale : 1.0f;
}

bool Canvas::IsRootCanvas() const {
    // A disabled canvas above still counts here; one pending destruction does not.
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        if (ExactComponent<Canvas>(*n)) return false;
    return true;
}

UiRect Canvas::ScreenRect() const {
    const Screen& screen = GetRuntime().GetScreen();
    const glm::vec2 pixels(static_cast<float>(std::max(screen.SafeWidth(), 0)),
                           static_cast<float>(std::max(screen.SafeHeight(), 0)));
    const glm::vec2 units = pixels / Scale();
    const glm::vec2 corner =
        glm::vec2(static_cast<float>(screen.safeLeft), static_cast<float>(screen.safeTop)) /
        Scale();
    // Wider than the reference: the layout keeps the reference width, centred, with the
    // scene showing beside it, so nothing anchored to a side drifts away from the rest.
    const float width = std::min(units.x, _referenceResolution.x);
    // On a 2160x1920 safe area with the 1080x1920 reference, the scale is 1, the width stays 1080
    // and the rect starts 540 units in.
    return {corner + glm::vec2((units.x - width) * 0.5f, 0.0f), glm::vec2(width, units.y)};
}

void Canvas::PlaceOnScreen() {
    Node& node = GetNode();
    const float scale = Scale();
    if (node.Position() != glm::vec3(0.0f)) node.SetPosition(glm::vec3(0.0f));
    if (node.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        node.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    glm::vec3 want(scale, scale, 1.0f);
    // Divides out the parent's scale so the world scale comes to Scale(): 2 under a parent at 0.5
    // needs a local 4. The floor avoids dividing by zero.
    if (const Node* parent = node.Parent())
        want /= glm::max(parent->LossyScale(), glm::vec3(1e-6f));
    if (node.LocalScale() != want) node.SetLocalScale(want);
}

}  // namespace Engine::UI
