#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/Observable.h"
#include "engine/Reactive/Subject.h"
#include "engine/Reactive/Unit.h"

namespace Engine::Audio {
class Sound;
}

namespace Engine::UI {

// A clickable node. The event system clicks it when the pointer goes down and comes back up
// over it (over its images or its children's) without a drag in between. A button that is
// not interactable, switched off or on an inactive node ignores clicks.
//
// Scene fields: "interactable"; "clickSound", the tap it makes (none when unset); "clicks" counts
// the clicks delivered so far (for dumps).
class Button : public Component {
public:
    SCRAPDASH_TYPE_NAME("Button");

    void Describe(Fields& f) override;

    // The click stream: one Unit per delivered click.
    Reactive::Observable<Reactive::Unit> OnClick() const { return _clicks.AsObservable(); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Whether a click would be delivered now.
    bool AcceptsClicks() const;
    // Delivers a click if the button accepts it; true when it did.
    bool Click();
    int ClickCount() const { return _clickCount; }

private:
    bool _interactable = true;
    Ref<Audio::Sound> _clickSound;
    int _clickCount = 0;
    Reactive::Subject<Reactive::Unit> _clicks;
};

}  // namespace Engine::UI
