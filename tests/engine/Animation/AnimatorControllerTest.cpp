/*
 * Checks that a faulty controller is refused with an error that points at the exact field. The
 * same faults are seen at two levels: Read throws a ContentError, while loading through the assets
 * returns null, marks the runtime as failed and logs one line. Most faults are small JSON bodies
 * given straight to Read; the rest are files, because there the loader and the log matter too. The
 * last test follows clips kept in their own files, both when they are shared and when they are the
 * ones at fault.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/ContentError.h"
#include "engine/Core/Runtime.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using Engine::Animation::AnimatorController;

namespace {

class AnimatorControllerTest : public ::testing::Test {
protected:
    void SetUp() override { runtime = TestSupport::MakeEngineRuntime({}, SCRAPDASH_FIXTURES_DIR); }
    std::unique_ptr<Runtime> runtime;
};

}  // namespace

TEST_F(AnimatorControllerTest, MalformedFileFailsWithOneLineNamingFileAndField) {
    struct Case {
        const char* path;
        const char* file;
        const char* field;
    };
    const Case cases[] = {
        {"Animation/BadTransition", "Animation/BadTransition.json", "transitions[0].to"},
        {"Animation/BadCurve", "Animation/BadCurve.json", "states[0].clip.curves[0].y.keys"},
    };
    for (auto& c : cases) {
        // Each case needs its own runtime: a failure marks the runtime for good here, and the log
        // must hold this case's line alone.
        auto fresh = TestSupport::MakeEngineRuntime({}, SCRAPDASH_FIXTURES_DIR);
        EXPECT_EQ(fresh->Assets().Load<AnimatorController>(c.path), nullptr);
        EXPECT_TRUE(fresh->Failed());
        // Stops the test if the log is empty, because the next line reads its first entry.
        ASSERT_EQ(fresh->GetLog().Lines().size(), 1u) << c.path;
        const std::string line(fresh->GetLog().Lines()[0].text);
        EXPECT_NE(line.find(c.file), std::string::npos) << line;
        // Matching the closing quote as well means that a longer path beginning with the same text
        // does not pass.
        EXPECT_NE(line.find(std::string("field '") + c.field + "'"), std::string::npos) << line;
    }
}

TEST_F(AnimatorControllerTest, MalformedBodiesNameTheField) {
    // The JSON is a whole controller body with one thing wrong, and the field is the full path the
    // error must carry.
    struct Case {
        const char* json;
        const char* field;
    };
    // The path goes as deep as the fault can be placed. A misspelt key or a bad value names
    // itself, while something absent names what lacks it: a transition with neither exit time nor
    // conditions, or a condition that tests a bool against nothing. The name "*" stands for any
    // state in "from", so no state may take it. Clips given by path fail at the controller's
    // "clip" field, whether the asset is not there, is of another type or lies outside the content
    // folder.
    const Case cases[] = {
        {R"({"states":[]})", "states"},
        {R"({"states":[{"name":"A"},{"name":"A"}]})", "states[1].name"},
        {R"({"states":[{"name":"*"}]})", "states[0].name"},
        {R"({"states":[{"name":"A"}],"defaultState":"B"})", "defaultState"},
        {R"({"states":[{"name":"A"}],"transitions":[{"from":"B","to":"A","exitTime":1}]})",
         "transitions[0].from"},
        {R"({"states":[{"name":"A"}],"transitions":[{"from":"*","to":"A"}]})", "transitions[0]"},
        {R"({"states":[{"name":"A"}],"transitions":[{"from":"A","to":"A","exitTme":1}]})",
         "transitions[0].exitTme"},
        {R"({"states":[{"name":"A"}],"transitions":[{"from":"A","to":"A","conditions":[{"parameter":"Go"}]}]})",
         "transitions[0].conditions[0].parameter"},
        {R"({"parameters":[{"name":"Die","type":"bool"}],"states":[{"name":"A"}],
             "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"Die"}]}]})",
         "transitions[0].conditions[0]"},
        {R"({"parameters":[{"name":"N","type":"int"}],"states":[{"name":"A"}],
             "transitions":[{"from":"A","to":"A","conditions":[{"parameter":"N","greater":1.5}]}]})",
         "transitions[0].conditions[0].greater"},
        {R"({"parameters":[{"name":"Go","type":"trigger"},{"name":"Go","type":"bool"}],"states":[{"name":"A"}]})",
         "parameters[1].name"},
        {R"({"parameters":[{"name":"Go","type":"flag"}],"states":[{"name":"A"}]})",
         "parameters[0].type"},
        {R"({"states":[{"name":"A","clip":{"curves":[{"property":"colour","x":{"keys":[[0,1]]}}]}}]})",
         "states[0].clip.curves[0].property"},
        {R"({"states":[{"name":"A","clip":{"curves":[{"property":"scale","w":{"keys":[[0,1]]}}]}}]})",
         "states[0].clip.curves[0].w"},
        {R"({"states":[{"name":"A","clip":{"curves":[{"property":"scale","x":{"keys":[]}}]}}]})",
         "states[0].clip.curves[0].x"},
        // A key beyond the float range would be infinity.
        {R"({"states":[{"name":"A","clip":{"curves":[{"property":"scale","x":{"keys":[[0,1e39]]}}]}}]})",
         "states[0].clip.curves[0].x.keys[0]"},
        {R"({"states":[{"name":"A","clip":{"length":1,"events":[{"time":2,"name":"Hit"}]}}]})",
         "states[0].clip.events[0].time"},
        {R"({"states":[{"name":"A","clip":"Animation/NoSuchClip"}]})", "states[0].clip"},
        {R"({"states":[{"name":"A","clip":"Animation/ScreenNode"}]})", "states[0].clip"},
        {R"({"states":[{"name":"A","clip":"../outside"}]})", "states[0].clip"},
    };
    for (auto& c : cases) {
        // A new controller for each case, so states from a half-read body cannot affect the next
        // one.
        AnimatorController controller;
        try {
            // Calling Read directly lets the exception reach the test. The file name is only a
            // label for errors, and the runtime is needed to look up clips given by path.
            controller.Read(Json::parse(c.json), "Animation/Table.json", *runtime);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "Animation/Table.json") << c.json;
            EXPECT_EQ(e.field, c.field) << c.json << ": " << e.what();
        }
    }
}

TEST_F(AnimatorControllerTest, ClipFilesAreSharedAndTheirOwnErrorsNameTheirFile) {
    auto* screen = runtime->Assets().Load<AnimatorController>("Animation/Screen");
    ASSERT_NE(screen, nullptr);
    const auto& hidden = screen->States()[static_cast<size_t>(screen->StateIndex("Hidden"))];
    // Compares the objects themselves, not their contents: the state must point at the very clip
    // that the loader returns for that path.
    EXPECT_EQ(hidden.clip, runtime->Assets().Load<Animation::AnimationClip>("Animation/HideClip"));
    EXPECT_FLOAT_EQ(hidden.clip->Length(), 0.5f);

    // Declared before the runtime that reads from it, so the folder is removed only after that
    // runtime is gone.
    TestSupport::TempDir content;
    // The key is misspelt on purpose: the clip file is valid JSON and fails only on the unknown
    // field.
    content.Write("Clips/Bad.json", R"({"type":"AnimationClip","lenght":1})");
    content.Write("Machine.json",
                  R"({"type":"AnimatorController","states":[{"name":"A","clip":"Clips/Bad"}]})");
    auto other = TestSupport::MakeEngineRuntime({}, content.Path());
    EXPECT_EQ(other->Assets().Load<AnimatorController>("Machine"), nullptr);
    // Two assets fail, but only the inner fault is logged, and it names the clip's file rather
    // than the controller that asked for it.
    ASSERT_EQ(other->GetLog().Lines().size(), 1u);
    EXPECT_NE(other->GetLog().Lines()[0].text.find("Clips/Bad.json, field 'lenght'"),
              std::string::npos)
        << other->GetLog().Lines()[0].text;
}
