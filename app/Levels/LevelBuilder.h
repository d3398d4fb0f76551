#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace App::Levels {

// The one builder of levels: a level plan (content/Levels/LevelN.json, a player's level, a
// share code's or the day's) checked against PlanBounds and made into its course template and
// scene, as files of the content (--make-levels) or as assets of a running game.
class LevelBuilder {
public:
    using Json = nlohmann::ordered_json;
    struct Built {
        Json course, scene;
    };

    // The parts a crate may hold, by kind ("Wheel") to catalogue id, from content/Details.
    static bool ReadCatalogue(const std::filesystem::path& contentDir,
                              std::map<std::string, int>& parts, std::string& error);
    explicit LevelBuilder(std::map<std::string, int> parts) : _parts(std::move(parts)) {}

    // One line naming `where` and the entry when the plan breaks a bound.
    bool Check(const Json& plan, const std::string& where, std::string& error) const;
    // A checked plan's course and scene; the scene names its course by `coursePath`.
    Built Build(const Json& plan, const std::string& coursePath) const;
    // Reads, checks and builds a plan file.
    bool BuildFile(const std::filesystem::path& file, const std::string& coursePath, Built& built,
                   std::string& error) const;
    // Every content/Levels/LevelN.json into Generated/ under `outDir`, with the scenery.
    int MakeContent(const std::filesystem::path& contentDir, const std::filesystem::path& outDir,
                    std::ostream& err) const;
    const std::map<std::string, int>& Parts() const { return _parts; }

private:
    bool CheckItem(const Json& item, const std::string& where, double finish, double& last,
                   std::map<double, size_t>& taken, size_t index, std::string& error) const;
    bool CheckScenery(const Json& plan, const std::string& where, double finish,
                      std::string& error) const;
    Json Course(const Json& plan) const;
    static Json Scene(const Json& plan, const std::string& coursePath);
    static Json RoadPiece(const std::string& name, const Json& start, const Json& end,
                          const Json& look, bool stripes);
    static Json SceneryTemplates();

    std::map<std::string, int> _parts;
};

}  // namespace App::Levels
