/*
 * Builds saved progress as JSON by filling a local SettingsStore and returning its text.
 */
#include "app/Solver/WeakestState.h"

#include "Core/Managament/DetailsId.h"
#include "engine/Core/Log.h"
#include "engine/Storage/RecordJson.h"
#include "engine/Storage/SettingsStore.h"

namespace App::Solver {

std::string WeakestState::SettingsJson(int level) {
    // Zero and negative levels also count as a new game.
    if (level <= 1) return NewGame();
    Engine::Log log;
    Engine::Storage::SettingsStore store(log, {});
    store.SetInt("Level", level);
    store.SetInt("Money", 0);
    store.SetInt("InventoryLevel", 0);
    store.SetInt("Tutor", 0);
    // One encoded default DetailsId serves as both the tray's and the grid's record.
    const std::string empty = Engine::Storage::RecordJson::Encode(Core::Managament::DetailsId{});
    store.SetString("inventory", empty);
    store.SetString("gridInventory", empty);
    return store.ToJson();
}

std::string WeakestState::NewGame() {
    Engine::Log log;
    return Engine::Storage::SettingsStore(log, {}).ToJson();
}

}  // namespace App::Solver
