/*
 * Checks the tray that holds a car's spare parts: adding and removing, the count in its header,
 * the width of its content, and the button that buys more room. The fixture builds a rig with a
 * tray and keeps the game data beside it, so a test can set coins and level and then read the
 * labels and sprites the tray shows. A test calls Init with a capacity before it adds parts.
 * Changes of money reach the button's look at a later frame, which is why some tests step the
 * runtime before reading it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/UI/RectTransform.h"
#include "support/PartsRig.h"
#include "support/TestRuntime.h"

using Core::Managament::LevelManager;
using New::Detail::Detail;

namespace {

class DetailInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeRuntime();
        rig = TestSupport::TrayRig(*runtime, 3, 5);
        tray = rig->tray;
        // The level and coins that the tests set here are the ones the tray works with, so a test
        // can arrange a purchase without going through the tray.
        data = Core::Managament::DataController(*runtime).GetData();
        ASSERT_NE(tray, nullptr);
        ASSERT_NE(data, nullptr);
        entry =
            TestSupport::AddDetailData(*runtime, "Details/Wheel", {{"_id", 201}, {"_price", 40}});
    }
    LevelManager& Level() { return data->LevelManager(); }
    Detail* Part(const std::string& name = "Part") { return rig->MakePart(entry, name); }
    // Expects every part to fit, so Init must have given a capacity of at least n. The parts come
    // back in the order they were added.
    std::vector<Detail*> Fill(int n) {
        std::vector<Detail*> parts;
        for (int i = 0; i < n; ++i) {
            parts.push_back(Part("Part" + std::to_string(i)));
            EXPECT_TRUE(tray->Add(parts.back())) << "part " << i;
        }
        return parts;
    }
    // The result of Find is dereferenced at once, so the path must name an existing node below the
    // tray.
    Engine::Node& Node(const std::string& path) { return *rig->car->Find("Canvas/Tray/" + path); }
    std::string Label(const std::string& path) {
        return Node(path).GetComponent<Engine::UI::TextLabel>()->Text();
    }
    Engine::UI::Image& Image(const std::string& path) {
        return *Node(path).GetComponent<Engine::UI::Image>();
    }
    Engine::UI::RectTransform& Content() {
        return *Engine::UI::RectTransform::Of(Node("Viewport/Content"));
    }
    // The look the upgrade button shows: 0 cannot afford, 1 can afford, -1 a mix.
    int Look() {
        // Button, coin and arrow must all carry the sprite of the same index; if one of them
        // differs, neither round matches and the result is -1.
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            if (Image("UpgradeButton").Sprite() ==
                    TestSupport::TraySprite(*runtime, "Button" + n) &&
                Image("UpgradeButton/Coin").Sprite() ==
                    TestSupport::TraySprite(*runtime, "Coin" + n) &&
                Image("UpgradeButton/Arrow").Sprite() ==
                    TestSupport::TraySprite(*runtime, "Arrow" + n))
                return i;
        }
        return -1;
    }
    int LogLines(const std::string& text) {
        const auto& lines = runtime->GetLog().Lines();
        // Compares whole lines, so the expected text must match the log letter for letter.
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const auto& l) { return l.text == text; }));
    }
    void Frame() { runtime->Step(1.0f / 60.0f); }

    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<TestSupport::PartsRig> rig;
    New::Inventory::DetailInventory* tray = nullptr;
    Core::Managament::Data* data = nullptr;
    Details::DetailData* entry = nullptr;
};

}  // namespace

TEST_F(DetailInventoryTest, NewGameShowsNoPartsOfFiveAndTheFirstPrice) {
    // The first entry of countItems is the 5 that the header shows as the capacity. A new game
    // cannot pay the first price of 150, hence look 0.
    tray->Init(LevelManager::countItems[0]);
    EXPECT_EQ(Label("Header"), "0/5");
    EXPECT_EQ(Label("UpgradeButton/Price"), "150");
    EXPECT_EQ(tray->CurrentItems.Value(), 0);
    EXPECT_EQ(tray->MaxItems(), 5);
    EXPECT_EQ(Look(), 0);
    // Sized to the sprites of the look.
    EXPECT_EQ(Engine::UI::RectTransform::Of(Node("UpgradeButton"))->Size(), glm::vec2(300, 120));
}

TEST_F(DetailInventoryTest, AddedPartShowsItsTrayPictureUnderTheContent) {
    auto* sprite3d = TestSupport::AddSprite(*runtime, "Test/Wheel3d", 90, 80);
    entry = TestSupport::AddDetailData(*runtime, "Details/Shown",
                                       {{"_id", 202}, {"_sprite3d", "Test/Wheel3d"}});
    ASSERT_EQ(entry->Sprite3d(), sprite3d);
    tray->Init(5);
    Detail* part = Part();
    // Switched off first, so that the enabled image below can be credited to Add.
    part->Detail2D->Hide();
    ASSERT_TRUE(tray->Add(part));
    EXPECT_FALSE(TestSupport::ModelShown(*part));
    EXPECT_TRUE(part->Detail2D->View()->Enabled());
    EXPECT_EQ(part->Detail2D->View()->Sprite(), sprite3d);
    EXPECT_EQ(Engine::UI::RectTransform::Of(part->Detail2D->GetNode())->Size(), glm::vec2(90, 80));
    EXPECT_EQ(part->Detail2D->GetNode().Parent(), &Node("Viewport/Content"));
    EXPECT_EQ(Label("Header"), "1/5");
    EXPECT_EQ(tray->CurrentItems.Value(), 1);
    ASSERT_EQ(tray->items.size(), 1u);
    EXPECT_EQ(tray->items[0].Get(), part);
}

TEST_F(DetailInventoryTest, FullTrayRefusesANewPartAndReShowsOneOfItsOwn) {
    tray->Init(5);
    auto parts = Fill(5);
    EXPECT_FALSE(tray->CanAdd());
    Detail* sixth = Part("Sixth");
    // Remembered because a refused Add must not move the icon under the tray's content.
    Engine::Node* before = sixth->Detail2D->GetNode().Parent();
    EXPECT_FALSE(tray->Add(sixth));
    EXPECT_EQ(tray->items.size(), 5u);
    EXPECT_EQ(sixth->Detail2D->GetNode().Parent(), before);
    EXPECT_TRUE(TestSupport::ModelShown(*sixth)) << "a refused part is left as it was";

    // The tray is still full here, yet Add accepts the part because it is already inside. It shows
    // the icon again without a second entry, so the count stays at 5.
    parts[2]->Detail2D->Hide();
    EXPECT_TRUE(tray->Add(parts[2]));
    EXPECT_TRUE(parts[2]->Detail2D->View()->Enabled());
    EXPECT_EQ(tray->items.size(), 5u);
    EXPECT_EQ(tray->items[2].Get(), parts[2]) << "keeps its place";
    EXPECT_EQ(Label("Header"), "5/5");
}

TEST_F(DetailInventoryTest, RemoveHidesOnlyWhenAskedAndAlwaysRefreshesTheHeader) {
    tray->Init(5);
    auto parts = Fill(3);
    // With false the part leaves the list but its icon stays visible, while the next call with
    // true also switches the icon off. Both count: 3 - 2 leaves 1.
    tray->Remove(parts[0], false);
    EXPECT_TRUE(parts[0]->Detail2D->View()->Enabled());
    tray->Remove(parts[1], true);
    EXPECT_FALSE(parts[1]->Detail2D->View()->Enabled());
    EXPECT_FALSE(TestSupport::ModelShown(*parts[1]));
    EXPECT_EQ(Label("Header"), "1/5");
    EXPECT_EQ(tray->CurrentItems.Value(), 1);

    Detail* stranger = Part("Stranger");
    // A planted text shows that the header is rewritten even when Remove finds nothing to take
    // out; without it an untouched "1/5" would look the same.
    Node("Header").GetComponent<Engine::UI::TextLabel>()->SetText("stale");
    tray->Remove(stranger, true);
    EXPECT_TRUE(stranger->Detail2D->View()->Enabled()) << "a part not in the tray is not touched";
    EXPECT_EQ(Label("Header"), "1/5");
}

// One row of the width test: the content's starting width, the parts added and removed, and the
// width expected at the end.
struct WidthCase {
    const char* name;
    float startWidth;
    int parts;    // added to a tray of capacity 15
    int removed;  // then taken out again
    float width;  // of the content afterwards
};

class DetailInventoryWidth : public DetailInventoryTest,
                             public ::testing::WithParamInterface<WidthCase> {};

// The content is 1200 wide for five parts and gains 150 for each further one: 8 parts give 1200 +
// 3 * 150 = 1650, and 15 give 1200 + 10 * 150 = 2700.
TEST_P(DetailInventoryWidth, ContentGrowsOneStepPerPartBeyondFive) {
    const WidthCase& c = GetParam();
    // Set before Init and the first Add, so that the tray starts from this width.
    Content().SetSize({c.startWidth, 150});
    tray->Init(15);
    auto parts = Fill(c.parts);
    for (int i = 0; i < c.removed; ++i) tray->Remove(parts[i], true);
    EXPECT_FLOAT_EQ(Content().Size().x, c.width);
    EXPECT_FLOAT_EQ(Content().Size().y, 150.0f) << "the height is kept";
}

// With five parts a content of 1500 shrinks to 1200, but one of 1000 is not widened. BackToFive
// shows that removing the sixth part takes its 150 away again.
INSTANTIATE_TEST_SUITE_P(Cases, DetailInventoryWidth,
                         ::testing::Values(WidthCase{"SixParts", 1200, 6, 0, 1350},
                                           WidthCase{"BackToFive", 1200, 6, 1, 1200},
                                           WidthCase{"Eight", 1200, 8, 0, 1650},
                                           WidthCase{"FiveOfWide", 1500, 5, 0, 1200},
                                           WidthCase{"FiveOfNarrowLeftAlone", 1000, 5, 0, 1000},
                                           WidthCase{"ThreeAtDefault", 1200, 3, 0, 1200},
                                           WidthCase{"FifteenAllIn", 1200, 15, 0, 2700}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the purchase test: level and coins before, what the button shows, and the state after
// one call of Upgrade.
struct UpgradeCase {
    const char* name;
    int level;
    int money;
    const char* price;  // the label before the upgrade
    int look;           // before the upgrade
    bool upgrades;
    int capacity;  // after
    int moneyAfter;
    const char* log;  // the one line Upgrade writes, or empty
};

class DetailInventoryUpgrade : public DetailInventoryTest,
                               public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(DetailInventoryUpgrade, PriceLookAndPurchase) {
    const UpgradeCase& c = GetParam();
    Level().InventoryLevel = c.level;
    Level().Money = c.money;
    // The capacity must belong to the level set above, as the tray would have it in a game at that
    // level.
    tray->Init(LevelManager::countItems[c.level]);
    Fill(2);
    EXPECT_EQ(Label("UpgradeButton/Price"), c.price);
    EXPECT_EQ(Look(), c.look);

    tray->Upgrade();
    // A purchase raises the level by one; a refused one leaves level, capacity and coins as they
    // were.
    EXPECT_EQ(Level().InventoryLevel, c.upgrades ? c.level + 1 : c.level);
    EXPECT_EQ(tray->MaxItems(), c.capacity);
    EXPECT_EQ(Level().Money.Value(), c.moneyAfter);
    EXPECT_EQ(Label("Header"), "2/" + std::to_string(c.capacity));
    // Both messages are counted, so the last level, where nothing can be bought, is checked to
    // write neither of them.
    EXPECT_EQ(LogLines("Upgrade is sucessfull"), c.upgrades ? 1 : 0);
    EXPECT_EQ(LogLines("Need more coins"), std::string(c.log) == "Need more coins" ? 1 : 0);
}

// Coins equal to the price are enough, and one less is not. ThirdLevel pays 350 of 400 and keeps
// 50. At the last level the look still follows the coins, so 1000 against 550 shows look 1
// although Upgrade buys nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetailInventoryUpgrade,
    ::testing::Values(
        UpgradeCase{"ExactlyEnough", 0, 150, "150", 1, true, 8, 0, "Upgrade is sucessfull"},
        UpgradeCase{"OneShort", 0, 149, "150", 0, false, 5, 149, "Need more coins"},
        UpgradeCase{"ThirdLevel", 2, 400, "350", 1, true, 12, 50, "Upgrade is sucessfull"},
        UpgradeCase{"LastLevelRich", 4, 1000, "550", 1, false, 15, 1000, ""},
        UpgradeCase{"LastLevelPoor", 4, 0, "550", 0, false, 15, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailInventoryTest, PriceAndLookFollowTheCoinsAtTheNextFrame) {
    Level().Money = 150;
    tray->Init(5);
    EXPECT_EQ(Look(), 1);
    tray->Upgrade();
    // The purchase itself leaves the display to the watcher's next sample.
    EXPECT_EQ(Label("UpgradeButton/Price"), "150");
    // The purchase took all 150 coins and the next price is 250, so this frame changes both the
    // label and the look.
    Frame();
    EXPECT_EQ(Label("UpgradeButton/Price"), "250");
    EXPECT_EQ(Look(), 0);
    EXPECT_EQ(Engine::UI::RectTransform::Of(Node("UpgradeButton/Arrow"))->Size(),
              glm::vec2(40, 50));
    // Exactly the new price, which counts as affordable. The arrow also changes size, as each
    // look's sprite has its own.
    Level().Money = 250;
    Frame();
    EXPECT_EQ(Look(), 1);
    EXPECT_EQ(Engine::UI::RectTransform::Of(Node("UpgradeButton/Arrow"))->Size(),
              glm::vec2(44, 54));
}

TEST_F(DetailInventoryTest, TheButtonBuysOnceEvenAfterASecondInit) {
    Level().Money = 1000;
    tray->Init(5);
    // If this second Init added another click handler, one click could buy twice: 1000 - 150 - 250
    // = 600 coins at level 2, in place of 850 at level 1.
    tray->Init(5);
    ASSERT_TRUE(Node("UpgradeButton").GetComponent<Engine::UI::Button>()->Click());
    EXPECT_EQ(Level().InventoryLevel, 1);
    EXPECT_EQ(Level().Money.Value(), 850);
    EXPECT_EQ(tray->MaxItems(), 8);
}

// The tray's subscriptions end with the component, even while its node lives on.
TEST_F(DetailInventoryTest, AGoneTrayHearsNoClickAndNoCoins) {
    Level().Money = 1000;
    tray->Init(5);
    // The tray pointer must not be used after the next frame, so everything below goes through the
    // nodes, which live on.
    runtime->Destroy(tray);
    Frame();
    ASSERT_EQ(rig->car->Find("Canvas/Tray")->GetComponent<New::Inventory::DetailInventory>(),
              nullptr);
    // A handler left behind would raise the level to 1, which the check on InventoryLevel would
    // catch even though the coins are overwritten next.
    Node("UpgradeButton").GetComponent<Engine::UI::Button>()->Click();
    // Ten coins cannot pay any price here, so a watcher still running would turn the look to 0 at
    // the next frame.
    Level().Money = 10;
    Frame();
    EXPECT_EQ(Level().InventoryLevel, 0);
    EXPECT_EQ(Level().Money.Value(), 10);
    EXPECT_EQ(Look(), 1) << "the look of the last sample before the tray went";
}
