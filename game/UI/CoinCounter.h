#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/TextLabel.h"

namespace UI {

// Shows the player's coins on the construction canvas, following LevelManager.Money once
// a frame. A stand-in until the progress HUD brings its own counter.
class CoinCounter : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("CoinCounter");

    void Describe(Engine::Fields& f) override { f("_text", _text); }
    void OnStart() override;

private:
    Engine::Ref<Engine::UI::TextLabel> _text;
};

}  // namespace UI
