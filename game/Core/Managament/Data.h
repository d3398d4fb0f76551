#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Managament/DetailsId.h"
#include "Core/Managament/LevelManager.h"
#include "Core/Managament/SceneController.h"
#include "Core/Managament/SkinManager.h"
#include "engine/Core/Asset.h"

namespace New::Player {
class Player;
}

namespace Core::Managament {

// The one shared state object ("Data/Database"): scene switching, level and progress,
// skins, and the parts the next vehicle starts with. Its whole content is made here; the
// asset file only says that it exists. It lives as long as the runtime's asset loader.
class Data : public Engine::Asset {
public:
    SCRAPDASH_TYPE_NAME("Data");

    Data() = default;

    void OnLoaded(Engine::Runtime& runtime) override;

    // Reads the settings store into this object (skins, progress, tray, grid).
    void Load();
    // Writes the progress back; called when a won level is left.
    void Save();
    // The level this run plays (--level), shown and moved on from instead of the saved one,
    // which a win never lowers.
    void PlayLevel(int level);

    Managament::SceneController& SceneController() { return _sceneController; }
    Managament::LevelManager& LevelManager() { return _levelManager; }
    Managament::SkinManager& SkinManager() { return _skinManager; }
    const std::vector<int>& StartDetailsInventory() const { return _startDetailsInventory; }
    // A scene with a kit of its own (the workshop) starts from it; the next Load replaces it.
    void SetStartDetailsInventory(std::vector<int> items) {
        _startDetailsInventory = std::move(items);
    }
    // None when no grid was saved.
    const std::optional<DetailsId>& StartDetailsGrigInventory() const {
        return _startDetailsGrigInventory;
    }

    // Game time spent in levels, lost ones included ("PlayTime", seconds). Read at the first
    // Load of the run and kept across levels; stored with the rest by Save.
    double PlayTime() const { return _playTime; }
    void AddPlayTime(float seconds) {
        if (seconds > 0.0f) _playTime += seconds;
    }
    // The build index of the campaign's last level.
    int LastLevel() const;

    // The part id a new game's tray holds.
    static constexpr int StartPartId = 200;

private:
    void LoadProgress();
    std::optional<int> _playedLevel;
    void LoadInventory();
    void LoadGridInventory();
    // The last step of Save: the vehicle's tray, then its grid; car bodies are left out.
    void SavePlayerParts();
    void SaveInventoryToJson(const New::Player::Player& player);
    void SaveGridInventoryToJson(const New::Player::Player& player);
    void StoreRecord(const std::string& key, const DetailsId& record);

    const std::string _inventory = "inventory";
    const std::string _gridInventory = "gridInventory";
    Managament::SceneController _sceneController;
    Managament::LevelManager _levelManager;
    Managament::SkinManager _skinManager;
    std::vector<int> _startDetailsInventory;
    std::optional<DetailsId> _startDetailsGrigInventory = DetailsId{};
    Engine::Runtime* _runtime = nullptr;
    double _playTime = 0.0;
    bool _playTimeRead = false;
};

}  // namespace Core::Managament
