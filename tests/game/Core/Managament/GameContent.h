#pragma once
#include <optional>
#include <string>
#include <vector>

#include "support/TestRuntime.h"

namespace TestSupport {

// A small content folder made in code: the shared Data asset, a build list of
// `sceneCount` scenes (index 0 the boot scene, then levels that each hold a "LevelMarker"),
// and skins without pictures. With `bootLevelId` the boot scene holds a BootScene with that
// level that keeps its "Systems" node; without it the boot scene is empty.
class GameContent {
public:
    explicit GameContent(int sceneCount, std::optional<int> bootLevelId = std::nullopt,
                         const std::vector<int>& skinIds = {}) {
        _dir.Write("Data/Database.json", R"({"type":"Data"})");
        std::string list;
        for (int i = 0; i < sceneCount; ++i) {
            const std::string name = i == 0 ? "Boot" : "Level" + std::to_string(i);
            list += (i ? ",\"Scenes/" : "\"Scenes/") + name + "\"";
            _dir.Write("Scenes/" + name + ".json", i == 0 ? BootScene(bootLevelId) : LevelScene());
        }
        _dir.Write("Scenes/BuildList.json", "{\"scenes\":[" + list + "]}");
        for (int id : skinIds)
            _dir.Write("Skins/Skin" + std::to_string(id) + ".json",
                       "{\"type\":\"Skin\",\"_id\":" + std::to_string(id) +
                           ",\"_background\":null,\"_foreground\":null}");
    }

    const std::filesystem::path& Path() const { return _dir.Path(); }

private:
    static std::string BootScene(std::optional<int> levelId) {
        if (!levelId) return R"({"type":"Scene","nodes":[{"name":"Boot"}]})";
        return R"({"type":"Scene","nodes":[{"name":"Boot","components":[{"type":"BootScene",)"
               R"("_dontDestroyObjects":["Systems"],"_levelId":)" +
               std::to_string(*levelId) + R"(}]},{"name":"Systems"}]})";
    }
    static std::string LevelScene() {
        return R"({"type":"Scene","nodes":[{"name":"LevelMarker"}]})";
    }

    TempDir _dir{"scrapdash-content"};
};

}  // namespace TestSupport
