/*
 * Makes a level plan out of nothing but a date. Find checks the date, then hashes it with each
 * candidate number into a seed, draws a plan from that seed and returns the first one the proof
 * accepts. Each choice in Candidate takes the next number of one Draw, so adding, dropping or
 * reordering a draw or a table entry changes what a date gives.
 */
#include "app/Levels/DailyLevel.h"

#include "app/Hash64.h"

namespace App::Levels {

namespace {

using Json = LevelBuilder::Json;

// SplitMix64: a draw the same on every machine, from nothing but its seed.
class Draw {
public:
    explicit Draw(uint64_t seed) : _state(seed) {}
    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be above zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t _state;
};

struct Obstacle {
    const char* kind;
    std::vector<const char*> parts;  // the crates that clear it
};

const std::vector<Obstacle>& Obstacles() {
    static const std::vector<Obstacle> list = {
        {"Sand", {"Wheel", "Plough"}},
        {"Fire", {"Hydrant"}},
        {"Rock", {"Drill", "Massive"}},
        {"Fall", {"Ramp", "Rotor"}},
        {"Enemy", {"Gatling", "Shotgun", "FarAttack"}},
        {"Barrier", {"Block"}},
    };
    return list;
}

// Candidate draws its index below a written 5, so a change of length must be made there too. Each
// name must also be a look LevelBuilder knows.
const char* const kDailyLooks[] = {"Meadow", "Desert", "Quarry", "Dusk", "Snow"};

bool Leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

bool DailyLevel::ParseDate(const std::string& text, int& year, int& month, int& day,
                           std::string& error) {
    error = "the day must be a date from 2000-01-01 to 2999-12-31 written YYYY-MM-DD";
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // With digits proven here, the std::stoi calls below cannot throw.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    year = std::stoi(text.substr(0, 4));
    month = std::stoi(text.substr(5, 2));
    day = std::stoi(text.substr(8, 2));
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 2000 || month < 1 || month > 12 || day < 1) return false;
    // The month is already known to be 1 to 12, so the index holds. 2023-02-29 fails against 28,
    // 2024-02-29 passes against 28 + 1.
    if (day > days[month - 1] + (month == 2 && Leap(year) ? 1 : 0)) return false;
    error.clear();
    return true;
}

uint64_t DailyLevel::Seed(const std::string& date, int candidate) {
    Hash64 h;
    h.Add("scrapdash daily " + date + " #" + std::to_string(candidate));
    return h.Value();
}

Json DailyLevel::Candidate(const std::string& date, uint64_t seed) {
    Draw draw(seed);
    const int count = 3 + draw.Below(2);  // obstacles: three or four, each a move
    Json course = Json::array();
    int at = 15;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        int pick = draw.Below(static_cast<int>(Obstacles().size()));
        // Keeps one obstacle from coming twice running: a second 5 in a row becomes (5 + 1) % 6 =
        // 0.
        if (pick == last) pick = (pick + 1) % static_cast<int>(Obstacles().size());
        last = pick;
        const Obstacle& o = Obstacles()[static_cast<size_t>(pick)];
        const char* part =
            o.parts[static_cast<size_t>(draw.Below(static_cast<int>(o.parts.size())))];
        course.push_back(Json{{"kind", "Pickup"}, {"at", at}, {"part", part}});
        // The obstacle stands 20, 25 or 30 after its crate, and the next crate 15 or 20 after
        // that. The finish thus falls between 15 + 3 * 35 + 10 = 130 and 15 + 4 * 50 + 10 = 225.
        at += 20 + 5 * draw.Below(3);
        course.push_back(Json{{"kind", o.kind}, {"at", at}});
        at += 15 + 5 * draw.Below(2);
    }
    return Json{{"title", "Daily " + date},
                {"look", kDailyLooks[draw.Below(5)]},
                {"finish", at + 10},
                {"course", std::move(course)}};
}

bool DailyLevel::Find(const std::string& date, const Proof& proof, Json& plan, std::string& error) {
    int y = 0, m = 0, d = 0;
    if (!ParseDate(date, y, m, d, error)) return false;
    for (int k = 0; k < kMostCandidates; ++k) {
        Json candidate = Candidate(date, Seed(date, k));
        if (proof(candidate)) {
            plan = std::move(candidate);
            return true;
        }
    }
    error = "no level of " + date + " could be proven winnable";
    return false;
}

}  // namespace App::Levels
