/*
 * Feeds hostile or oversized JSON to the engine and checks that it ends in one clear error line.
 * Each case writes its text to a temporary content folder, builds a runtime over that folder,
 * loads the scene and then reads the log and the exit code back. The nesting cases are built by
 * string helpers, because 15000 levels cannot be written by hand. The last test loads one broken
 * template several times and expects its error once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneManager.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;

namespace {

// Opens depth nodes, puts a leaf in the innermost and closes them all. Depth 1 gives
// {"name":"n","children":[{"name":"leaf"}]}, and depth 0 gives the leaf alone.
std::string DeepChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name":"n","children":[)";
    text += R"({"name":"leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// The nodes text is pasted in unchecked, so a case can pass malformed JSON through it.
std::string Scene(const std::string& nodes) {
    return R"({"type":"Scene","nodes":[)" + nodes + "]}";
}

// Content that once crashed or half-loaded: each fails with one error line naming the file.
struct BadContent {
    const char* name;
    std::string scene;     // Scenes/Bad.json
    std::string tmpl;      // Templates/Bad.json, when not empty
    const char* file;      // the file the line names
    const char* mentions;  // and what it says
};

class BoundedContentTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(BoundedContentTest, FailsWithOneLineInsteadOfCrashing) {
    // Declared before the runtime, so the folder object is destroyed after the runtime that reads
    // from it.
    TestSupport::TempDir content("scrapdash-bounded");
    content.Write("Scenes/Bad.json", GetParam().scene);
    if (!GetParam().tmpl.empty()) content.Write("Templates/Bad.json", GetParam().tmpl);
    auto runtime = TestSupport::MakeEngineRuntime({}, content.Path());
    // The bad scene is the whole list, which makes it index 0 for LoadNow.
    runtime->Scenes().SetBuildList({"Scenes/Bad"});
    EXPECT_FALSE(runtime->Scenes().LoadNow(0));
    EXPECT_EQ(runtime->ExitCode(), 1);
    std::vector<std::string> errors;
    for (auto& line : runtime->GetLog().Lines())
        if (line.level == Log::Level::Error) errors.emplace_back(line.text);
    // An assertion rather than an expectation, because the lines below read errors[0] and an empty
    // list must stop the test here.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().file), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().mentions), std::string::npos) << errors[0];
}

// The numbers sit just past a type's reach: 12345678901 is above the largest 32-bit int,
// 2147483647, and 1e39 is above the largest float, about 3.4e38, though it fits a double. The NUL
// case gives the length 9 (one NUL and eight letters), since without it the string would end at
// the NUL and add nothing. The brackets of DeepFieldValue are never all closed, so the depth must
// be noticed before the end of the text is.
INSTANTIATE_TEST_SUITE_P(
    Files, BoundedContentTest,
    ::testing::Values(
        BadContent{"ChildrenFifteenThousandDeep", Scene(DeepChildren(15000)), "", "Scenes/Bad.json",
                   "nests deeper than 64"},
        BadContent{"DeepFieldValue",
                   Scene(R"({"name":"n","position":)" + std::string(15000, '[') + "]}"), "",
                   "Scenes/Bad.json", "nests deeper"},
        BadContent{"DeepTemplate", Scene(R"({"name":"i","template":"Templates/Bad"})"),
                   R"({"type":"NodeTemplate","node":)" + DeepChildren(15000) + "}",
                   "Templates/Bad.json", "nests deeper"},
        BadContent{"NulAndGarbageAfterTheDocument",
                   Scene(R"({"name":"n"})") + std::string("\0trailing", 9), "", "Scenes/Bad.json",
                   "NUL"},
        BadContent{"LayerBeyondInt", Scene(R"({"name":"n","layer":12345678901})"), "",
                   "Scenes/Bad.json", "out of range"},
        BadContent{"PositionBeyondFloat", Scene(R"({"name":"n","position":[1e39,0,0]})"), "",
                   "Scenes/Bad.json", "position"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A part made again and again from a broken template says what is wrong once.
TEST(BoundedContent, TheSameErrorIsNeverPrintedTwice) {
    TestSupport::TempDir content("scrapdash-once");
    content.Write("Templates/Broken.json",
                  R"({"type":"NodeTemplate","node":{"name":"b","colour":1}})");
    auto runtime = TestSupport::MakeEngineRuntime({}, content.Path());
    // Each load gives null again, yet the file is named in the log once, so repeating a failed
    // load does not flood it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(runtime->Assets().Load<NodeTemplate>("Templates/Broken"), nullptr);
    EXPECT_EQ(runtime->GetLog().Count("Templates/Broken.json"), 1);
    EXPECT_EQ(runtime->ExitCode(), 1);
}

}  // namespace
