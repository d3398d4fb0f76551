#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/ObservableValue.h"
#include "engine/UI/TextLabel.h"

namespace UI {

// Shows the player's coins on the construction canvas, following LevelManager.Money once
// a frame. A stand-in until the progress HUD brings its own counter.
class CoinCounter : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("CoinCounter");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    // The one way a label shows the coins (this counter, the HUD, the win screen): written
    // now and again on each change, for as long as `owner` lives.
    static void Follow(Engine::Component& owner,
                       const Engine::Reactive::ObservableValue<int>& money,
                       Engine::Ref<Engine::UI::TextLabel> label);

private:
    Engine::Ref<Engine::UI::TextLabel> _text;
};

}  // namespace UI
