/*
 * Checks what selling a part through the shop does to the money, the tray, the grid, the car's
 * speed and the sold icon, and how the sell area changes its look. The fixture steps one frame so
 * that the shop has started, and the sale tests then call Build to lay out two wheels on the grid
 * and one in the tray. Tests drive the shop directly through Sell, Entered, Exited and
 * OnAnimationEvent, and read results back through the shared rig and level data. Time moves
 * forward through Frame, in steps of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/UI/RectTransform.h"
#include "support/PartsRig.h"
#include "support/TestRuntime.h"

using New::Detail::Detail;

namespace {

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeRuntime();
        rig = TestSupport::TrayRig(*runtime, 3, 5);
        ASSERT_NE(rig->shop, nullptr);
        data = Core::Managament::DataController(*runtime).GetData();
        rig->tray->Init(5);
        // The price of 40 and the speed of 3 are the numbers that the expectations below are built
        // on.
        wheel = TestSupport::AddDetailData(
            *runtime, "Details/Wheel",
            {{"_id", 201}, {"_price", 40}, {"_speed", 3.0}, {"_points", {{"up", true}}}});
        Frame();  // the shop's start step
    }
    void Frame() { runtime->Step(1.0f / 60.0f); }
    int Money() { return data->LevelManager().Money.Value(); }
    Engine::UI::Image& Picture() {
        return *rig->car->Find("Canvas/Sell")->GetComponent<Engine::UI::Image>();
    }
    glm::vec2 PictureSize() { return Engine::UI::RectTransform::Of(Picture().GetNode())->Size(); }
    Engine::Animation::AnimationStateMachine& Animator() {
        return *rig->car->Find("Canvas/Sell")
                    ->GetComponent<Engine::Animation::AnimationStateMachine>();
    }
    // Two wheels on the grid, one standing on the other; one wheel in the tray.
    void Build() {
        low = rig->MakePart(wheel, "Low");
        high = rig->MakePart(wheel, "High");
        inTray = rig->MakePart(wheel, "InTray");
        rig->grid->Add(2, 2, low, 0, true);
        rig->grid->Add(1, 2, high, 0, false);
        ASSERT_TRUE(rig->tray->Add(inTray));
        // Two wheels on the grid give 2 x 3 = 6; the wheel in the tray adds nothing.
        ASSERT_FLOAT_EQ(rig->move->Speed(), 6.0f);
    }

    // The rig is built on the runtime, so it is declared after it and destroyed before it.
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<TestSupport::PartsRig> rig;
    Core::Managament::Data* data = nullptr;
    Details::DetailData* wheel = nullptr;
    Detail* low = nullptr;
    Detail* high = nullptr;
    Detail* inTray = nullptr;
};

}  // namespace

struct SellCase {
    const char* name;
    bool fromTray;
    int trayCount;  // after the sale
    float speed;    // after the sale
};

class ShopSell : public ShopTest, public ::testing::WithParamInterface<SellCase> {};

TEST_P(ShopSell, PaysTheCataloguePriceAndTakesThePartOut) {
    const SellCase& c = GetParam();
    Build();
    data->LevelManager().Money = 100;
    Detail* sold = c.fromTray ? inTray : high;
    rig->shop->Sell(sold);
    // The 100 already held plus the price of 40; the sale adds to the balance and does not replace
    // it.
    EXPECT_EQ(Money(), 140);
    EXPECT_FALSE(rig->tray->Contains(sold));
    EXPECT_EQ(static_cast<int>(rig->tray->items.size()), c.trayCount);
    EXPECT_EQ(rig->tray->CurrentItems.Value(), c.trayCount);
    // A sale from the tray must leave the upper wheel in its cell, while a sale from the grid must
    // empty that cell.
    EXPECT_EQ(rig->grid->items[1][2]->detail.Get(), c.fromTray ? high : nullptr);
    EXPECT_FLOAT_EQ(rig->move->Speed(), c.speed);
    EXPECT_TRUE(Animator().Enabled()) << "the sale animation plays";

    // The icon shrinks away over its half second, then is hidden at full scale.
    EXPECT_TRUE(sold->Detail2D->View()->Enabled());
    // 40 frames are about 0.67 seconds, enough to pass the end of the half-second shrink.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(sold->Detail2D->View()->Enabled());
    EXPECT_FLOAT_EQ(sold->Detail2D->GetNode().LocalScale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopSell,
                         ::testing::Values(SellCase{"FromTray", true, 0, 6.0f},
                                           SellCase{"FromGrid", false, 1, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sold part is in neither the tray nor the grid; selling it again must not pay twice.
TEST_F(ShopTest, APartSoldAlreadyIsNotPaidAgain) {
    Build();
    rig->shop->Sell(inTray);
    rig->shop->Sell(inTray);
    // The balance starts at 0 here, so 40 means one payment for the two calls.
    EXPECT_EQ(Money(), 40);
    rig->shop->Sell(nullptr);
    EXPECT_EQ(Money(), 40);
}

TEST_F(ShopTest, LightsWhileAPartIsHeldOverIt) {
    EXPECT_FALSE(rig->shop->IsActive());
    rig->shop->Entered();
    EXPECT_TRUE(rig->shop->IsActive());
    EXPECT_EQ(Picture().Sprite(), TestSupport::TraySprite(*runtime, "Sell1"));
    EXPECT_EQ(PictureSize(), glm::vec2(220, 220));

    // Repeated steps over the area change the picture only once.
    Picture().SetSprite(nullptr);
    rig->shop->Entered();
    EXPECT_EQ(Picture().Sprite(), nullptr);

    rig->shop->Exited();
    EXPECT_FALSE(rig->shop->IsActive());
    EXPECT_EQ(Picture().Sprite(), TestSupport::TraySprite(*runtime, "Sell0"));
    EXPECT_EQ(PictureSize(), glm::vec2(200, 200));
    Picture().SetSprite(nullptr);
    rig->shop->Exited();
    EXPECT_EQ(Picture().Sprite(), nullptr) << "idle already";
}

TEST_F(ShopTest, TheSaleAnimationSwitchesItselfOffWithItsEndEvent) {
    Build();
    rig->shop->Sell(inTray);
    ASSERT_TRUE(Animator().Enabled());
    rig->shop->OnAnimationEvent("DisableAnimation");
    EXPECT_FALSE(Animator().Enabled());
}
