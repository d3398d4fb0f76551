/*
 * Damages a temporary copy of the game's content and checks that a run on it ends with code 1 and
 * names the broken file. ContentCheckTest breaks or removes one file and expects the failure at
 * start. The broken-level tests replace the scene of level 3 and reach it through saved settings
 * that already stand at that level. With a script the run goes on long enough to dump the error
 * panel; without one it has to end by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped content with one file broken or gone: the game fails at start with
// exit code 1 and one line naming the file, before any part is made or level played.
struct Broken {
    const char* name;
    const char* file;         // under the content folder
    const char* replacement;  // nullptr: the file is removed
    // Searched for in the error output, so it can be just the part that identifies the file and
    // field.
    const char* mentions;
};

class ContentCheckTest : public ::testing::TestWithParam<Broken> {};

TEST_P(ContentCheckTest, FailsAtBootWithOneLine) {
    TestSupport::TempDir content("scrapdash-content-check");
    // Without the recursive option only the files at the top of the folder would be copied, not
    // Data, Templates or the other subfolders.
    fs::copy(SCRAPDASH_CONTENT_DIR, content.Path(), fs::copy_options::recursive);
    if (GetParam().replacement)
        content.Write(GetParam().file, GetParam().replacement);
    else
        fs::remove(content / GetParam().file);
    TestSupport::TempDir data("scrapdash-content-data");
    // The frame limit ends the run even if the damage goes unnoticed, so a missed check shows up
    // as a wrong exit code and not as a hang.
    const auto r =
        TestSupport::RunApp({"--headless", "--frames", "30", "--content", content.Path().string(),
                             "--data-dir", data.Path().string()});
    EXPECT_EQ(r.code, 1);
    // Counting newlines also fails on an empty error output, where the count is 0.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
}

// The cases cover a missing file, a value of the wrong type, a field called "colour", JSON cut
// short, and a missing scene. The last one is for level 3 while the data folder is empty, so the
// failure must come without that level being reached. The names become test names and have to be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, ContentCheckTest,
    ::testing::Values(Broken{"NoDatabase", "Data/Database.json", nullptr, "Data/Database"},
                      Broken{"CatalogueEntry", "Details/006_Simple.json",
                             R"({"type":"DetailData","_id":201,"_speed":"fast"})",
                             "Details/006_Simple.json, field '_speed'"},
                      Broken{"PartTemplate", "Templates/Details/Drill.json",
                             R"({"type":"NodeTemplate","node":{"name":"Drill","colour":1}})",
                             "Templates/Details/Drill.json, field 'node.colour'"},
                      Broken{"IconTemplate", "Templates/DetailIcon.json",
                             "{\"type\":\"NodeTemplate\",\"node\":[[[",
                             "Templates/DetailIcon.json"},
                      Broken{"LaterLevelGone", "Generated/Scenes/Level3.json", nullptr,
                             "Generated/Scenes/Level3: no scene file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A level's scene is built when it loads: a broken one says so on screen, naming the file
// and the field, over the scene before it; the run's exit code says it failed, and the saved
// progress is left as it was.
struct BrokenLevel {
    const char* name;
    // The full text written over Level3.json, not a change to it.
    const char* scene;
    const char* mentions;
};

class BrokenLevelTest : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BrokenLevelTest, SaysSoOnScreenWhenItLoads) {
    TestSupport::TempDir content("scrapdash-broken-level");
    fs::copy(SCRAPDASH_CONTENT_DIR, content.Path(), fs::copy_options::recursive);
    content.Write("Generated/Scenes/Level3.json", GetParam().scene);
    TestSupport::TempDir data("scrapdash-broken-level-data");
    // Level 3 makes the broken scene the one this run loads. Money 40 is there to be compared
    // afterwards, as a reset save would not hold it.
    const std::string saved =
        R"({"ints":{"Level":3,"Money":40,"Tutor":1},"floats":{},"strings":{}})";
    data.Write("settings.json", saved);
    // The wait leaves time for the load to fail before the panel and its label are dumped.
    data.Write("look.txt", "wait 0.5\ndump LoadError/Panel\ndump LoadError/Panel/Label\n");
    const auto r =
        TestSupport::RunApp({"--headless", "--content", content.Path().string(), "--data-dir",
                             data.Path().string(), "--script", (data / "look.txt").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    // Both start false, so a dump that never appears fails the test just as a hidden panel does.
    bool shown = false, named = false;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        // value() falls back to an empty path, so JSON lines without one are passed over.
        if (j.value("path", "") == "LoadError/Panel") shown = j["activeInHierarchy"].get<bool>();
        // The whole dumped line is searched, whichever field holds the text. dump() escapes double
        // quotes and backslashes, so a mention with either would not be found here.
        if (j.value("path", "") == "LoadError/Panel/Label")
            named = j.dump().find(GetParam().mentions) != std::string::npos;
    }
    EXPECT_TRUE(shown) << r.out;
    EXPECT_TRUE(named) << r.out;
    // The numbers are compared, not the file's text, so the settings may be written again in
    // another layout.
    EXPECT_EQ(nlohmann::json::parse(data.Read("settings.json"))["ints"]["Level"], 3);
    EXPECT_EQ(nlohmann::json::parse(data.Read("settings.json"))["ints"]["Money"], 40);
}

// Headless with no script, no one would ever see the screen: the run ends on the failure.
TEST(BrokenLevel, AHeadlessRunWithNoScriptEndsOnIt) {
    TestSupport::TempDir content("scrapdash-broken-level-alone");
    fs::copy(SCRAPDASH_CONTENT_DIR, content.Path(), fs::copy_options::recursive);
    content.Write("Generated/Scenes/Level3.json", R"({"type":"Scene","nodes":[{"name":"x",)");
    TestSupport::TempDir data("scrapdash-broken-level-alone-data");
    data.Write("settings.json", R"({"ints":{"Level":3},"floats":{},"strings":{}})");
    // No frame limit and no script are given, so nothing on the command line would end this run.
    const auto r = TestSupport::RunApp(
        {"--headless", "--content", content.Path().string(), "--data-dir", data.Path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Generated/Scenes/Level3.json"), std::string::npos) << r.err;
}

// The adjacent raw strings of BadField join into one JSON text. Its mention stops after
// "nodes[GameManager]" with the quote left open, because the path goes on to the field inside the
// component.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenLevelTest,
    ::testing::Values(BrokenLevel{"Cut", R"({"type":"Scene","nodes":[{"name":"x",)",
                                  "Generated/Scenes/Level3.json"},
                      BrokenLevel{"BadField",
                                  R"({"type":"Scene","nodes":[{"name":"GameManager","components":)"
                                  R"([{"type":"GameManager","_fps":"fast"}]}]})",
                                  "Generated/Scenes/Level3.json, field 'nodes[GameManager]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
