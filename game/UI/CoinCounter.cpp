/*
 * Looks up the money value at start and passes it to Follow, which watches it and writes the
 * label.
 */
#include "UI/CoinCounter.h"

#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace UI {

void CoinCounter::OnStart() {
    auto* data = Core::Managament::DataController(GetRuntime()).GetData();
    if (!data || !_text) return;
    Follow(*this, data->LevelManager().Money, _text);
}

void CoinCounter::Follow(Engine::Component& owner,
                         const Engine::Reactive::ObservableValue<int>& money,
                         Engine::Ref<Engine::UI::TextLabel> label) {
    // The watch holds a reference to `money`, not a copy, so that value must stay alive for as
    // long as the watch runs.
    owner.GetRuntime()
        .WatchChanges<int>([&money] { return money.Value(); })
        .Subscribe(owner, [label](int coins) {
            if (label) label->SetText(std::to_string(coins));
        });
}

void CoinCounter::Describe(Engine::Fields& f) {
    f("_text", _text);
}

}  // namespace UI
