#include "app/Solver/LevelPlan.h"

#include <map>

#include "app/Levels/LevelBuilder.h"
#include "engine/Core/JsonReader.h"

namespace App::Solver {

bool LevelPlan::Read(const std::filesystem::path& file, LevelPlan& plan, std::string& error) {
    // The plan's bounds are the level builder's, so the solver never reads a plan the game
    // would refuse to build.
    std::map<std::string, int> parts;
    if (!Levels::LevelBuilder::ReadCatalogue(file.parent_path().parent_path(), parts, error))
        return false;
    const Levels::LevelBuilder builder(std::move(parts));
    std::string text, problem;
    if (!Engine::JsonReader::ReadFile(file, text, problem)) {
        error = file.string() + ": " + problem;
        return false;
    }
    const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = file.string() + ": not a JSON file";
        return false;
    }
    if (!builder.Check(j, file.string(), error)) return false;
    FromJson(j, plan);
    return true;
}

void LevelPlan::FromJson(const nlohmann::ordered_json& j, LevelPlan& plan) {
    plan.finish = j["finish"].get<float>();
    plan.money = j.value("money", 10);
    plan.title = j.value("title", std::string());
    std::map<std::string, int> counts;
    for (const auto& e : j.value("course", nlohmann::ordered_json::array())) {
        CourseItem item;
        item.kind = e["kind"].get<std::string>();
        item.at = e["at"].get<float>();
        item.money = e.value("money", plan.money);
        item.part = e.value("part", std::string());
        // As the builder names the nodes: a named item leaves the others' count alone.
        item.name = e.contains("name") ? e["name"].get<std::string>()
                                       : item.kind + std::to_string(++counts[item.kind]);
        plan.items.push_back(std::move(item));
    }
}

}  // namespace App::Solver
