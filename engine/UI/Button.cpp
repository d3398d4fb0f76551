#include "engine/UI/Button.h"

#include "engine/Audio/Mixer.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"

namespace Engine::UI {

void Button::Describe(Fields& f) {
    // "clicks" is state, not a setting: it is there for dumps and copies with a clone.
    f("interactable", _interactable)("clickSound", _clickSound)("clicks", _clickCount);
}

bool Button::AcceptsClicks() const {
    return _interactable && NodePtr() && IsActiveAndEnabled() && !IsDestroyPending();
}

bool Button::Click() {
    if (!AcceptsClicks()) return false;
    ++_clickCount;
    Audio::Mixer::PlayOneShot(*this, _clickSound.Get());
    _clicks.OnNext(Reactive::Unit{});
    return true;
}

}  // namespace Engine::UI
