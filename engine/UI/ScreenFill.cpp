/*
 * Sizes a rect to cover the whole screen: its anchors span the parent, and the size delta adds the
 * canvas units by which the screen exceeds the root canvas's rect.
 */
#include "engine/UI/ScreenFill.h"

#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/ExactComponent.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI {

void ScreenFill::Fit(RectTransform& rect) const {
    const Canvas* root = nullptr;
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        if (auto* canvas = ExactComponent<Canvas>(*n); canvas && canvas->IsRootCanvas())
            root = canvas;
    if (!root) return;
    const Screen& screen = GetRuntime().GetScreen();
    const glm::vec2 units =
        glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) /
        root->Scale();
    // With a scale of 2, a screen 2000 pixels wide is 1000 units; over a root rect of 800 units
    // the extra is 200.
    const glm::vec2 extra = glm::max(units - root->ScreenRect().size, glm::vec2(0.0f));
    // Each setter lays out the subtree at once, so values already in place are not set again.
    if (rect.AnchorMin() != glm::vec2(0.0f) || rect.AnchorMax() != glm::vec2(1.0f))
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    if (rect.SizeDelta() != extra) rect.SetSizeDelta(extra);
    if (rect.AnchoredPosition() != glm::vec2(0.0f)) rect.SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace Engine::UI
