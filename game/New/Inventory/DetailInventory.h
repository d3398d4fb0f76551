#pragma once
#include <array>
#include <vector>

#include "New/Detail/Detail.h"
#include "engine/Assets/Sprite.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/ObservableValue.h"
#include "engine/Reactive/SubscriptionBag.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/TextLabel.h"

namespace Core::Managament {
class Data;
}

namespace New::Inventory {

// The parts tray: the parts that are not on the car, in the order they came. Its capacity
// grows with tray upgrades bought with coins; its header shows "count/capacity" and its
// upgrade button the price of the next level, in a can-afford or a cannot-afford look.
// The icons sit under `itemsContent`, whose layout places them; the tray only widens it.
class DetailInventory : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("DetailInventory");

    void Describe(Engine::Fields& f) override;

    // The tray's own limit; raised only by Upgrade.
    int MaxItems() const { return _maxItems; }
    // Called once by the vehicle with the capacity of the current tray level.
    void Init(int maxItems);
    bool CanAdd() const;
    // Puts the part into the tray, or re-shows it if it is there already; false (and nothing
    // changed) when the tray is full and the part is not in it.
    bool Add(New::Detail::Detail* detail);
    // Takes the part out of the tray, hiding both views when `hide`.
    void Remove(New::Detail::Detail* detail, bool hide);
    // Buys the next tray level; the upgrade button's click.
    void Upgrade();
    bool Contains(const New::Detail::Detail* detail) const;

    // The parts in the tray, in the order they were added.
    std::vector<Engine::Ref<New::Detail::Detail>> items;
    // The number of parts in the tray, updated on every change.
    Engine::Reactive::ObservableValue<int> CurrentItems{0};
    // The node the icons sit under; its width grows with the count.
    Engine::Ref<Engine::Node> itemsContent;

private:
    void RefreshTextAndSize();
    void RefreshPrice(int money);
    void ActiveUpgrade(int index);
    int Count() const { return static_cast<int>(items.size()); }
    void DropGoneParts();
    // Says on screen that the coins are short, for a moment.
    void ShowNeedCoins();

    int _maxItems = 0;
    Engine::Ref<Engine::Audio::Sound> _upgradeSound;
    Engine::Ref<Engine::UI::TextLabel> _text;
    Engine::Ref<Engine::UI::Button> _upgradeBtn;
    Engine::Ref<Engine::UI::TextLabel> _textPrice;
    Engine::Ref<Engine::UI::Image> _coin_i;
    Engine::Ref<Engine::UI::Image> _button_i;
    Engine::Ref<Engine::UI::Image> _arrow_i;
    // [0] cannot afford, [1] can afford.
    std::array<Engine::Ref<Engine::Assets::Sprite>, 2> _buttons;
    std::array<Engine::Ref<Engine::Assets::Sprite>, 2> _coins;
    std::array<Engine::Ref<Engine::Assets::Sprite>, 2> _arrows;
    Engine::Ref<Core::Managament::Data> _data;
    // The click and money subscriptions of the last Init, so a second Init does not double them.
    Engine::Reactive::SubscriptionBag _initSubscriptions;
    Engine::Ref<Engine::UI::TextLabel> _needCoins;
    Engine::Reactive::SubscriptionBag _needCoinsTimer;
};

}  // namespace New::Inventory
