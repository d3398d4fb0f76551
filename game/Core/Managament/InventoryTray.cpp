/*
 * Looks up a tray level's capacity and price in LevelManager's tables, sells the next level and
 * sizes the icon row. Capacity and NextPrice clamp their index, while TryUpgrade tests its own and
 * refuses, which keeps the lookups inside the tables.
 */
#include "Core/Managament/InventoryTray.h"

#include <algorithm>

#include "Core/Managament/LevelManager.h"
#include "engine/UI/RectTransform.h"

namespace Core::Managament {

int InventoryTray::Capacity(int inventoryLevel) {
    return LevelManager::countItems[std::clamp(inventoryLevel, 0, LevelManager::MaxInventoryLevel)];
}

int InventoryTray::NextPrice(int inventoryLevel) {
    // At the top level, 4, the index 5 is clamped back to 4 and gives 550 again, although
    // TryUpgrade sells nothing there.
    return LevelManager::prices[std::clamp(inventoryLevel + 1, 1, LevelManager::MaxInventoryLevel)];
}

bool InventoryTray::TryUpgrade(LevelManager& level, Engine::Log& log) {
    const int next = level.InventoryLevel + 1;
    // At the last level the button does nothing.
    if (next < 1 || next > LevelManager::MaxInventoryLevel) return false;
    const int price = LevelManager::prices[next];
    if (level.Money.Value() < price) {
        log.Info("Need more coins");
        return false;
    }
    level.Money = level.Money.Value() - price;
    level.InventoryLevel = next;
    return true;
}

void InventoryTray::FitContent(Engine::Node* content, int count) {
    auto* rect = content ? Engine::UI::RectTransform::Of(*content) : nullptr;
    if (!rect) return;
    const glm::vec2 size = rect->Size();
    // Seven parts give 1200 + 2 * 150 = 1500; the height is kept.
    if (count > _defaultAmount)
        rect->SetSize({_defaultWidth + static_cast<float>(count - _defaultAmount) * _step, size.y});
    else if (size.x > _defaultWidth)
        rect->SetSize({_defaultWidth, size.y});
}

}  // namespace Core::Managament
