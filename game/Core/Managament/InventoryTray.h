#pragma once
#include "engine/Core/Log.h"
#include "engine/Core/Node.h"

namespace Core::Managament {

class LevelManager;

// The tray rules both construction sets share: capacity and upgrade price by tray level,
// the upgrade purchase and how wide the row of icons is.
class InventoryTray {
public:
    // The capacity of a tray level, kept inside the table.
    static int Capacity(int inventoryLevel);
    // The price of the level after this one, kept inside the table.
    static int NextPrice(int inventoryLevel);
    // Buys the next tray level with the player's coins; false when there is none or the
    // coins are short (then "Need more coins" is logged). The caller logs the success once
    // its tray shows the new level.
    static bool TryUpgrade(LevelManager& level, Engine::Log& log);
    // Up to a few parts the icons' content keeps its default width; each further one adds a
    // step, and it narrows again once they are gone.
    static void FitContent(Engine::Node* content, int count);

private:
    static constexpr int _defaultAmount = 5;
    static constexpr float _defaultWidth = 1200.0f;
    static constexpr float _step = 150.0f;
};

}  // namespace Core::Managament
