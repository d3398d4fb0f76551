/*
 * Keeps the list of parts in the tray in step with their views, the header text, the content width
 * and the upgrade button. Init must come first: it sets the capacity and subscribes to the
 * button's click and to changes of money. Add and Remove first drop references to parts that are
 * gone, then change the list and end in RefreshTextAndSize, which publishes the new count. Upgrade
 * raises the capacity, while the price and its look follow the money watcher.
 */
#include "New/Inventory/DetailInventory.h"

#include <algorithm>
#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Managament/InventoryTray.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace New::Inventory {

using Core::Managament::InventoryTray;
using New::Detail::Detail;

void DetailInventory::Describe(Engine::Fields& f) {
    f("_text", _text)("_upgradeBtn", _upgradeBtn)("_textPrice", _textPrice);
    f("_coin_i", _coin_i)("_button_i", _button_i)("_arrow_i", _arrow_i);
    f("_buttons", _buttons)("_coins", _coins)("_arrows", _arrows);
    f("itemsContent", itemsContent)("_upgradeSound", _upgradeSound)("_needCoins", _needCoins);
}

// `maxItems` is taken as given, not worked out from the saved level. The list starts empty and no
// part's views are touched here, so parts have to be added afterwards.
void DetailInventory::Init(int maxItems) {
    _data = Core::Managament::DataController(GetRuntime()).GetData();
    _initSubscriptions.Clear();
    if (_upgradeBtn)
        _upgradeBtn->OnClick().Subscribe({*this, _initSubscriptions},
                                         [this](const Engine::Reactive::Unit&) { Upgrade(); });
    if (_data) {
        // The watcher samples through a weak reference: the shared Data outlives every
        // scene, but a watcher must never read an object that is gone.
        Engine::Ref<Core::Managament::Data> data = _data;
        GetRuntime()
            .WatchChanges<int>([data] { return data ? data->LevelManager().Money.Value() : 0; })
            .Subscribe({*this, _initSubscriptions},
                       [this](const int& money) { RefreshPrice(money); });
    }
    items.clear();
    _maxItems = maxItems;
    RefreshTextAndSize();
}

bool DetailInventory::CanAdd() const {
    return _maxItems >= Count() + 1;
}

bool DetailInventory::Contains(const Detail* detail) const {
    return detail &&
           std::any_of(items.begin(), items.end(),
                       [detail](const Engine::Ref<Detail>& item) { return item.Get() == detail; });
}

bool DetailInventory::Add(Detail* detail) {
    if (!detail) return false;
    // Done before the capacity test, so that a part that is gone does not hold a place: with a
    // capacity of 5 and one dead reference among 5, there is room again.
    DropGoneParts();
    if (!Contains(detail)) {
        if (!CanAdd()) return false;
        items.emplace_back(detail);
    }
    // These steps also run for a part already in the tray, which is how it gets its tray sprite
    // and parent back after a drag.
    if (detail->Detail3D) detail->Detail3D->Hide();
    if (auto* icon = detail->Detail2D.Get()) {
        icon->SetSprite(detail->DetailData ? detail->DetailData->Sprite3d() : nullptr);
        icon->Show();
        // Without a content node the icon stays where it is rather than leave the canvas.
        if (itemsContent) icon->SetParent(itemsContent.Get());
    }
    RefreshTextAndSize();
    return true;
}

void DetailInventory::Remove(Detail* detail, bool hide) {
    DropGoneParts();
    auto it = std::find_if(items.begin(), items.end(), [detail](const Engine::Ref<Detail>& item) {
        return detail && item.Get() == detail;
    });
    // A part that is not in the tray keeps its views as they are, even with `hide` set.
    if (it != items.end()) {
        if (hide) {
            if (detail->Detail3D) detail->Detail3D->Hide();
            if (detail->Detail2D) detail->Detail2D->Hide();
        }
        items.erase(it);
    }
    RefreshTextAndSize();
}

void DetailInventory::DropGoneParts() {
    // A part whose owner is gone is in no tray.
    std::erase_if(items, [](const Engine::Ref<Detail>& item) { return !item; });
}

void DetailInventory::RefreshTextAndSize() {
    const int count = Count();
    if (_text) _text->SetText(std::to_string(count) + "/" + std::to_string(_maxItems));
    // Setting the observable comes after the list has changed, so whoever reads `items` on this
    // signal finds the matching contents.
    CurrentItems = count;
    InventoryTray::FitContent(itemsContent.Get(), CurrentItems.Value());
}

void DetailInventory::RefreshPrice(int money) {
    // Without data the price is that of level 0. A price equal to the money counts as affordable.
    const int price = InventoryTray::NextPrice(_data ? _data->LevelManager().InventoryLevel : 0);
    if (_textPrice) _textPrice->SetText(std::to_string(price));
    ActiveUpgrade(price <= money ? 1 : 0);
}

void DetailInventory::ActiveUpgrade(int index) {
    if (index < 0 || index > 1 || !_arrow_i) return;
    // The arrow's sprite stands for the state of all three images, so the two arrow sprites must
    // differ, and without an arrow image the coin and button never change.
    if (_arrow_i->Sprite() == _arrows[index].Get()) return;
    _arrow_i->SetSprite(_arrows[index].Get());
    if (_coin_i) _coin_i->SetSprite(_coins[index].Get());
    if (_button_i) _button_i->SetSprite(_buttons[index].Get());
    _arrow_i->SetNativeSize();
    if (_coin_i) _coin_i->SetNativeSize();
    if (_button_i) _button_i->SetNativeSize();
}

void DetailInventory::Upgrade() {
    if (!_data) return;
    auto& level = _data->LevelManager();
    if (!InventoryTray::TryUpgrade(level, GetRuntime().GetLog())) {
        // A refused upgrade below the top level is answered with the coins notice; at the top
        // level there is nothing left to buy, so the click passes silently.
        if (level.InventoryLevel < Core::Managament::LevelManager::MaxInventoryLevel)
            ShowNeedCoins();
        return;
    }
    _maxItems = InventoryTray::Capacity(level.InventoryLevel);
    RefreshTextAndSize();
    Engine::Audio::Mixer::PlayOneShot(*this, _upgradeSound.Get());
    GetRuntime().GetLog().Info("Upgrade is sucessfull");
}

void DetailInventory::ShowNeedCoins() {
    if (!_needCoins) return;
    _needCoins->SetEnabled(true);
    // Drops the timer of an earlier click, which would otherwise hide the notice too soon: clicks
    // at 0 s and 1 s keep it up until 2.5 s.
    _needCoinsTimer.Clear();
    GetRuntime().Timer(1.5).Subscribe({*this, _needCoinsTimer},
                                      [this](const Engine::Reactive::Unit&) {
                                          if (_needCoins) _needCoins->SetEnabled(false);
                                      });
}

}  // namespace New::Inventory
