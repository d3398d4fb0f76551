/*
 * Turns a part into coins and shows whether the sell area is lit. Sell first checks that the tray
 * or the grid still holds the part, then takes it out of both, shrinks its icon and adds its price
 * to the money. Entered and Exited swap the sprite, and the sale animation stays enabled until its
 * own event switches it off.
 */
#include "New/Inventory/Shop.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "New/Detail/Detail2D.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace New::Inventory {

using New::Detail::Detail;

namespace {

// A null part would match the first empty cell; Sell turns null away before it gets here.
bool OnGrid(const GridInventory& grid, const Detail* detail) {
    for (const auto& row : grid.items)
        for (const auto& cell : row)
            if (cell && cell->detail.Get() == detail) return true;
    return false;
}

}  // namespace

void Shop::Describe(Engine::Fields& f) {
    f("_grid", _grid)("_inventory", _inventory)("_sprites", _sprites)("_dollar_i", _dollar_i);
    f("_animator", _animator)("_isActive", _isActive)("_sellSound", _sellSound);
}

void Shop::OnStart() {
    FetchData();
}

// Keeps the data once found. Sell asks again, so a sale can still go through when OnStart got
// none.
bool Shop::FetchData() {
    if (!_data) _data = Core::Managament::DataController(GetRuntime()).GetData();
    return static_cast<bool>(_data);
}

void Shop::Sell(Detail* detail) {
    if (!detail || !FetchData()) return;
    // A part in neither the tray nor the grid was sold already (or never offered): paying
    // for it again would make coins from nothing.
    const bool onGrid = _grid && OnGrid(*_grid, detail);
    const bool inTray = _inventory && _inventory->Contains(detail);
    if (!onGrid && !inTray) {
        GetRuntime().GetLog().Warning("Shop: a part in neither the tray nor the grid is not sold");
        return;
    }
    // False leaves the icon showing when the grid lets go, so HideWithAnimation still has
    // something to shrink.
    if (_grid) _grid->Remove(detail, false);
    if (_inventory) _inventory->Remove(detail, false);
    if (detail->Detail2D) detail->Detail2D->HideWithAnimation();
    const int price = detail->DetailData ? detail->DetailData->Price() : 0;
    auto& money = _data->LevelManager().Money;
    money = money.Value() + price;
    Engine::Audio::Mixer::PlayOneShot(*this, _sellSound.Get());
    EnableAnimation();
}

void Shop::Entered() {
    // Repeated calls during one hover stop here, so the sprite is set only on a change.
    if (_isActive) return;
    _isActive = true;
    ShowSprite(1);
}

void Shop::Exited() {
    if (!_isActive) return;
    _isActive = false;
    ShowSprite(0);
}

void Shop::ShowSprite(int index) {
    if (!_dollar_i) return;
    _dollar_i->SetSprite(_sprites[index].Get());
    _dollar_i->SetNativeSize();
}

void Shop::OnAnimationEvent(const std::string& name) {
    if (name == "DisableAnimation") DisableAnimation();
}

void Shop::EnableAnimation() {
    if (_animator) _animator->SetEnabled(true);
}

void Shop::DisableAnimation() {
    if (_animator) _animator->SetEnabled(false);
}

}  // namespace New::Inventory
