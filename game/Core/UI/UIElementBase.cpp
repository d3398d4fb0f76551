/*
 * Switches a screen's node by its state in the hierarchy, so under an inactive parent Hide changes
 * nothing.
 */
#include "Core/UI/UIElementBase.h"

#include "engine/Core/Node.h"

namespace Core::UI {

void UIElementBase::Show() {
    if (!GetNode().ActiveInHierarchy()) GetNode().SetActive(true);
}

void UIElementBase::Hide() {
    if (GetNode().ActiveInHierarchy()) GetNode().SetActive(false);
}

}  // namespace Core::UI
