/*
 * Runs the app once for each entry of a scenario table and compares what it printed with the
 * entry's expected line counts and field values. The captured output is split into lines once.
 * Count then searches those lines as plain text, while Find parses the ones that open with a brace
 * as JSON, so log lines and dumps can share one stream. A script therefore has to print a dump or
 * tree line for every field value its entry expects. The separate test at the end writes short
 * scripts itself and checks the exit code and error text when a command is refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

// The course's scenarios (tests/scenarios/course-*.txt), each played headless through the
// app from a new game, checked by the log lines they must (or must not) write and by their
// dumps.
namespace {

using Json = nlohmann::json;

struct Line {
    std::string text;  // a part of a log line
    // Compared exactly, so 0 asserts that no line holds the text. A broad text paired with a
    // narrow one rules out other senders: "Message: STOP_GAME" at 1 beside "Message: STOP_GAME
    // from Finish" at 1 means nothing but Finish sent it.
    int count;         // how many lines hold it
};

// A field of the last dump of `path`: a component's field, or with no component the node's
// own "active" flag. A tree line is checked for its node's "active" flag when `tree` is set.
struct Field {
    std::string path;
    std::string component;
    std::string field;
    // Compared with exact JSON equality. A float such as -1.7f is widened to double when stored,
    // so the table spells positions as float literals; a plain -1.7 is a different double. A null
    // value matches a field that was not found.
    Json value;
    bool tree = false;
};

// The lines are counted over the whole run, while the fields see only the last matching dump, so
// one entry can demand both an event and the state it led to.
struct Scenario {
    std::string file;
    int level;  // 0: the saved one (a new game starts at level 1)
    std::vector<Line> lines;
    std::vector<Field> fields;
};

// GoogleTest prints the parameter of a failing test through this operator; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Scenario& s) {
    return os << s.file;
}

// Empty lines inside the text are kept, but a closing newline adds none: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The value of the field in the last matching dump or tree line; null when there is none.
Json Find(const std::vector<std::string>& lines, const Field& want) {
    // Starts as null and is overwritten by each later match, which is how the last one wins.
    Json found;
    for (const auto& line : lines) {
        if (line.empty() || line[0] != '{') continue;
        // With exceptions turned off, a line that opens with a brace but is not JSON comes back as
        // discarded and is skipped instead of ending the test with a throw.
        Json j = Json::parse(line, nullptr, false);
        // The object check has to come before value(), which throws on any other JSON type.
        if (j.is_discarded() || !j.is_object() || j.value("path", "") != want.path) continue;
        // The two kinds of line are told apart by "name": a dump has it, a tree line does not.
        const bool isTree = !j.contains("name");
        if (isTree != want.tree) continue;
        if (want.component.empty()) {
            // Indexing yields null for a missing key, so a later matching line without the field
            // resets the result to null.
            found = j[want.field];
            continue;
        }
        // A dump without "components" yields null here, and looping over null does nothing. Unlike
        // the node's own fields above, a component that lacks the field leaves the earlier value
        // in place.
        for (const auto& c : j["components"])
            if (c.is_object() && c.value("type", "") == want.component && c.contains(want.field))
                found = c[want.field];
    }
    return found;
}

// Counts lines, not occurrences: a line that holds the text twice adds one. JSON lines are
// searched as well.
int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// Empty because it only binds the parameter type; each run's state lives in the test body.
class CourseScenariosTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(CourseScenariosTest, PlaysAsTheRulesSay) {
    const Scenario& s = GetParam();
    TestSupport::TempDir data("course");
    std::vector<std::string> args{"--headless",
                                  "--reset-progress",
                                  "--log",
                                  "--data-dir",
                                  data.Path().string(),
                                  "--script",
                                  std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/" + s.file};
    // Level 0 leaves the option out, so the app picks the level itself; 3 appends "--level" and
    // "3".
    if (s.level > 0) args.insert(args.end(), {"--level", std::to_string(s.level)});
    const auto r = TestSupport::RunApp(args);
    // Stops here on a failed run, since its output would only add misleading mismatches. The
    // checks below use EXPECT, so a single run reports all of them.
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = Lines(r.out);
    for (const auto& want : s.lines)
        EXPECT_EQ(Count(lines, want.text), want.count) << "log lines with: " << want.text;
    for (const auto& want : s.fields)
        EXPECT_EQ(Find(lines, want), want.value)
            << want.path << " " << want.component << "." << want.field;
}

// Reads the flag from tree lines, unlike the table's plain {path, "", "active", ...} entries,
// which read it from a dump of the node itself.
Field Active(const std::string& path, bool active) {
    return {path, "", "active", active, true};
}
// Not in the tree any more (removed).
Field Gone(const std::string& path) {
    // Expects null from Find, which looks through the whole output. A tree printed before the
    // removal would still list the node as active or not and fail this, so the script should print
    // the tree only afterwards.
    return {path, "", "active", Json(), true};
}
Field Coins(int coins) {
    // The label holds text, so 10 coins are compared as the string "10"; the number 10 would not
    // be equal to it.
    return {"Player/Canvas/Construct/Coins", "TextLabel", "text", std::to_string(coins)};
}
Field Driving(bool canMove) {
    return {"Player/Car", "CarMove", "canMove", canMove};
}

const std::vector<Scenario> kScenarios = {
    {"course-sand-cleared.txt",
     0,
     {{"Destroyed: Sand1", 1}, {"Message: DIE from Sand1", 1}},
     {{"Course/Sand1", "ObstacleSand", "_isDie", true}, Coins(10), Gone("Course/Sand1")}},
    // The same wheel put under the body once the car drives: the car rides on it.
    {"course-wheel-under-moving-car.txt",
     0,
     {{"Message: DIE from Sand1", 1}, {"Message: STOP_GAME", 0}},
     {{"Course/Sand1", "ObstacleSand", "_isDie", true},
      {"Player/Car/Details/Wheel", "", "active", true},
      Coins(10)}},
    {"course-sand-wrong-part.txt",
     0,
     {{"Destroyed:", 0}, {"Message: DIE", 0}},
     {{"Player/Car/Details/Simple", "", "active", false},
      {"Course/Sand1", "ObstacleSand", "_isDie", true},
      Coins(0)}},
    {"course-sand-body.txt",
     0,
     {{"Destroyed:", 0}, {"Message: DIE", 0}, {"Message: STOP_GAME", 0}},
     {{"Player/Car/Details/Ramp", "", "active", false}, Driving(true)}},
    {"course-body-only-loses.txt",
     0,
     {{"Message: STOP_GAME from Player", 1}, {"Message: STOP_GAME", 1}},
     {Driving(false)}},
    {"course-level1-win.txt",
     0,
     {{"Message: DIE from Sand1", 1},
      {"Message: DIE from Fall1", 1},
      {"Message: STOP_GAME from Finish", 1},
      {"Message: STOP_GAME", 1}},
     {{"Course/Fall1", "Fall", "_isTriggered", true},
      {"Course/Finish", "Finish", "_isTriggered", true},
      Coins(20),
      Driving(false)}},
    {"course-level1-lose.txt",
     0,
     {{"Message: STOP_GAME from Fall1", 1},
      {"Message: STOP_GAME", 1},
      {"Message: DIE from Fall1", 0}},
     {{"Course/Fall1", "Fall", "_isDie", true},
      {"Course/Fall1/Floor", "", "active", false},
      Driving(false)}},
    {"course-level2-lose.txt",
     0,
     {{"Scene loaded: 2", 1},
      {"Message: STOP_GAME from Finish", 1},
      {"Message: STOP_GAME from Player", 1}},
     {{"Player/Car/Details/Ramp", "", "active", false}, Driving(false)}},
    {"course-level3-lose.txt",
     0,
     {{"Scene loaded: 3", 1},
      {"Message: STOP_GAME from Finish", 2},
      {"Message: DIE from Monster", 1},
      {"Message: STOP_GAME from Fall1", 1}},
     {Driving(false)}},
    {"course-win.txt",
     0,
     {{"Scene loaded: 3", 1},
      {"Message: STOP_GAME from Finish", 3},
      {"Message: STOP_GAME", 3},
      {"Message: DIE from Monster", 1},
      {"Destroyed: Rock1", 2},
      {"Message: DIE from Fall1", 2}},
     {Coins(70), Driving(false)}},
    {"course-monster-strikes.txt",
     3,
     {{"Message: DIE from Monster", 0}},
     {{"Course/Enemy1/Monster", "", "position", Json::array({-1.7f, 0.0f, 92.5f})},
      {"Course/Enemy1/Monster", "EnemyBase", "_hp", 3},
      Active("Player/Car/Details/Body100", true),
      Active("Player/Car/Details/Wheel", false),
      Active("Player/Car/Details/Simple", false)}},
    {"course-gun-kills.txt",
     3,
     {{"Message: DIE from Monster", 1}},
     // It never left its perch.
     {Coins(0),
      {"Course/Enemy1/Monster", "", "position", Json::array({-3.5f, 0.0f, 90.0f})},
      Active("Player/Car/Details/Wheel", true),
      Active("Player/Car/Details/Body100", true)}},
    {"course-hydrant.txt",
     2,
     {{"Destroyed: Fire1", 0}, {"Message: DIE from Fire1", 0}},
     {{"Course/Fire1", "ObstacleFire", "_isDie", true},
      {"Course/Fire1", "ObstacleFire", "_hp", 0},
      {"Course/Fire1/Water0", "", "active", true},
      Active("Player/Car/Details/Wheel", true),
      Active("Player/Car/Details/Drill", true)}},
    {"course-pickup.txt",
     0,
     {{"Message: PICKUP from Pickup1", 1}},
     {{"Course/Pickup1", "", "active", false},
      // the wheel crate's wheel and the ramp
      {"Player/Canvas/Construct/Tray/Header", "TextLabel", "text", "2/5"},
      Active("Player/Canvas/Construct/Tray/Viewport/Content/Ramp", true)}},
    {"course-pickup-full.txt",
     0,
     {{"Message: PICKUP", 0}},
     {{"Course/Pickup1/ZoneFull", "", "active", true},
      {"Player/Canvas/Construct/Tray/Header", "TextLabel", "text", "5/5"},
      Active("PickupFullFx", false)}},
};

INSTANTIATE_TEST_SUITE_P(Course, CourseScenariosTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) {
                             // Drops the 7 characters of "course-" and the 4 of ".txt", 11 in all:
                             // "course-win.txt" has 14, which leaves the 3 of "win". File names in
                             // the table must keep that prefix and ending, and must differ,
                             // because GoogleTest rejects duplicate test names.
                             std::string name =
                                 info.param.file.substr(7, info.param.file.size() - 11);
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "level1-win" becomes "level1_win".
                             for (auto& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace

namespace {

// Overwrites play.txt on each call, so one directory serves several runs, each started with its
// progress reset. The script's name matters: the expected errors begin with it, followed by the
// line number.
TestSupport::AppResult RunScript(const TestSupport::TempDir& dir, const std::string& text) {
    dir.Write("play.txt", text);
    return TestSupport::RunApp({"--headless", "--reset-progress", "--data-dir",
                                (dir / "data").string(), "--script", (dir / "play.txt").string()});
}

}  // namespace

TEST(CourseCommandsTest, RefuseWhatTheyCannotDo) {
    TestSupport::TempDir dir("course-commands");
    auto r = RunScript(dir, "tray-add wheel\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("play.txt:1: tray-add: \"wheel\" is not a part id"), std::string::npos)
        << r.err;
    r = RunScript(dir, "messages extra\n");
    EXPECT_EQ(r.code, 2);
    r = RunScript(dir,
                  "wait 0.3\npublish START_GAME\nwait 0.6\ntray-add 201\ntray-add 201\ntray-add "
                  "201\ntray-add 201\ntray-add 201\n");
    EXPECT_EQ(r.code, 2);  // the starter wheel and four more fill the tray of five
    EXPECT_NE(r.err.find("play.txt:8: the tray is full"), std::string::npos) << r.err;
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += "next-level\n";
    r = RunScript(dir, thirty);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("play.txt:30: level 30 is the last one"), std::string::npos) << r.err;
}
