/*
 * Moves the shared game state between the settings store and memory. OnLoaded supplies the
 * runtime; until then Load and Save return at once. Load fills progress and the two part lists
 * from separate keys, so an unreadable tray or grid falls back on its own without losing the rest.
 * Save goes the other way, taking the parts from the live vehicle rather than from the lists Load
 * filled, so those stay as they were until the next Load.
 */
#include "Core/Managament/Data.h"

#include <algorithm>
#include <cmath>

#include "Construct/StartDetail.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Player/PartFactory.h"
#include "New/Player/Player.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/RecordJson.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::Managament {

namespace {

using Engine::Storage::RecordJson;

// The four arrays describe one cell per index; a record whose arrays disagree cannot be
// rebuilt into a grid.
bool HasGridShape(const DetailsId& record) {
    // The item count is the reference length: three items with two angles is refused, while four
    // empty arrays pass as an empty grid.
    const size_t n = record.items.size();
    return record.angles.size() == n && record.rows.size() == n && record.cols.size() == n;
}

}  // namespace

void Data::OnLoaded(Engine::Runtime& runtime) {
    _runtime = &runtime;
    _sceneController.Bind(runtime);
    _skinManager.Bind(runtime);
    runtime.GetLog().Info("Deserialize");
}

void Data::Load() {
    if (!_runtime) return;
    _skinManager.Load();
    // These entries belong to the level just left; they must go before the new scene's objects
    // enter themselves.
    _levelManager.Obstacles.clear();
    _levelManager.ObstacleKinds.clear();
    _levelManager.Decided.clear();
    LoadProgress();
    LoadInventory();
    LoadGridInventory();
}

void Data::LoadProgress() {
    auto& settings = _runtime->Settings();
    _levelManager.Money = settings.GetInt("Money", 0);
    // A level chosen for this run outranks the stored one on every Load, not just the first.
    _levelManager.Level = _playedLevel ? *_playedLevel : settings.GetInt("Level", 1);
    // Only an altered store holds a tray level outside the price table.
    _levelManager.InventoryLevel =
        std::clamp(settings.GetInt("InventoryLevel", 0), 0, LevelManager::MaxInventoryLevel);
    _levelManager.IsTutor = settings.GetInt("Tutor", 1) == 1;
    // Load runs again for each level, and a second read would throw away time added since the last
    // Save.
    if (!_playTimeRead) {
        _playTimeRead = true;
        const float stored = settings.GetFloat("PlayTime", 0.0f);
        // NaN, infinity and negative values all become 0, so later additions start from a usable
        // number.
        _playTime = std::isfinite(stored) && stored > 0.0f ? stored : 0.0;
    }
}

int Data::LastLevel() const {
    // Build indices start at 0 with the boot scene, so four scenes give 3.
    return _runtime ? _runtime->Scenes().SceneCount() - 1 : 0;
}

void Data::LoadInventory() {
    const std::string json = _runtime->Settings().GetString(_inventory);
    if (json.empty()) {
        _startDetailsInventory = {StartPartId};
        return;
    }
    Construct::StartDetail record;
    if (!RecordJson::Decode(json, record)) {
        _runtime->GetLog().Warning("Saved \"" + _inventory +
                                   "\" cannot be decoded; the tray starts with the first part");
        _startDetailsInventory = {StartPartId};
        return;
    }
    // A readable record with no items leaves the tray empty; only a missing or unreadable one
    // brings the first part back.
    _startDetailsInventory = std::move(record.items);
}

void Data::LoadGridInventory() {
    const std::string json = _runtime->Settings().GetString(_gridInventory);
    if (json.empty()) {
        _startDetailsGrigInventory.reset();
        return;
    }
    DetailsId record;
    if (!RecordJson::Decode(json, record) || !HasGridShape(record)) {
        _runtime->GetLog().Warning("Saved \"" + _gridInventory +
                                   "\" cannot be decoded; the grid starts empty");
        _startDetailsGrigInventory.reset();
        return;
    }
    _startDetailsGrigInventory = std::move(record);
}

void Data::PlayLevel(int level) {
    // Kept in both places: the boot scene calls this after Load, so the current level must change
    // now, and later Loads read it from _playedLevel.
    _playedLevel = level;
    _levelManager.Level = level;
}

void Data::Save() {
    if (!_runtime) return;
    _skinManager.Save();
    auto& settings = _runtime->Settings();
    // Carries the level reached into the next Load, which would otherwise return to the one first
    // asked for.
    if (_playedLevel) _playedLevel = _levelManager.Level.Value();
    const int saved = settings.GetInt("Level", 1);
    // With 5 stored and a chosen run now at 3, max(5, 3) keeps 5; at 6 it stores 6.
    settings.SetInt("Level", _playedLevel ? std::max(saved, *_playedLevel) : _levelManager.Level);
    settings.SetInt("Money", _levelManager.Money);
    settings.SetInt("InventoryLevel", _levelManager.InventoryLevel);
    // Tutorial mode ends with the first won level.
    settings.SetInt("Tutor", 0);
    settings.SetFloat("PlayTime", static_cast<float>(_playTime));
    SavePlayerParts();
}

void Data::SavePlayerParts() {
    // Without a vehicle (nothing was played) both keys keep what they hold.
    auto* player = _levelManager.Player.Value().Get();
    if (!player) return;
    SaveInventoryToJson(*player);
    SaveGridInventoryToJson(*player);
}

void Data::SaveInventoryToJson(const New::Player::Player& player) {
    DetailsId record;
    if (auto* tray = player.detailInventory.Get())
        for (const auto& part : tray->items)
            if (part && part->DetailData &&
                !New::Player::PartFactory::IsBody(part->DetailData->ID()))
                record.items.push_back(part->DetailData->ID());
    // Written even when no part qualified, so an emptied tray replaces the older record.
    StoreRecord(_inventory, record);
}

void Data::SaveGridInventoryToJson(const New::Player::Player& player) {
    DetailsId record;
    if (auto* grid = player.gridInventory.Get())
        for (size_t r = 0; r < grid->items.size(); ++r)
            for (size_t c = 0; c < grid->items[r].size(); ++c) {
                const auto* cell = grid->items[r][c].Get();
                const auto* part = cell ? cell->detail.Get() : nullptr;
                if (!part || !part->DetailData ||
                    New::Player::PartFactory::IsBody(part->DetailData->ID()))
                    continue;
                // All four arrays grow together for each part, which keeps the equal lengths
                // HasGridShape demands on reading.
                record.items.push_back(part->DetailData->ID());
                record.angles.push_back(part->Angle());
                record.rows.push_back(static_cast<int>(r));
                record.cols.push_back(static_cast<int>(c));
            }
    StoreRecord(_gridInventory, record);
}

void Data::StoreRecord(const std::string& key, const DetailsId& record) {
    const std::string json = RecordJson::Encode(record);
    _runtime->GetLog().Info(json);
    _runtime->Settings().SetString(key, json);
}

}  // namespace Core::Managament
