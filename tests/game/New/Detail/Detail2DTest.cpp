/*
 * Checks the screen icon of a part: how it shrinks away and comes back, takes a sprite's size, and
 * follows its colour, marker, parent and angle. Before each test the fixture builds a new runtime,
 * a 1 x 1 rig and one part, and reaches the icon through that part. Time passes through explicit
 * Step calls, so a test can read the scale at a chosen moment of the animation.
 */
#include <gtest/gtest.h>

#include "engine/Core/FieldsJson.h"
#include "engine/UI/RectTransform.h"
#include "support/PartsRig.h"
#include "support/TestRuntime.h"

using New::Detail::Detail;

namespace {

class Detail2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeRuntime();
        rig = std::make_unique<TestSupport::PartsRig>(*runtime, 1, 1);
        part = rig->MakePart(TestSupport::AddDetailData(*runtime, "Details/Part", {}));
        icon = part->Detail2D.Get();
    }
    Engine::Node& Node() { return icon->GetNode(); }
    float Scale() { return Node().LocalScale().x; }
    // Sets the hide animation's length on the icon, as its template would.
    void SetScaleTime(float seconds) {
        Engine::Json j = {{"_scaleTime", seconds}};
        Engine::Fields f(Engine::Fields::Mode::Read, j);
        icon->Describe(f);
    }

    // Members are destroyed in reverse order, so the rig goes before the runtime it was built on.
    // The two raw pointers below own nothing.
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<TestSupport::PartsRig> rig;
    Detail* part = nullptr;
    New::Detail::Detail2D* icon = nullptr;
};

}  // namespace

TEST_F(Detail2DTest, HideAnimationShrinksAlongTheCurveThenHides) {
    icon->HideWithAnimation();  // 0.5 s, scale 1 -> 0
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // 0.125 s of 0.5 s is a quarter of the way, so the scale is 1 - 0.25 = 0.75; another 0.25 s
    // makes three quarters and leaves 0.25.
    runtime->Step(0.125f);
    EXPECT_NEAR(Scale(), 0.75f, 1e-4f);
    runtime->Step(0.25f);
    EXPECT_NEAR(Scale(), 0.25f, 1e-4f);
    EXPECT_TRUE(icon->View()->Enabled());
    runtime->Step(0.125f);
    EXPECT_FALSE(icon->View()->Enabled());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(Node().ActiveSelf());  // only the image is switched

    icon->Show();
    EXPECT_TRUE(icon->View()->Enabled());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(Detail2DTest, ShowInTheMiddleOfTheAnimationRestoresTheScale) {
    icon->HideWithAnimation();
    runtime->Step(0.25f);
    // Proves the shrinking had begun; otherwise the check after Show would pass without testing
    // anything.
    ASSERT_LT(Scale(), 1.0f);
    icon->Show();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(Detail2DTest, NoAnimationTimeHidesAtOnceAtFullSize) {
    // Show comes first because the previous round left the image off. No Step follows the hide, so
    // the change must happen within the call.
    for (float seconds : {0.0f, -1.0f}) {
        icon->Show();
        SetScaleTime(seconds);
        icon->HideWithAnimation();
        EXPECT_FALSE(icon->View()->Enabled()) << seconds;
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << seconds;
    }
}

TEST_F(Detail2DTest, AnimationOfAnIconThatIsGoneEndsQuietly) {
    icon->HideWithAnimation();
    runtime->Step(0.1f);
    runtime->Destroy(&Node());
    // 0.1 s had run before the node went, and these steps pass the full 0.5 s, so a routine still
    // waiting would have had time to touch the icon.
    runtime->Step(0.1f);
    runtime->Step(0.5f);
    EXPECT_EQ(runtime->Routines().Count(), 0u);
}

TEST_F(Detail2DTest, SetSpriteResizesOnlyForANewSprite) {
    auto* wide = TestSupport::AddSprite(*runtime, "Sprites/Wide", 128, 64);
    auto* tall = TestSupport::AddSprite(*runtime, "Sprites/Tall", 40, 90);
    auto* rect = Engine::UI::RectTransform::Of(Node());
    icon->SetSprite(wide);
    EXPECT_EQ(rect->Size(), glm::vec2(128, 64));
    // A size no sprite here has: it survives setting the same sprite again, and gives way to 40 x
    // 90 when the sprite changes.
    rect->SetSizeDelta({50, 50});
    icon->SetSprite(wide);
    EXPECT_EQ(rect->Size(), glm::vec2(50, 50));
    icon->SetSprite(tall);
    EXPECT_EQ(icon->View()->Sprite(), tall);
    EXPECT_EQ(rect->Size(), glm::vec2(40, 90));
}

TEST_F(Detail2DTest, MarkerColourParentAndPose) {
    icon->ShowInfo();
    EXPECT_TRUE(icon->Info()->Enabled());
    icon->HideInfo();
    EXPECT_FALSE(icon->Info()->Enabled());

    icon->ChangeColor({1, 0, 0, 1});
    EXPECT_EQ(icon->View()->Color(), glm::vec4(1, 0, 0, 1));

    Engine::Node* panel = rig->canvas->Find("Panel");
    // Placed before the change of parent, so the checks show that the world position survives it.
    icon->SetPosition({100, 200, 0});
    icon->SetParent(panel);
    EXPECT_EQ(Node().Parent(), panel);
    EXPECT_NEAR(Node().Position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(Node().Position().y, 200.0f, 1e-3f);

    icon->SetRotation(-90.0f);
    EXPECT_NEAR(icon->Rotation(), 270.0f, 1e-3f);
    // Drawn the other way about z, as the model turns on screen.
    EXPECT_NEAR(Node().EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(Node().EulerAngles().x, 0.0f, 1e-3f);
}
