/*
 * Loads the tray and sell area templates and checks that their nodes, components, sprites and
 * sizes fit what the inventory code expects. Each test starts with a fresh runtime in which both
 * templates are cloned under one canvas, with no level or car around them. The tray test follows
 * the upgrade button from too little money to enough, then measures the laid-out strip. The sell
 * test lights and unlights the area, then lets its animation run to the end.
 */
#include <gtest/gtest.h>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/Shop.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/HorizontalLayout.h"
#include "engine/UI/Layout.h"
#include "engine/UI/RectTransform.h"
#include "support/TestRuntime.h"

namespace {

// The shipped tray and sell area on a canvas of their own.
class TrayTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeRuntime();
        // The canvas has to exist first, because Clone makes it the parent of both templates.
        canvas = runtime->CreateNode("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        tray = Clone("Templates/Tray");
        sell = Clone("Templates/Sell");
        data = Core::Managament::DataController(*runtime).GetData();
        ASSERT_NE(data, nullptr);
    }
    Engine::Node* Clone(const std::string& path) {
        auto* tmpl = runtime->Assets().Load<Engine::NodeTemplate>(path);
        // A failed load is reported with its path and gives null, so the tests assert on the clone
        // before they use it.
        EXPECT_NE(tmpl, nullptr) << path;
        return tmpl ? runtime->Instantiate(*tmpl, canvas) : nullptr;
    }
    Engine::Node& At(const std::string& path) {
        Engine::Node* n = tray->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    std::string SpriteOf(const std::string& path) {
        auto* sprite = At(path).GetComponent<Engine::UI::Image>()->Sprite();
        return sprite ? sprite->Path() : "";
    }

    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Node* canvas = nullptr;
    Engine::Node* tray = nullptr;
    Engine::Node* sell = nullptr;
    Core::Managament::Data* data = nullptr;
};

}  // namespace

TEST_F(TrayTemplateTest, TrayShowsHeaderPriceAndTheLookThatTheCoinsAllow) {
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->Layer(), 8);
    auto* inventory = tray->GetComponent<New::Inventory::DetailInventory>();
    ASSERT_NE(inventory, nullptr);
    // The content reference stored in the template must lead to the node inside this clone.
    ASSERT_EQ(inventory->itemsContent.Get(), &At("Viewport/Content"));
    EXPECT_NE(At("Viewport/Content").GetComponent<Engine::UI::HorizontalLayout>(), nullptr);
    EXPECT_NE(At("UpgradeButton").GetComponent<Engine::UI::Button>(), nullptr);

    inventory->Init(5);
    EXPECT_EQ(At("Header").GetComponent<Engine::UI::TextLabel>()->Text(), "0/5");
    EXPECT_EQ(At("UpgradeButton/Price").GetComponent<Engine::UI::TextLabel>()->Text(), "150");
    // The new level data holds less than the price of 150, so the button starts with its dull
    // look.
    EXPECT_EQ(SpriteOf("UpgradeButton"), "Sprites/UI/UpgradeButton0");

    // Exactly the price is enough: 150 coins against 150 switches the button, the coin and the
    // arrow to their second sprites after one step.
    data->LevelManager().Money = 150;
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(SpriteOf("UpgradeButton"), "Sprites/UI/UpgradeButton1");
    EXPECT_EQ(SpriteOf("UpgradeButton/Coin"), "Sprites/UI/UpgradeCoin1");
    EXPECT_EQ(SpriteOf("UpgradeButton/Arrow"), "Sprites/UI/UpgradeArrow1");

    // The strip fits the reference canvas's width and the icons' well lies inside it.
    Engine::UI::Layout::Update(*runtime);
    // Sizes are read after the layout pass, which has to run first for them to be up to date.
    const float width = Engine::UI::RectTransform::Of(*tray)->Size().x;
    EXPECT_LE(width, 1080.0f);
    const auto viewport = Engine::UI::RectTransform::Of(At("Viewport"))->Size();
    EXPECT_GT(viewport.x, 900.0f);
    EXPECT_GE(viewport.y, 150.0f) << "room for a 128-unit icon";
}

TEST_F(TrayTemplateTest, SellAreaLightsAndItsSaleAnimationEndsItself) {
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->Layer(), 9);
    auto* shop = sell->GetComponent<New::Inventory::Shop>();
    auto* animator = sell->GetComponent<Engine::Animation::AnimationStateMachine>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->Enabled());
    shop->Entered();
    EXPECT_EQ(sell->GetComponent<Engine::UI::Image>()->Sprite()->Path(), "Sprites/UI/Sell1");
    shop->Exited();
    EXPECT_EQ(sell->GetComponent<Engine::UI::Image>()->Sprite()->Path(), "Sprites/UI/Sell0");

    // The clip's end event switches the machine off again, at full scale.
    animator->SetEnabled(true);
    // The loop stops as soon as the machine is off and gives up after 30 frames, half a second, so
    // a missing end event fails the test and does not hang it.
    for (int i = 0; i < 30 && animator->Enabled(); ++i) runtime->Step(1.0f / 60.0f);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_NEAR(sell->LocalScale().x, 1.0f, 1e-3f);
}
