#include "app/Solver/LevelPlan.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/Core/JsonReader.h"

namespace App::Solver {

namespace {

constexpr float kLongestRoad = 5000.0f;
constexpr size_t kMostItems = 500;
constexpr int kMostMoney = 10000;

bool Money(const nlohmann::json& j, int& out) {
    if (!j.contains("money")) return true;
    if (!j["money"].is_number_integer()) return false;
    const auto v = j["money"].get<long long>();
    if (v < 0 || v > kMostMoney) return false;
    out = static_cast<int>(v);
    return true;
}

bool PaysNothing(const std::string& kind) {
    return kind == "Pickup" || kind == "Enemy";
}

bool Distance(const nlohmann::json& j, const char* key, float& out) {
    if (!j.contains(key) || !j[key].is_number()) return false;
    const double v = j[key].get<double>();
    if (!(v >= -kLongestRoad && v <= kLongestRoad)) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

bool LevelPlan::Read(const std::filesystem::path& file, LevelPlan& plan, std::string& error) {
    const std::string where = file.string();
    std::string text, problem;
    nlohmann::json j;
    if (!Engine::JsonReader::ReadFile(file, text, problem) ||
        !Engine::JsonReader::Parse(text, j, problem)) {
        error = where + ": " + problem;
        return false;
    }
    if (!j.is_object() || !Distance(j, "finish", plan.finish)) {
        error = where + ", field 'finish': a distance is needed";
        return false;
    }
    if (!Money(j, plan.money)) {
        error = where + ", field 'money': a whole number of coins from 0 to 10000 is needed";
        return false;
    }
    const auto& course = j.contains("course") ? j["course"] : nlohmann::json::array();
    if (!course.is_array() || course.size() > kMostItems) {
        error = where + ", field 'course': a list of at most 500 items is needed";
        return false;
    }
    std::map<std::string, int> counts;
    std::map<float, size_t> obstacleAt;  // the game keeps one obstacle per distance
    for (size_t i = 0; i < course.size(); ++i) {
        const auto& e = course[i];
        const std::string field = where + ", field 'course[" + std::to_string(i) + "]";
        CourseItem item;
        if (!e.is_object() || !e.contains("kind") || !e["kind"].is_string()) {
            error = field + ".kind': a kind is needed";
            return false;
        }
        item.kind = e["kind"].get<std::string>();
        if (!Distance(e, "at", item.at)) {
            error = field + ".at': a distance is needed";
            return false;
        }
        if (item.kind != "Pickup") {  // obstacles and monsters share the course's registry
            const auto [other, fresh] = obstacleAt.emplace(item.at, i);
            if (!fresh) {
                error = field + ".at': " + e["at"].dump() + " is where course[" +
                        std::to_string(other->second) +
                        "] stands; two obstacles cannot share a distance";
                return false;
            }
        }
        item.money = plan.money;
        if (e.contains("money") && (PaysNothing(item.kind) || !Money(e, item.money))) {
            error =
                field + ".money': " +
                (PaysNothing(item.kind)
                     ? std::string(item.kind == "Enemy" ? "a monster" : "a crate") + " pays nothing"
                     : std::string("a whole number of coins from 0 to "
                                   "10000 is needed"));
            return false;
        }
        if (e.contains("part")) {
            if (!e["part"].is_string()) {
                error = field + ".part': a part kind is needed";
                return false;
            }
            item.part = e["part"].get<std::string>();
        }
        if (e.contains("name") && e["name"].is_string())
            item.name = e["name"].get<std::string>();
        else
            item.name = item.kind + std::to_string(++counts[item.kind]);
        plan.items.push_back(std::move(item));
    }
    return true;
}

}  // namespace App::Solver
