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
    bool Counters(const std::string& kind, const std::string& obstacleType) const {
        const Part* p = Find(kind);
        return p && p->counters == obstacleType;
    }

private:
    std::map<std::string, Part> _parts;
};

}  // namespace App::Solver
