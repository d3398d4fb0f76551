#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace App::Solver {

// The catalogue as the solver reasons with it: each part kind's obstacle and speed.
class PartTable {
public:
    struct Part {
        int id = 0;
        std::string counters;  // an ObstacleType name ("Sand", "Nothing", ...)
        float speed = 0.0f;
    };

    static bool Read(const std::filesystem::path& contentDir, PartTable& table, std::string& error);

    const Part* Find(const std::string& kind) const {
        auto it = _parts.find(kind);
        return it == _parts.end() ? nullptr : &it->second;
    }
    // Every part kind a level may hand out, by its catalogue id.
    std::map<std::string, int> Ids() const {
        std::map<std::string, int> ids;
        for (const auto& [kind, part] : _parts) ids[kind] = part.id;
        return ids;
    }
    // The kind of a catalogue id, empty when the table has no such part.
    std::string KindOf(int id) const {
        for (const auto& [kind, part] : _parts)
            if (part.id == id) return kind;
        return {};
    }
    bool Counters(const std::string& kind, const std::string& obstacleType) const {
        const Part* p = Find(kind);
        return p && p->counters == obstacleType;
    }

private:
    std::map<std::string, Part> _parts;
};

}  // namespace App::Solver
