#include "UI/CoinCounter.h"

#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Runtime.h"

namespace UI {

void CoinCounter::OnStart() {
    auto* data = Core::Managament::DataController(GetRuntime()).GetData();
    if (!data || !_text) return;
    auto& money = data->LevelManager().Money;
    GetRuntime()
        .WatchChanges<int>([&money] { return money.Value(); })
        .Subscribe(*this, [this](int coins) {
            if (_text) _text->SetText(std::to_string(coins));
        });
}

}  // namespace UI
