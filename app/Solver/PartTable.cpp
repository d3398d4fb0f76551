/*
 * Fills a part table from the JSON files in the Details folder, one part a file, keyed by
 * `_detailType`. The first file that cannot be read, parsed or accepted ends the read with an
 * error, and the parts stored before it stay in the table. A read that leaves the table empty
 * fails too.
 */
#include "app/Solver/PartTable.h"

#include <nlohmann/json.hpp>

#include "New/Player/PartFactory.h"
#include "engine/Core/JsonReader.h"

namespace App::Solver {

bool PartTable::Read(const std::filesystem::path& contentDir, PartTable& table,
                     std::string& error) {
    const auto folder = contentDir / "Details";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text, problem;
        nlohmann::json j;
        if (!Engine::JsonReader::ReadFile(entry.path(), text, problem) ||
            !Engine::JsonReader::Parse(text, j, problem)) {
            error = entry.path().string() + ": " + problem;
            return false;
        }
        // value() needs an object, so that test comes first; an absent field comes back as null
        // and fails its type check.
        if (!j.is_object() || !j.value("_id", nlohmann::json()).is_number_integer() ||
            !j.value("_detailType", nlohmann::json()).is_string()) {
            error = entry.path().string() + ", field '_id': a catalogue entry is needed";
            return false;
        }
        Part part;
        part.id = j["_id"].get<int>();
        // Bodies are the car itself, never handed out; the first set's driver is not ours.
        if (New::Player::PartFactory::IsBody(part.id) || part.id >= 250) continue;
        part.counters = j.value("_obstacleType", std::string("Nothing"));
        part.speed = j.value("_speed", 0.0f);
        // Two files with the same `_detailType` leave just the one read last.
        table._parts[j["_detailType"].get<std::string>()] = part;
    }
    // A missing folder sets ec and skips the loop.
    if (ec || table._parts.empty()) {
        error = folder.string() + ": no catalogue";
        return false;
    }
    return true;
}

}  // namespace App::Solver
