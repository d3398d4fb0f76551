/*
 * Plays one construction script through the app and checks the state it prints at nine points.
 * Dumps turns the JSON lines of standard output into records in the order they were printed, so
 * d[0] to d[8] follow the dumps of the script, and adding one there shifts the later indexes here.
 * Plain log messages are looked for in the raw output instead.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Core/FieldsJson.h"
#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace {

// The defaults stand for "no such component": a dump without CarMove keeps speed -1, which none of
// the expected speeds equals.
struct Dump {
    std::string path;
    glm::vec3 position{0.0f};
    float speed = -1.0f;
    bool canMove = false;
    std::string text;
};

std::vector<Dump> Dumps(const std::string& out) {
    std::vector<Dump> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        // With exceptions off, a log line that merely starts with a brace comes back as discarded
        // and is skipped.
        auto j = Engine::Json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        Dump d;
        d.path = j["path"].get<std::string>();
        d.position = {j["position"][0].get<float>(), j["position"][1].get<float>(),
                      j["position"][2].get<float>()};
        for (auto& c : j["components"]) {
            if (c["type"] == "CarMove") {
                d.speed = c["_speed"].get<float>();
                d.canMove = c["canMove"].get<bool>();
            }
            if (c["type"] == "TextLabel") d.text = c["text"].get<std::string>();
        }
        dumps.push_back(d);
    }
    return dumps;
}

// tests/scenarios/construct.txt, headless: a new game built by hand, as a player would.
TEST(ConstructScenarioTest, ANewGameIsBuiltSoldUpgradedAndDriven) {
    TestSupport::TempDir data;
    const auto r = TestSupport::RunApp(
        {"--headless", "--reset-progress", "--log", "--data-dir", data.Path().string(), "--script",
         std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/construct.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto d = Dumps(r.out);
    // Must be an ASSERT: the indexes below would run past the end of a shorter list.
    ASSERT_EQ(d.size(), 9u) << r.out;
    // The speeds add up part by part: 4 for the body, then 4 + 2 = 6 with the wheel on, then 4
    // again.
    const float wheel = 2.0f, price = 10.0f;
    EXPECT_EQ(d[0].path, "Player/Car");
    EXPECT_FLOAT_EQ(d[0].speed, 4.0f);          // the body, counted in both its cells
    EXPECT_EQ(d[1].text, "1/5");                // the starter part in the tray
    EXPECT_FLOAT_EQ(d[2].speed, 4.0f + wheel);  // the wheel under the body
    EXPECT_FLOAT_EQ(d[3].speed, 4.0f);          // back in the tray
    EXPECT_EQ(d[4].text, "0");
    EXPECT_EQ(d[5].text, std::to_string(static_cast<int>(price)));  // sold
    EXPECT_NE(r.out.find("Need more coins"), std::string::npos);
    EXPECT_NE(r.out.find("Upgrade is sucessfull"), std::string::npos);
    // find gives the first place of each text, so the refusal has to come before the first
    // success.
    EXPECT_LT(r.out.find("Need more coins"), r.out.find("Upgrade is sucessfull"));
    EXPECT_EQ(d[6].text, "0/8");  // the new capacity
    EXPECT_EQ(d[7].text, "10");   // 10 + 150 given - 150 paid
    EXPECT_TRUE(d[8].canMove);    // Done: the car drives
    // The car must have moved more than 3 units along z between the first dump and the last.
    EXPECT_GT(d[8].position.z, d[0].position.z + 3.0f);
}

}  // namespace
