/*
 * Checks the text made from a frame time, then that an active component gets that text into the
 * GUI pass as a single quad. The drawing test steps the runtime before it collects quads, because
 * the rate shown comes from that step's length.
 */
#include <gtest/gtest.h>

#include "ShowFPS.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/GuiPass.h"
#include "support/TestRuntime.h"

namespace {

struct RateCase {
    float frameSeconds;
    std::string label;
};

class ShowFPSLabel : public ::testing::TestWithParam<RateCase> {};

TEST_P(ShowFPSLabel, TruncatesTheRateTowardsZero) {
    EXPECT_EQ(ShowFPS::LabelFor(GetParam().frameSeconds), GetParam().label);
}

// 0.018 s is a rate of 55.56 and gives 55. As a float, 1/60 lies slightly above the true value, so
// its rate falls just short of 60 and gives 59. A zero frame time gives 0 instead of a division by
// zero.
INSTANTIATE_TEST_SUITE_P(Rates, ShowFPSLabel,
                         ::testing::Values(RateCase{1.0f / 64.0f, "FPS: 64"},
                                           RateCase{0.018f, "FPS: 55"},
                                           RateCase{1.0f / 60.0f, "FPS: 59"},
                                           RateCase{1.0f / 32.0f, "FPS: 32"},
                                           RateCase{0.0f, "FPS: 0"}));

TEST(ShowFPS, DrawsItsLabelInTheGuiPass) {
    auto runtime = TestSupport::MakeRuntime();
    Engine::Node* n = runtime->CreateNode("Diagnostics");
    auto* show = n->AddComponent<ShowFPS>();
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(show->style.fontSize, 50);
    EXPECT_TRUE(show->style.bold);

    Engine::Render::DrawList2D list;
    auto* pass = runtime->GetSystem<Engine::UI::GuiPass>();
    pass->CollectQuads(list);
    // The rate is a static member, readable without the component. It is kept untruncated; only
    // the label drops the fraction.
    EXPECT_EQ(ShowFPS::fps, 59.999996f);
    EXPECT_EQ(pass->LastLabels(), std::vector<std::string>{"FPS: 59"});
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.quads[0].corners[0], glm::vec2(0, 0));  // top left of the screen
    EXPECT_GE(list.quads[0].corners[2].y, 50);

    n->SetActive(false);
    list.Clear();
    pass->CollectQuads(list);
    EXPECT_TRUE(pass->LastLabels().empty());
}

}  // namespace
