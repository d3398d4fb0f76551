/*
 * Joins a list of moves into one line of text. Describe walks the moves once: One phrases each
 * move, Place words its cells, and Target closes each run of neighbouring moves that share a
 * forItem.
 */
#include "app/Solver/MoveWords.h"

#include <cstdio>
#include <map>

namespace App::Solver {

std::string MoveWords::Place(const std::string& cell) {
    static const std::map<std::string, std::string> kWords = {
        {"Cell_2_4", "the front"}, {"Cell_1_4", "the upper front"},
        {"Cell_2_2", "the back"},  {"Cell_1_2", "the upper back"},
        {"Cell_0_3", "the roof"},  {"Cell_3_3", "under the body"}};
    const auto it = kWords.find(cell);
    // A cell without words here is shown under its own name.
    return it == kWords.end() ? cell : it->second;
}

std::string MoveWords::One(const Move& m) {
    switch (m.kind) {
        case Move::Kind::Place:
            return "a " + m.part + " to " + Place(m.cell);
        case Move::Kind::Shift:
            return "the " + m.part + " from " + Place(m.fromCell) + " to " + Place(m.cell);
        case Move::Kind::Stow:
            return "the " + m.part + " from " + Place(m.fromCell) + " into the tray";
        case Move::Kind::Sell:
            return "the " + m.part + " from " + Place(m.fromCell) + " sold";
        case Move::Kind::Discard:
            return "a " + m.part + " sold from the tray";
    }
    return {};
}

std::string MoveWords::Target(const CourseItem& item) {
    static const std::map<std::string, std::string> kNames = {
        {"Sand", "the sand"},       {"Fire", "the fire"}, {"Rock", "the rock"},
        {"Barrier", "the barrier"}, {"Fall", "the gap"},  {"Enemy", "the monster"}};
    char at[32];
    // %g drops trailing zeros, so 140.0 reads "140" and 62.5 stays "62.5".
    std::snprintf(at, sizeof at, "%g", item.at);
    if (item.kind == "Pickup") return "for the " + item.part + " crate at " + at;
    const auto it = kNames.find(item.kind);
    return "before " + (it == kNames.end() ? item.kind : it->second) + " at " + at;
}

std::string MoveWords::Describe(const std::vector<Move>& moves, const LevelPlan& plan) {
    std::string text;
    for (size_t k = 0; k < moves.size(); ++k) {
        // Only neighbours are compared, so moves for one item must stand together to be read as
        // one group.
        const bool first = k == 0 || moves[k - 1].forItem != moves[k].forItem;
        const bool last = k + 1 == moves.size() || moves[k + 1].forItem != moves[k].forItem;
        // First wins over last, so a lone move never gets " and ". Items 2, 2, 2, 5 give "A, B and
        // C before ...; D before ...".
        text += first ? (k ? "; " : "") : (last ? " and " : ", ");
        text += One(moves[k]);
        // A forItem past the end of the items leaves the group without a target.
        if (last && moves[k].forItem < plan.items.size())
            text += " " + Target(plan.items[moves[k].forItem]);
    }
    return text;
}

}  // namespace App::Solver
