#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace Core::UI {

// Over the win screen: when progress cannot be saved (a read-only, full or missing data
// folder, or a write that failed), the player is told so for a few seconds, once each time
// the win screen opens. The game plays on either way.
class SaveToast : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("SaveToast");

    void Describe(Engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();

    Engine::Ref<Engine::Node> _panel;
    float _seconds = 4.0f;
    // The hide after `_seconds`; a closed win screen cancels it.
    Engine::Reactive::SubscriptionBag _pending;
};

}  // namespace Core::UI
