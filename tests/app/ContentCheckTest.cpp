#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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
    const char* mentions;
};

class ContentCheckTest : public ::testing::TestWithParam<Broken> {};

TEST_P(ContentCheckTest, FailsAtBootWithOneLine) {
    TestSupport::TempDir content("scrapdash-content-check");
    fs::copy(SCRAPDASH_CONTENT_DIR, content.Path(), fs::copy_options::recursive);
    if (GetParam().replacement)
        content.Write(GetParam().file, GetParam().replacement);
    else
        fs::remove(content / GetParam().file);
    TestSupport::TempDir data("scrapdash-content-data");
    const auto r =
        TestSupport::RunApp({"--headless", "--frames", "30", "--content", content.Path().string(),
                             "--data-dir", data.Path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ContentCheckTest,
    ::testing::Values(Broken{"NoDatabase", "Data/Database.json", nullptr, "Data/Database"},
                      Broken{"CatalogueEntry", "Details/006_Simple.json",
                             R"({"type":"DetailData","_id":201,"_speed":"fast"})",
                             "Details/006_Simple.json, field '_speed'"},
                      Broken{"PartTemplate", "Templates/Details/Drill.json",
                             R"({"type":"NodeTemplate","node":{"name":"Drill","colour":1}})",
                             "Templates/Details/Drill.json, field 'node.colour'"},
                      Broken{"IconTemplate", "Templates/DetailIcon.json", "{\"type\":\"NodeTemplate\",\"node\":[[[",
               "Templates/DetailIcon.json"},
        Broken{"LaterLevel", "Generated/Scenes/Level3.json",
                             R"({"type":"Scene","nodes":[{"name":"x",)", "Generated/Scenes/Level3.json"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
