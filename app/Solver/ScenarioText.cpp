/*
 * Turns a solved plan into the text of a scenario, one command a line, in the order the run needs
 * them. It taps START, sells what an earlier level left if one is given, taps DONE, then writes
 * the moves behind `wait-car` lines and ends with the finish and its popups. Both public writers
 * go through Text, where a null `before` tells a fresh start from a follow-on.
 */
#include "app/Solver/ScenarioText.h"

#include <cstdio>
#include <sstream>

namespace App::Solver {

namespace {

constexpr const char* kConstruct = "Player/Canvas/Construct";

// Rounds to one decimal, so a move at 12.34 waits for 12.3.
std::string Tenths(float z) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", z);
    return text;
}

std::string Drag(const std::string& from, const std::string& to) {
    return "drag " + from + " " + to + " 4\n";
}

std::string TrayIcon(const std::string& part) {
    return std::string(kConstruct) + "/Tray/Viewport/Content/" + part;
}

}  // namespace

std::string ScenarioText::Write(int level, const LevelPlan& plan, const SolvedPlan& solved) {
    return Text(level, plan, solved, nullptr);
}

std::string ScenarioText::WriteAfter(int level, const LevelPlan& plan, const SolvedPlan& solved,
                                     const SolvedPlan& before) {
    return Text(level, plan, solved, &before);
}

// Expects the moves in course order and a plan that was found: `failure` is not looked at here.
std::string ScenarioText::Text(int level, const LevelPlan& plan, const SolvedPlan& solved,
                               const SolvedPlan* before) {
    std::ostringstream s;
    s << "# Level " << level << " won from the body alone: " << solved.partsPlaced
      << " parts placed, " << solved.moves.size() << " moves.\n"
      << (before ? "# Written by scrapdash --solve; follows the level before it.\n"
                 : "# Written by scrapdash --solve; starts from the saved progress beside it.\n")
      << "wait 0.3\ntap Canvas/Main/StartButton\nwait 0.6\n";
    if (before) {
        // A sold icon fades out before the next of its name is the first one.
        for (const std::string& cell : before->keptOnGrid)
            s << Drag(std::string(kConstruct) + "/Grid/" + cell, std::string(kConstruct) + "/Sell")
              << "wait 0.5\n";
        for (const std::string& part : before->keptInTray)
            s << Drag(TrayIcon(part), std::string(kConstruct) + "/Sell") << "wait 0.5\n";
    }
    // The phases a demo takes its pictures at: "# level N built", "mid-course", "finish".
    s << "# level " << level << " built\n"
      << "tap " << kConstruct << "/DoneButton\n";
    // Far below any course position, so the first move gets a wait even at 0.
    float at = -1e9f;
    bool midway = false;
    for (const Move& m : solved.moves) {
        // With a finish of 200 and moves at 60, 60 and 130, the waits are 60.0, then 100.0 with
        // the mid-course mark, then 130.0. A move at exactly 100 still comes before the mark.
        if (!midway && m.atZ > plan.finish / 2) {
            s << "wait-car " << Tenths(plan.finish / 2) << "\n# level " << level << " mid-course\n";
            midway = true;
            at = plan.finish / 2;
        }
        // A move at the same place as the last one follows it with no wait of its own.
        if (m.atZ > at) {
            s << "wait-car " << Tenths(m.atZ) << "\n";
            at = m.atZ;
        }
        // Where a move leaves `cell` or `fromCell` empty the path names no cell, and the case for
        // that kind does not use it.
        const std::string cell = std::string(kConstruct) + "/Grid/" + m.cell;
        const std::string onGrid = std::string(kConstruct) + "/Grid/" + m.fromCell;
        switch (m.kind) {
            case Move::Kind::Place:
                s << Drag(TrayIcon(m.part), cell);
                break;
            case Move::Kind::Shift:
                s << Drag(onGrid, cell);
                break;
            case Move::Kind::Stow:
                s << Drag(onGrid, std::string(kConstruct) + "/Tray/Viewport");
                break;
            case Move::Kind::Sell:
                s << Drag(onGrid, std::string(kConstruct) + "/Sell");
                break;
            case Move::Kind::Discard:
                s << Drag(TrayIcon(m.part), std::string(kConstruct) + "/Sell");
                break;
        }
    }
    // The front meets the finish line before the car's middle does, and the car brakes there.
    if (!midway)
        s << "wait-car " << Tenths(plan.finish / 2) << "\n# level " << level << " mid-course\n";
    s << "wait-car " << Tenths(plan.finish - 3.0f) << "\n"
      << "wait 3\n# level " << level
      << " finish\ntap Canvas/Win/SkinPopup/Panel/OkButton\nwait 1.5\n"
      << "tap Canvas/Win/ScorePopup/Panel/NextButton\nwait 0.5\n";
    return s.str();
}

}  // namespace App::Solver
