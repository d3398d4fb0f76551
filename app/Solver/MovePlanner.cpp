#include "app/Solver/MovePlanner.h"

#include <algorithm>
#include <cstdio>

#include "Core/Managament/InventoryTray.h"

namespace App::Solver {

namespace {

// Where parts wait that are not needed where they are: behind the body, where nothing on
// the road meets them first.
const char* const kParking[] = {"Cell_2_2", "Cell_1_2"};
// Cells a monster's strikes take first (the grid is searched row by row), all beside the body.
const char* const kSpareCells[] = {"Cell_0_3", "Cell_1_2", "Cell_1_4"};

struct Held {
    std::string part;
    float ready = 0.0f;  // the car's z once the pickup has put it into the tray
};

struct PlanState {
    std::map<std::string, std::string> grid;  // cell -> part kind
    std::vector<Held> tray;
    std::vector<Move> moves;
    int placed = 0;
    float clear = 0.0f;  // moves wait until the car has passed what came before
};

std::string AtText(float z) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", z);
    return text;
}

// Row-major order of the grid search that picks the part a strike costs.
int ScanOrder(const std::string& cell) {
    int row = 0, col = 0;
    std::sscanf(cell.c_str(), "Cell_%d_%d", &row, &col);
    return row * 100 + col;
}

bool IsObstacle(const std::string& kind) {
    return kind != "Pickup";
}

}  // namespace

MovePlanner::MovePlanner(const PartTable& parts, const LevelPlan& plan, const CarState& start)
    : _parts(parts),
      _plan(plan),
      _start(start),
      _trayCapacity(Core::Managament::InventoryTray::Capacity(start.trayLevel)) {}

std::string MovePlanner::ObstacleType(const std::string& kind) {
    if (kind == "Barrier") return "Precipice";
    if (kind == "Enemy") return "Monster";
    return kind;  // Sand, Fire, Rock, Fall
}

std::vector<MovePlanner::Slot> MovePlanner::Slots(const std::string& kind) const {
    // Low heaps meet what runs on the ground: the cell in front of the body's lower half
    // (a part put under the body during the run is pressed into the road, not under it).
    if (kind == "Sand") return {{"Cell_2_4"}, {"Cell_3_3"}};
    if (kind == "Rock" || kind == "Barrier") return {{"Cell_2_4"}, {"Cell_1_4"}};
    if (kind == "Fire") return {{"Cell_2_4"}, {"Cell_2_2", true}};
    if (kind == "Fall") return {{"Cell_0_3"}, {"Cell_1_2"}};   // any attached part counts
    if (kind == "Enemy") return {{"Cell_1_2"}, {"Cell_1_4"}};  // guns look down the course
    return {};
}

// How far before an obstacle its part must be in place: a gun or a hose needs time to
// shoot, a part that touches only needs to be there first.
float MovePlanner::Lead(const std::string& kind) {
    if (kind == "Enemy") return 24.0f;
    if (kind == "Fire") return 22.0f;
    return 8.0f;
}

int MovePlanner::Alternatives(size_t item) const {
    if (item >= _plan.items.size()) return 1;
    return std::max<int>(1, static_cast<int>(Slots(_plan.items[item].kind).size()));
}

size_t MovePlanner::ObstacleBefore(float z) const {
    size_t found = 0;
    for (size_t i = 0; i < _plan.items.size(); ++i)
        if (IsObstacle(_plan.items[i].kind) && _plan.items[i].at <= z + 4.0f) found = i;
    return found;
}

SolvedPlan MovePlanner::Plan(const std::map<size_t, int>& choices) const {
    SolvedPlan out;
    PlanState s;
    s.grid = _start.grid;
    for (const std::string& part : _start.tray) s.tray.push_back({part, 0.0f});
    size_t current = 0;  // the course item the moves are for
    auto fail = [&out](std::string why) {
        out.failure = std::move(why);
        return out;
    };
    auto neededLater = [this](size_t from, const std::string& part) {
        for (size_t k = from; k < _plan.items.size(); ++k)
            if (IsObstacle(_plan.items[k].kind) &&
                _parts.Counters(part, ObstacleType(_plan.items[k].kind)))
                return true;
        return false;
    };
    auto move = [&s, &current](Move::Kind kind, float z, const std::string& part,
                               const std::string& cell, const std::string& from = {}) {
        s.moves.push_back({kind, z, part, cell, from, current});
    };
    // A counter for this kind of obstacle the car already has, on the grid or in the tray.
    auto has = [&s, this](const std::string& type) {
        for (const auto& entry : s.grid)
            if (_parts.Counters(entry.second, type)) return true;
        for (const Held& h : s.tray)
            if (_parts.Counters(h.part, type)) return true;
        return false;
    };
    auto freeParking = [&s](const std::string& except) -> std::string {
        for (const char* cell : kParking)
            if (cell != except && !s.grid.count(cell)) return cell;
        return {};
    };
    // Takes whatever stands in a cell out of the way: into the tray, else behind the body,
    // else onto the sell area.
    int placing = 0;  // a part on its way from the tray to a cell still counts against it
    // A tray part the car can do without: nothing later needs it, or another part does its job.
    auto spareInTray = [&]() {
        return std::find_if(s.tray.begin(), s.tray.end(), [&](const Held& h) {
            const PartTable::Part* p = _parts.Find(h.part);
            if (!neededLater(current, h.part)) return true;
            if (!p || p->counters == "Nothing") return false;
            int others = 0;
            for (const auto& entry : s.grid) others += _parts.Counters(entry.second, p->counters);
            for (const Held& other : s.tray) others += _parts.Counters(other.part, p->counters);
            return others > 1;
        });
    };
    // Takes whatever stands in a cell out of the way: into the tray, else behind the body,
    // else onto the sell area.
    auto vacate = [&](const std::string& cell, float z) {
        auto it = s.grid.find(cell);
        if (it == s.grid.end()) return;
        const std::string part = it->second;
        s.grid.erase(it);
        if (static_cast<int>(s.tray.size()) + placing < _trayCapacity) {
            move(Move::Kind::Stow, z, part, "", cell);
            s.tray.push_back({part, z});
        } else if (std::string park = freeParking(cell); !park.empty()) {
            move(Move::Kind::Shift, z, part, park, cell);
            s.grid[park] = part;
        } else if (auto spare = spareInTray();
                   spare != s.tray.end() && neededLater(current, part)) {
            // A part still needed keeps its place in the tray: one the car can spare makes room.
            move(Move::Kind::Discard, z, spare->part, "");
            s.tray.erase(spare);
            move(Move::Kind::Stow, z, part, "", cell);
            s.tray.push_back({part, z});
        } else {
            move(Move::Kind::Sell, z, part, "", cell);
        }
    };
    auto placeFromTray = [&](size_t trayIndex, const std::string& cell, float z) {
        const std::string part = s.tray[trayIndex].part;
        s.tray.erase(s.tray.begin() + static_cast<long>(trayIndex));
        // The cell is cleared first, while the part still counts against the tray.
        placing = 1;
        vacate(cell, z);
        placing = 0;
        move(Move::Kind::Place, z, part, cell);
        s.grid[cell] = part;
        ++s.placed;
    };

    for (size_t i = 0; i < _plan.items.size(); ++i) {
        const CourseItem& item = _plan.items[i];
        current = i;
        if (item.kind == "Pickup") {
            if (static_cast<int>(s.tray.size()) >= _trayCapacity) {
                // A crate the car has no use for is let go by: the full tray refuses it.
                const PartTable::Part* given = _parts.Find(item.part);
                if (!given || given->counters == "Nothing" || has(given->counters) ||
                    !neededLater(i, item.part)) {
                    s.clear = std::max(s.clear, item.at + 2.0f);
                    continue;
                }
                // A full tray: the player chooses what goes to make room.
                // What nothing later needs goes, or the second of two parts that do one job.
                auto doubled = [&](const Held& h) {
                    const PartTable::Part* p = _parts.Find(h.part);
                    return p && p->counters != "Nothing" &&
                           std::count_if(s.tray.begin(), s.tray.end(), [&](const Held& other) {
                               return _parts.Counters(other.part, p->counters);
                           }) > 1;
                };
                auto spare = std::find_if(s.tray.rbegin(), s.tray.rend(), [&](const Held& h) {
                    return !neededLater(i, h.part) || doubled(h);
                });
                if (spare == s.tray.rend()) continue;  // refused: the crate gives nothing
                const float z = std::max({s.clear, spare->ready, item.at - 12.0f});
                if (z > item.at - 2.0f) continue;
                move(Move::Kind::Discard, z, spare->part, "");
                s.tray.erase(std::next(spare).base());
            }
            const float ready = item.at + 2.0f;
            s.tray.push_back({item.part, ready});
            // With the tray nearly full, whether a crate is taken depends on what left or
            // entered the tray before it: the moves after it wait until it is passed.
            if (static_cast<int>(s.tray.size()) + 1 >= _trayCapacity)
                s.clear = std::max(s.clear, ready);
            const PartTable::Part* p = _parts.Find(item.part);
            // A jet engine goes behind the body at once: it only speeds the car.
            std::string cell;
            if (p && p->counters == "Nothing" && p->speed >= 2.0f) cell = freeParking("");
            if (!cell.empty()) placeFromTray(s.tray.size() - 1, cell, std::max(s.clear, ready));
            continue;
        }
        const std::string type = ObstacleType(item.kind);
        const auto slots = Slots(item.kind);
        if (slots.empty())
            return fail("the course holds a " + item.kind + ", which the rules do not know");
        const auto chosen = choices.find(i);
        const Slot slot =
            slots[static_cast<size_t>(chosen == choices.end() ? 0 : chosen->second) % slots.size()];
        const float latest =
            item.at - (slot.water || item.kind == "Enemy" ? Lead(item.kind) : 8.0f);

        bool ready = false;
        if (auto it = s.grid.find(slot.cell);
            it != s.grid.end() && _parts.Counters(it->second, type))
            ready = true;
        if (!ready) {
            // A counter already on the grid elsewhere moves over.
            std::string from;
            for (const auto& [cell, part] : s.grid)
                if (_parts.Counters(part, type) && cell != "Cell_3_3") {
                    from = cell;
                    break;
                }
            if (!from.empty() && s.clear <= latest) {
                const std::string part = s.grid[from];
                // The cell it leaves is still taken while the front is cleared.
                vacate(slot.cell, s.clear);
                s.grid.erase(from);
                move(Move::Kind::Shift, s.clear, part, slot.cell, from);
                s.grid[slot.cell] = part;
                ready = true;
            }
        }
        if (!ready) {
            int best = -1;
            for (size_t t = 0; t < s.tray.size(); ++t)
                if (_parts.Counters(s.tray[t].part, type) &&
                    (best < 0 || s.tray[t].ready < s.tray[static_cast<size_t>(best)].ready))
                    best = static_cast<int>(t);
            if (best >= 0) {
                const float z = std::max(s.clear, s.tray[static_cast<size_t>(best)].ready);
                if (z > latest)
                    return fail("the " + s.tray[static_cast<size_t>(best)].part + " comes at " +
                                AtText(z) + ", too late for the " + item.kind + " at " +
                                AtText(item.at));
                placeFromTray(static_cast<size_t>(best), slot.cell, z);
                ready = true;
            }
        }
        if (!ready && item.kind == "Enemy") {
            // No gun: the two strikes take the first two parts of the grid; spares go where
            // they are taken first.
            const float z = s.clear;
            auto struck = [&s]() {
                std::vector<std::string> order;
                for (const auto& entry : s.grid) order.push_back(entry.first);
                std::sort(order.begin(), order.end(),
                          [](const std::string& a, const std::string& b) {
                              return ScanOrder(a) < ScanOrder(b);
                          });
                if (order.size() > 2) order.resize(2);
                return order;
            };
            auto spareEnough = [&]() {
                const auto order = struck();
                return order.size() == 2 && !neededLater(i + 1, s.grid[order[0]]) &&
                       !neededLater(i + 1, s.grid[order[1]]);
            };
            for (const char* cell : kSpareCells) {
                if (spareEnough()) break;
                if (s.grid.count(cell)) continue;
                auto spare = std::find_if(s.tray.begin(), s.tray.end(), [&](const Held& h) {
                    return std::max(z, h.ready) <= item.at - 12.0f && !neededLater(i + 1, h.part);
                });
                if (spare == s.tray.end()) break;
                placeFromTray(static_cast<size_t>(spare - s.tray.begin()), cell,
                              std::max(z, spare->ready));
            }
            const auto order = struck();
            if (order.size() < 2)
                return fail("nothing shoots the monster at " + AtText(item.at) +
                            " and the car has no two parts to spare for its strikes");
            s.grid.erase(order[0]);
            s.grid.erase(order[1]);
            s.clear = std::max(s.clear, item.at + 10.0f);
            continue;
        }
        if (!ready) return fail("no part counters the " + item.kind + " at " + AtText(item.at));
        // What stands beside the counter in front would meet the obstacle as soon as it.
        if (!slot.water && (slot.cell == "Cell_2_4" || slot.cell == "Cell_1_4") &&
            item.kind != "Enemy" && item.kind != "Sand") {
            const std::string other = slot.cell == "Cell_2_4" ? "Cell_1_4" : "Cell_2_4";
            if (auto it = s.grid.find(other);
                it != s.grid.end() && !_parts.Counters(it->second, type))
                vacate(other, s.clear);
        }
        if (slot.water) vacate("Cell_2_4", s.clear);
        s.clear = std::max(s.clear, item.at + (item.kind == "Fall" ? 8.0f : 4.0f));
    }
    out.moves = std::move(s.moves);
    out.partsPlaced = s.placed;
    for (const auto& [cell, part] : s.grid) out.keptOnGrid.push_back(cell);
    for (const Held& h : s.tray) out.keptInTray.push_back(h.part);
    return out;
}

}  // namespace App::Solver
