#include "Construct/Inventory.h"

#include <string>
#include <vector>

#include "Construct/ConstructControllerUI.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Managament/InventoryTray.h"
#include "Core/Notify/GameMessages.h"
#include "Details/Detail3DView.h"
#include "UI/DetailIconView.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Construct {

using Core::Managament::InventoryTray;

void Inventory::Describe(Engine::Fields& f) {
    f("_controllerUI", _controllerUI)("_capacity", _capacity)("_price", _price)("_maxItems",
                                                                                _maxItems);
    f("_buyButton", _buyButton)("_content", _content);
}

bool Inventory::FetchData() {
    // Keeps the Data once found; while it is null, each call asks again.
    if (!_data) _data = Core::Managament::DataController(GetRuntime()).GetData();
    return static_cast<bool>(_data);
}

void Inventory::OnStart() {
    Init();
}

void Inventory::Init() {
    // The screen may fill the tray before the tray's own start step: whichever comes first
    // sets the tray up, once.
    if (_initialized) return;
    _initialized = true;
    FetchData();
    const int level = _data ? _data->LevelManager().InventoryLevel : 0;
    // Replaces whatever value _maxItems got through Describe; without Data, level 0 decides.
    _maxItems = InventoryTray::Capacity(level);
    RefreshTextAndSize();
    RefreshPrice();
    if (_buyButton)
        _buyButton->OnClick().Subscribe(*this,
                                        [this](const Engine::Reactive::Unit&) { Upgrade(); });
}

bool Inventory::TryAddDetail(int id) {
    Init();
    if (_maxItems < CurrentItems.Value() + 1) return false;
    CurrentItems = CurrentItems.Value() + 1;
    if (Details::Detail* part = _controllerUI ? _controllerUI->AddDetail(id) : nullptr)
        _counted.emplace_back(part);
    RefreshTextAndSize();
    return true;
}

void Inventory::RemoveDetail(Details::Detail* detail) {
    // Never below nothing, whoever asks.
    if (CurrentItems.Value() > 0) CurrentItems = CurrentItems.Value() - 1;
    std::erase_if(_counted, [detail](const Engine::Ref<Details::Detail>& part) {
        return !part || part.Get() == detail;
    });
    RefreshTextAndSize();
}

int Inventory::PartsInTray() const {
    int n = 0;
    for (const auto& part : _counted) {
        const UI::DetailIconView* icon = part ? part->cell.Get() : nullptr;
        if (icon && !icon->IsDestroyPending() && icon->GetNode().ActiveSelf() && !icon->lastCell)
            ++n;
    }
    return n;
}

void Inventory::RefreshTextAndSize() {
    // The header shows the parts in the tray; the driver seated and the parts placed on the
    // grid still count against the capacity, but they are not in the tray.
    if (_capacity)
        _capacity->SetText(std::to_string(PartsInTray()) + "/" + std::to_string(_maxItems));
    InventoryTray::FitContent(_content.Get(), CurrentItems.Value());
}

void Inventory::RefreshPrice() {
    const int level = _data ? _data->LevelManager().InventoryLevel : 0;
    if (_price) _price->SetText(std::to_string(InventoryTray::NextPrice(level)));
}

void Inventory::Upgrade() {
    if (!FetchData()) return;
    auto& level = _data->LevelManager();
    if (!InventoryTray::TryUpgrade(level, GetRuntime().GetLog())) return;
    // TryUpgrade gets the LevelManager by reference, so the level is read again after it succeeds.
    _maxItems = InventoryTray::Capacity(level.InventoryLevel);
    RefreshTextAndSize();
    RefreshPrice();
    GetRuntime().GetLog().Info("Upgrade is sucessfull");
}

void Inventory::Sell(UI::DetailIconView* icon) {
    // The checks run left to right, so Data is fetched only for a sale that may go ahead.
    if (!icon || CurrentItems.Value() == 1 || !FetchData()) return;
    Details::Detail* part = icon->GetDetail();
    // An icon without a part has nothing to pay for.
    if (!part || !part->detailData) return;
    // Copied out while the part exists; the log line below runs after the Destroy calls and uses
    // only this number.
    const int price = part->detailData->Price();
    auto& money = _data->LevelManager().Money;
    money = money.Value() + price;
    RemoveDetail(part);
    // The cell lets go of the icon before the icon goes.
    if (UI::Cell* cell = icon->lastCell.Get()) {
        if (cell->detailView.Get() == icon) cell->detailView.Reset();
        icon->lastCell.Reset();
    }
    // Hidden at once, so the car's speed drops now rather than when the model is gone.
    if (ConstructController3d* car = _controllerUI ? _controllerUI->Construct() : nullptr)
        car->SetEnableOrDisable(part, false);
    if (part->detail3d) GetRuntime().Destroy(&part->detail3d->GetNode());
    GetRuntime().Destroy(&icon->GetNode());
    GetRuntime().GetLog().Info("Sell. Price: " + std::to_string(price));
    // Published last, so receivers find the money paid and the count already lowered.
    SendMessage();
}

void Inventory::SendMessage() {
    Core::Notify::GameMessages::Publish(*this, Core::Notify::StateGame::SELL);
}

}  // namespace Construct
