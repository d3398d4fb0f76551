#include "engine/UI/Button.h"

#include "engine/Core/Node.h"

namespace Engine::UI {

void Button::Describe(Fields& f) {
    // "clicks" is state, not a setting: it is there for dumps and copies with a clone.
    f("interactable", _interactable)("clicks", _clickCount);
}

bool Button::AcceptsClicks() const {
    return _interactable && NodePtr() && IsActiveAndEnabled() && !IsDestroyPending();
}

bool Button::Click() {
    if (!AcceptsClicks()) return false;
    ++_clickCount;
    _clicks.OnNext(Reactive::Unit{});
    return true;
}

}  // namespace Engine::UI
