/*
 * Turns the text of a settings file into the car the planner starts from, with the numeric part
 * ids of the saved tray and grid replaced by kind names from the part table. The tray is read
 * before the grid, and the first record or id that fails ends the read with its reason in `error`.
 */
#include "app/Solver/CarState.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DetailsId.h"
#include "engine/Core/Log.h"
#include "engine/Storage/RecordJson.h"
#include "engine/Storage/SettingsStore.h"

namespace App::Solver {

bool CarState::FromSettings(const std::string& json, const PartTable& parts, CarState& car,
                            std::string& error) {
    Engine::Log log;
    Engine::Storage::SettingsStore store(log, {});
    if (!store.FromJson(json)) {
        error = "the saved progress cannot be read";
        return false;
    }
    // Reset only once the text has parsed; a later failure leaves `car` partly filled, so use it
    // only on true.
    car = CarState{};
    car.trayLevel = store.GetInt("InventoryLevel", 0);
    car.money = store.GetInt("Money", 0);
    // An empty kind means the table has no name for the id.
    auto kind = [&](int id, std::string& out) {
        out = parts.KindOf(id);
        if (out.empty()) error = "the saved progress holds part " + std::to_string(id);
        return !out.empty();
    };
    const std::string tray = store.GetString("inventory");
    Core::Managament::DetailsId record;
    if (tray.empty()) {
        record.items = {Core::Managament::Data::StartPartId};
    } else if (!Engine::Storage::RecordJson::Decode(tray, record)) {
        error = "the saved tray, 'inventory', cannot be read";
        return false;
    }
    for (int id : record.items)
        if (std::string k; kind(id, k))
            car.tray.push_back(k);
        else
            return false;
    const std::string grid = store.GetString("gridInventory");
    Core::Managament::DetailsId cells;
    if (!grid.empty() && !Engine::Storage::RecordJson::Decode(grid, cells)) {
        error = "the saved grid, 'gridInventory', cannot be read";
        return false;
    }
    // The shortest list ends the loop, so unmatched entries are dropped. Row 2, column 4 gives
    // "Cell_2_4"; a repeated cell keeps its last part.
    for (size_t k = 0; k < cells.items.size() && k < cells.rows.size() && k < cells.cols.size();
         ++k) {
        std::string part;
        if (!kind(cells.items[k], part)) return false;
        car.grid["Cell_" + std::to_string(cells.rows[k]) + "_" + std::to_string(cells.cols[k])] =
            part;
    }
    return true;
}

}  // namespace App::Solver
