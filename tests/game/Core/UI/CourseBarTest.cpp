#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Core/Managament/Data.h"
#include "Core/UI/CourseBarLayout.h"
#include "Core/UI/UIProgress.h"
#include "Details/DetailData.h"
#include "New/Inventory/DetailInventory.h"
#include "Obstacles/ObstacleData.h"
#include "engine/Core/AssetLoader.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layout.h"
#include "engine/UI/RectTransform.h"
#include "support/LayeredContent.h"
#include "support/LevelRig.h"
#include "support/Parts.h"

namespace Parts = TestSupport::Parts;

namespace {

Engine::Node& HudNode(TestSupport::LevelRig& level, const std::string& path) {
    Engine::Node* n = level.runtime->Scenes().Find("Canvas/" + path);
    if (!n) throw std::runtime_error("no node Canvas/" + path);
    return *n;
}

Core::UI::UIProgress& Hud(TestSupport::LevelRig& level) {
    return *HudNode(level, "Progress").GetComponent<Core::UI::UIProgress>();
}

Engine::Assets::Sprite* PartIcon(TestSupport::LevelRig& level, int id) {
    for (const auto* entry : level.player->Catalogue())
        if (entry && entry->ID() == id) return entry->Sprite3d();
    return nullptr;
}

// What a marker or the warning shows in one of its part slots; null when the slot is off.
Engine::Assets::Sprite* Shown(const Engine::Node* slot) {
    const auto* image = slot ? slot->GetComponent<Engine::UI::Image>() : nullptr;
    return image && image->Enabled() ? image->Sprite() : nullptr;
}

// The marker of the first registered obstacle of `kind`.
Engine::Node& MarkerOf(TestSupport::LevelRig& level, Details::ObstacleType kind) {
    const auto& kinds = level.level().ObstacleKinds;
    size_t i = 0;
    for (const auto& [z, data] : level.level().Obstacles) {
        const auto k = kinds.find(z);
        if (k != kinds.end() && k->second == kind) return *Hud(level).Markers().at(i);
        ++i;
    }
    throw std::runtime_error("no marker of that kind");
}

struct LongCourse {
    const char* name;
    int level;
    const char* fixture;  // laid over the content, or none
    size_t atLeast;       // obstacles and monsters on the course
};

class CourseBarTest : public ::testing::TestWithParam<LongCourse> {};

// However many obstacles a course has, their markers stand apart, in course order along each
// lane, and stay large enough to read.
TEST_P(CourseBarTest, MarkersNeverOverlap) {
    const LongCourse& c = GetParam();
    std::unique_ptr<TestSupport::LayeredContent> content;
    if (c.fixture)
        content = std::make_unique<TestSupport::LayeredContent>(
            std::string(SCRAPDASH_FIXTURES_DIR "/") + c.fixture);
    TestSupport::LevelRig level({}, c.level, content ? content->Path() : std::filesystem::path{});
    level.Start();
    const auto& markers = Hud(level).Markers();
    ASSERT_GE(markers.size(), c.atLeast);
    ASSERT_EQ(markers.size(), level.level().Obstacles.size());
    const float full =
        Engine::UI::RectTransform::Of(HudNode(level, "Progress/Bar/MarkerTemplate"))->Size().x;
    struct Box {
        glm::vec2 lo, hi;
    };
    std::vector<Box> boxes;
    for (const auto& marker : markers) {
        ASSERT_TRUE(marker->ActiveInHierarchy());
        EXPECT_GE(Engine::UI::RectTransform::Of(*marker)->Size().x, full * 0.6f);
        Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (glm::vec2 p : Engine::UI::Layout::ScreenCorners(*marker)) {
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
        }
        boxes.push_back(b);
    }
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b) {
            const bool apart =
                boxes[a].hi.x <= boxes[b].lo.x + 0.01f || boxes[b].hi.x <= boxes[a].lo.x + 0.01f ||
                boxes[a].hi.y <= boxes[b].lo.y + 0.01f || boxes[b].hi.y <= boxes[a].lo.y + 0.01f;
            EXPECT_TRUE(apart) << "markers " << a << " and " << b << " overlap";
            // A later obstacle is never drawn before an earlier one of the same lane.
            if (std::abs(boxes[a].lo.y - boxes[b].lo.y) < 0.01f) {
                EXPECT_LT(boxes[a].lo.x, boxes[b].lo.x) << a << " " << b;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseBarTest,
                         ::testing::Values(LongCourse{"Level30", 30, nullptr, 13},
                                           LongCourse{"ThirtyObstacles", 1, "LongCourse", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LayoutCase {
    const char* name;
    std::vector<float> at;  // on a bar 900 wide
    int lanes;
    bool exact;  // every marker at its own place
};

std::vector<float> Evenly(int count, float from, float step) {
    std::vector<float> at;
    for (int i = 0; i < count; ++i) at.push_back(from + step * static_cast<float>(i));
    return at;
}

class CourseBarLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Markers of one lane stand at least a marker and a gap apart, in course order.
TEST_P(CourseBarLayoutTest, MarkersOfALaneStandApartInOrder) {
    const LayoutCase& c = GetParam();
    const auto r = Core::UI::CourseBarLayout::Place(c.at, 900.0f, 84.0f, 64.0f, 6.0f);
    EXPECT_EQ(r.lanes, c.lanes);
    ASSERT_EQ(r.x.size(), c.at.size());
    for (size_t a = 0; a < c.at.size(); ++a) {
        if (c.exact) {
            EXPECT_FLOAT_EQ(r.x[a], c.at[a]) << a;
        }
        // Within the bar, or as far out as the obstacle itself lies.
        EXPECT_GE(r.x[a], std::min(0.0f, *std::min_element(c.at.begin(), c.at.end())) - 0.01f);
        EXPECT_LE(r.x[a], std::max(900.0f, *std::max_element(c.at.begin(), c.at.end())) + 0.01f);
        for (size_t b = 0; b < c.at.size(); ++b)
            if (a != b && r.lane[a] == r.lane[b] && c.at[a] < c.at[b]) {
                EXPECT_GE(r.x[b] - r.x[a], r.size + 6.0f - 0.01f) << a << " " << b;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Courses, CourseBarLayoutTest,
    ::testing::Values(LayoutCase{"FewAndApart", {-90.0f, 225.0f, 1080.0f}, 1, true},
                      LayoutCase{"ANearPair", {100.0f, 150.0f, 600.0f}, 1, false},
                      LayoutCase{"ACluster", {100.0f, 110.0f, 120.0f, 600.0f}, 2, false},
                      LayoutCase{"TenAtTheEnd", Evenly(10, 800.0f, 10.0f), 2, false},
                      LayoutCase{"Thirty", Evenly(30, 0.0f, 30.0f), 2, false},
                      LayoutCase{"Sixty", Evenly(60, 0.0f, 15.0f), 2, false},
                      LayoutCase{"TwoRunsAtOnce", {100.0f, 500.0f, 100.5f, 500.5f}, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 3 hands out the gatling gun before its monster: the marker shows that gun, not the
// catalogue's first weapon.
TEST(CounterPartsTest, TheMonsterShowsTheGunTheLevelHandsOut) {
    TestSupport::LevelRig level({}, 3);
    level.Start();
    Engine::Node& marker = MarkerOf(level, Details::ObstacleType::Monster);
    EXPECT_EQ(Shown(marker.Find("Counter")), PartIcon(level, Parts::Gatling));
    EXPECT_EQ(Shown(marker.Find("Counter2")), nullptr);
}

// A crate left behind hands out nothing: past the gun's crate untaken, the monster's marker
// falls back to the catalogue's first weapon.
TEST(CounterPartsTest, ACratePassedUntakenNoLongerCounts) {
    TestSupport::LevelRig level({}, 3);
    level.Start();
    Engine::Node* counter = MarkerOf(level, Details::ObstacleType::Monster).Find("Counter");
    ASSERT_EQ(Shown(counter), PartIcon(level, Parts::Gatling));
    Engine::Node& car = *level.player->carTransform;
    car.SetPosition({car.Position().x, car.Position().y, 60.0f});  // the crate stands at 30
    level.Frames(2);
    EXPECT_EQ(Shown(counter), PartIcon(level, Parts::FarAttack));
}

// The rock's marker follows the tray: a drill held shows the drill; sold again, the bar falls
// back to the catalogue's first part for rocks (level 1 hands out none).
TEST(CounterPartsTest, TheRockShowsTheDrillWhileThePlayerHoldsIt) {
    TestSupport::LevelRig level;
    auto& lm = level.level();
    auto* rock = level.runtime->Assets().Load<Obstacles::ObstacleData>("Obstacles/Rock");
    lm.Obstacles[60.0f] = Engine::Ref<Obstacles::ObstacleData>(rock);
    lm.ObstacleKinds[60.0f] = Details::ObstacleType::Rock;
    level.Start();
    Engine::Node* counter = MarkerOf(level, Details::ObstacleType::Rock).Find("Counter");
    EXPECT_EQ(Shown(counter), PartIcon(level, Parts::Massive));

    New::Detail::Detail* drill = level.player->CreateDetail(Parts::Drill);
    ASSERT_TRUE(level.player->detailInventory->Add(drill));
    level.Frames(1);
    EXPECT_EQ(Shown(counter), PartIcon(level, Parts::Drill));

    level.player->detailInventory->Remove(drill, true);
    level.Frames(1);
    EXPECT_EQ(Shown(counter), PartIcon(level, Parts::Massive));
}

// As the car nears level 3's monster, the warning names it and the gun at hand.
TEST(CounterPartsTest, TheWarningShowsThePartAtHand) {
    TestSupport::LevelRig level({}, 3);
    level.Start();
    level.Tap(level.Construct("DoneButton"));
    Engine::Node& panel = HudNode(level, "Progress/Warning/Panel");
    for (int i = 0; i < 600 && !panel.ActiveSelf(); ++i) level.Frames(5);  // a generous bound
    ASSERT_TRUE(panel.ActiveSelf());
    auto* monster = level.runtime->Assets().Load<Obstacles::ObstacleData>("Obstacles/Monster");
    EXPECT_EQ(Shown(panel.Find("Obstacle")), monster->Ico());
    EXPECT_EQ(Shown(panel.Find("Counter")), PartIcon(level, Parts::Gatling));
    EXPECT_EQ(Shown(panel.Find("Counter2")), nullptr);
}

}  // namespace
