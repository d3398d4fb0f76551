/*
 * Writes a solved plan as script text. Write and WriteArriving both go through Text, whose flag
 * picks the heading and whether moves due at or before 0 come ahead of the DoneButton tap. Text
 * turns positions into wait-car lines and leaves each drag to MoveText. The moves must already be
 * in course order, since they are written as they come.
 */
#include "app/Solver/ScenarioText.h"

#include <cstdio>
#include <sstream>

namespace App::Solver {

namespace {

constexpr const char* kConstruct = "Player/Canvas/Construct";

std::string Tenths(float z) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", z);
    return text;
}

// Ends its own line, so callers can append the result directly.
std::string Drag(const std::string& from, const std::string& to) {
    return "drag " + from + " " + to + " 4\n";
}

std::string TrayIcon(const std::string& part) {
    return std::string(kConstruct) + "/Tray/Viewport/Content/" + part;
}

}  // namespace

std::string ScenarioText::Write(int level, const LevelPlan& plan, const SolvedPlan& solved) {
    return Text(level, plan, solved, false);
}

std::string ScenarioText::WriteArriving(int level, const LevelPlan& plan,
                                        const SolvedPlan& solved) {
    return Text(level, plan, solved, true);
}

// Place and Discard drag from the part's tray icon, the other kinds from the grid cell the part
// stands in.
std::string ScenarioText::MoveText(const Move& m) {
    const std::string cell = std::string(kConstruct) + "/Grid/" + m.cell;
    const std::string onGrid = std::string(kConstruct) + "/Grid/" + m.fromCell;
    switch (m.kind) {
        case Move::Kind::Place:
            return Drag(TrayIcon(m.part), cell);
        case Move::Kind::Shift:
            return Drag(onGrid, cell);
        case Move::Kind::Stow:
            return Drag(onGrid, std::string(kConstruct) + "/Tray/Viewport");
        case Move::Kind::Sell:
            return Drag(onGrid, std::string(kConstruct) + "/Sell");
        case Move::Kind::Discard:
            return Drag(TrayIcon(m.part), std::string(kConstruct) + "/Sell");
    }
    return {};
}

std::string ScenarioText::Text(int level, const LevelPlan& plan, const SolvedPlan& solved,
                               bool arriving) {
    std::ostringstream s;
    if (arriving)
        s << "# Level " << level << " from the car the level before left: " << solved.moves.size()
          << " moves.\n# Written by scrapdash --solve; starts from the arriving progress beside "
             "it.\n";
    else
        s << "# Level " << level << " won from the body alone: " << solved.partsPlaced
          << " parts placed, " << solved.moves.size() << " moves.\n"
          << "# Written by scrapdash --solve; starts from the saved progress beside it.\n";
    s << "wait 0.3\ntap Canvas/Main/StartButton\nwait 0.6\n";
    // Shared by both loops, so a move written before the DoneButton tap is not written again after
    // it. When not arriving, the first loop takes nothing and every move follows the tap.
    size_t next = 0;
    // What is due before the car moves is built first, as a player would.
    for (; arriving && next < solved.moves.size() && solved.moves[next].atZ <= 0.0f; ++next)
        s << MoveText(solved.moves[next]) << "wait 0.2\n";
    // The phases a demo takes its pictures at: "# level N built", "mid-course", "finish".
    s << "# level " << level << " built\n"
      << "tap " << kConstruct << "/DoneButton\n";
    // Lies below any course position, so the first move gets its wait-car line even at 0.
    float at = -1e9f;
    bool midway = false;
    for (; next < solved.moves.size(); ++next) {
        const Move& m = solved.moves[next];
        // The mid-course mark goes in ahead of the first move beyond half way. With the finish at
        // 200 and moves at 80 and 120, the waits are 80.0, 100.0 with the mark, then 120.0. A move
        // at exactly 100 still comes before the mark.
        if (!midway && m.atZ > plan.finish / 2) {
            s << "wait-car " << Tenths(plan.finish / 2) << "\n# level " << level << " mid-course\n";
            midway = true;
            at = plan.finish / 2;
        }
        // Moves due at the same place share one wait and follow each other directly.
        if (m.atZ > at) {
            s << "wait-car " << Tenths(m.atZ) << "\n";
            at = m.atZ;
        }
        s << MoveText(m);
    }
    // The front meets the finish line before the car's middle does, and the car brakes there.
    if (!midway)
        s << "wait-car " << Tenths(plan.finish / 2) << "\n# level " << level << " mid-course\n";
    // A finish at 200 gives "wait-car 197.0".
    s << "wait-car " << Tenths(plan.finish - 3.0f) << "\n"
      << "wait 3\n# level " << level
      << " finish\ntap Canvas/Win/SkinPopup/Panel/OkButton\nwait 1.5\n"
      << "tap Canvas/Win/ScorePopup/Panel/NextButton\nwait 0.5\n";
    return s.str();
}

}  // namespace App::Solver
