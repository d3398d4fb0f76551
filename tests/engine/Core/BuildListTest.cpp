/*
 * Covers reading the list of scenes from Scenes/BuildList.json. A file that is there when the
 * runtime is made fills the list by itself, and no file means an empty list without an error. A
 * bad file read later by BuildList::Load fails the run with one line and leaves the former list
 * whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/BuildList.h"
#include "engine/Core/Runtime.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;

namespace {

TEST(BuildListTest, LoadsTheContentsListInOrder) {
    TestSupport::TempDir content;
    content.Write("Scenes/BuildList.json", R"({"scenes":["Scenes/Boot","Scenes/Level1"]})");
    auto runtime = TestSupport::MakeEngineRuntime({}, content.Path());
    EXPECT_EQ(runtime->Scenes().BuildList(),
              (std::vector<std::string>{"Scenes/Boot", "Scenes/Level1"}));
    EXPECT_FALSE(runtime->Failed());
}

TEST(BuildListTest, NoFileIsAnEmptyList) {
    TestSupport::TempDir content;
    auto runtime = TestSupport::MakeEngineRuntime({}, content.Path());
    EXPECT_TRUE(BuildList::Read(runtime->Assets()).empty());
    EXPECT_EQ(runtime->Scenes().SceneCount(), 0);
    EXPECT_FALSE(runtime->Failed());
}

// Repeats one path count times, with a comma before each entry but the first: a count of 2 gives
// {"scenes":["Scenes/S","Scenes/S"]}.
std::string ManyScenes(size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += std::string(i ? "," : "") + "\"Scenes/S\"";
    return R"({"scenes":[)" + list + "]}";
}

struct BadList {
    const char* name;
    std::string text;
};

class BadBuildList : public testing::TestWithParam<BadList> {};

TEST_P(BadBuildList, FailsWithOneLineAndKeepsTheList) {
    TestSupport::TempDir content;
    // The runtime is made while the folder is still empty, so the file is first read by the
    // explicit Load below, after a list to keep has been set.
    auto runtime = TestSupport::MakeEngineRuntime({}, content.Path());
    runtime->Scenes().SetBuildList({"Scenes/Kept"});
    content.Write("Scenes/BuildList.json", GetParam().text);
    BuildList::Load(*runtime);
    EXPECT_TRUE(runtime->Failed());
    EXPECT_EQ(runtime->GetLog().Count("Scenes/BuildList.json"), 1);
    // In the NotAPath case the first entry is good and the second is the number 3; neither may
    // reach the list, so a file is taken whole or not at all.
    EXPECT_EQ(runtime->Scenes().BuildList(), std::vector<std::string>{"Scenes/Kept"});
}

INSTANTIATE_TEST_SUITE_P(Files, BadBuildList,
                         testing::Values(BadList{"NotJson", "{\"scenes\":["},
                                         BadList{"NotAnObject", "[\"Scenes/Boot\"]"},
                                         BadList{"NoScenes", "{}"},
                                         BadList{"ScenesNotAnArray", R"({"scenes":"Scenes/Boot"})"},
                                         BadList{"NotAPath", R"({"scenes":["Scenes/Boot",3]})"},
                                         BadList{"TooMany", ManyScenes(BuildList::kMaxScenes + 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
