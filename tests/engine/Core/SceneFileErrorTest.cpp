/*
 * Loads one broken scene file after another over a good running scene and checks that each failure
 * gives a single error line naming the file and the faulty part, while the old scene runs on. The
 * fixture brings up the good scene and clears its hooks, each test triggers the load in its own
 * way, and a shared helper checks the result. Every table entry goes through both the immediate
 * and the requested load.
 */
#include "TestComponents.h"

using namespace Engine;
using namespace CoreTests;

namespace {

struct BadFile {
    const char* scene;      // under Core/Bad
    const char* namedFile;  // the file the error line must name
    // Pieces of text that must all appear in the error line, such as the field and the value at
    // fault.
    std::vector<std::string> mentions;
    // The test library finds this by argument lookup and prints the scene name in failure messages
    // in place of raw bytes.
    friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.scene; }
};

class SceneFileErrorTest : public CoreTest, public ::testing::WithParamInterface<BadFile> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Index 0 is the good scene and index 1 the broken one, which is why the tests load 1 and
        // expect 0 to stay active.
        runtime->Scenes().SetBuildList(
            {"Core/Scenes/Alpha", std::string("Core/Bad/") + GetParam().scene});
        ASSERT_TRUE(runtime->Scenes().LoadNow(0));
        runtime->Step(0.01f);
        // Drops the hooks of loading and of the first frame, so that later checks hear only what
        // the failed load causes.
        Take();
    }
    void ExpectOneClearLineAndTheSceneUntouched() {
        EXPECT_TRUE(runtime->Failed());
        ASSERT_EQ(ErrorLines(), 1);
        std::string line;
        // Exactly one error line exists by now, so the loop cannot overwrite an earlier match.
        for (auto& l : runtime->GetLog().Lines())
            if (l.level == Log::Level::Error) line = l.text;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_NE(line.find(GetParam().namedFile), std::string::npos) << line;
        for (const std::string& m : GetParam().mentions)
            EXPECT_NE(line.find(m), std::string::npos) << "'" << m << "' missing in: " << line;
        // Nothing of the old scene was torn down, nothing of the new one came alive.
        EXPECT_EQ(Take(), Hooks{});
        EXPECT_EQ(runtime->Scenes().ActiveBuildIndex(), 0);
        EXPECT_NE(runtime->Scenes().Find("Root/Child"), nullptr);
        // One more frame shows that the old components still run, in the same order, after the
        // runtime was marked as failed.
        runtime->Step(0.01f);
        EXPECT_EQ(Take(), (Hooks{"alpha:frame", "alphaChild:frame", "second:frame"}));
    }
};

TEST_P(SceneFileErrorTest, LoadNowFailsWithOneLine) {
    EXPECT_FALSE(runtime->Scenes().LoadNow(1));
    ExpectOneClearLineAndTheSceneUntouched();
}

TEST_P(SceneFileErrorTest, RequestedLoadFailsAtTheEndOfTheFrame) {
    runtime->Scenes().LoadScene(1);
    runtime->Step(0.01f);
    // The request waits until the old scene has had its frame. These hooks must be taken before
    // the helper runs, since it expects an empty list at first.
    EXPECT_EQ(Take(), (Hooks{"alpha:frame", "alphaChild:frame", "second:frame"}));
    ExpectOneClearLineAndTheSceneUntouched();
}

// The scene name also becomes the test name, so it must be unique and hold only letters, digits or
// underscores. The file named in the error can differ from the scene: SelfTemplate expects the
// template's path, and Missing expects a path without an extension.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneFileErrorTest,
    ::testing::Values(
        BadFile{"BadJson", "Core/Bad/BadJson.json", {"not valid JSON"}},
        BadFile{"UnknownType", "Core/Bad/UnknownType.json", {"components[0].type", "NoSuchThing"}},
        BadFile{"UnknownField", "Core/Bad/UnknownField.json", {"tagg", "HookRecorder"}},
        BadFile{"WrongFieldType", "Core/Bad/WrongFieldType.json", {"_value", "whole number"}},
        BadFile{"MissingNode", "Core/Bad/MissingNode.json", {"_target", "Nowhere"}},
        // A bad entry of a fixed-size array is named by its place.
        BadFile{"MissingNodeInPair", "Core/Bad/MissingNodeInPair.json", {"_pair[1]", "Nowhere"}},
        BadFile{
            "MissingAsset", "Core/Bad/MissingAsset.json", {"_template", "Core/Templates/Missing"}},
        BadFile{"NoSuchComponentOnNode", "Core/Bad/NoSuchComponentOnNode.json", {"_recorder"}},
        BadFile{"BadSlotRef", "Core/Bad/BadSlotRef.json", {"_target", "&x"}},
        BadFile{"BadIndexRef", "Core/Bad/BadIndexRef.json", {"_target", "%/q"}},
        BadFile{"InstanceChildrenNotArray", "Core/Bad/InstanceChildrenNotArray.json", {"children"}},
        BadFile{"OverrideNodeNotText", "Core/Bad/OverrideNodeNotText.json", {"overrides[0].node"}},
        BadFile{
            "OverridesWithoutTemplate", "Core/Bad/OverridesWithoutTemplate.json", {"overrides"}},
        BadFile{"BadLayer", "Core/Bad/BadLayer.json", {"layer"}},
        BadFile{"UnknownNodeKey", "Core/Bad/UnknownNodeKey.json", {"positon"}},
        // A template that holds an instance of itself is reported in its own file.
        BadFile{"SelfTemplate", "Core/Templates/Loop.json", {"template", "Core/Templates/Loop"}},
        BadFile{"Missing", "Core/Bad/Missing", {"no scene file"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
