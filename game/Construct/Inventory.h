#pragma once
#include <vector>

#include "Details/Detail.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/ObservableValue.h"
#include "engine/UI/Button.h"
#include "engine/UI/TextLabel.h"

namespace Core::Managament {
class Data;
}
namespace UI {
class DetailIconView;
}

namespace Construct {

class ConstructControllerUI;

// The first construction set's tray. Its rules keep a count, not a list: every part of this
// set that came through it counts against the capacity, on the grid or not. Its header says
// how many of them are in the tray now. Capacity and upgrade prices are the shared tray
// table of LevelManager; a sale pays the part's price and publishes SELL.
class Inventory : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Inventory");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    int MaxItems() const { return _maxItems; }
    // Counts the part and has the screen make its icon; false when the tray is full.
    bool TryAddDetail(int id);
    // One part fewer; which one matters only to the header.
    void RemoveDetail(Details::Detail* detail);
    // The counted parts whose icons are in the tray now (not in a cell, not sold or lost).
    int PartsInTray() const;
    void RefreshTextAndSize();
    void Upgrade();
    // The sell area: the part's coins, then the part and its icon go. The last part stays.
    void Sell(UI::DetailIconView* icon);

    // The parts of this set that count against the tray.
    Engine::Reactive::ObservableValue<int> CurrentItems{0};

private:
    void Init();
    void RefreshPrice();
    void SendMessage();
    bool FetchData();

    Engine::Ref<ConstructControllerUI> _controllerUI;
    Engine::Ref<Engine::UI::TextLabel> _capacity;
    Engine::Ref<Engine::UI::TextLabel> _price;
    int _maxItems = 0;
    Engine::Ref<Engine::UI::Button> _buyButton;
    Engine::Ref<Engine::Node> _content;
    Engine::Ref<Core::Managament::Data> _data;
    bool _initialized = false;
    // The parts counted, for the header.
    std::vector<Engine::Ref<Details::Detail>> _counted;
};

}  // namespace Construct
