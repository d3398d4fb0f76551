/*
 * Checks the shipped part catalogue against what code and tests rely on. Each test makes its own
 * runtime and loads every DetailData under "Details", then looks at one side of it: ids and kinds,
 * the names the tests use, or the 3D models. The entries belong to the runtime's assets, so the
 * runtime has to outlive the pointers. SCOPED_TRACE names the entry at fault when a check inside a
 * loop fails.
 */
#include <gtest/gtest.h>

#include <set>

#include "Details/DetailData.h"
#include "Details/RotationDetail.h"
#include "New/Detail/Detail3D.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Physics/BoxCollider.h"
#include "support/Parts.h"
#include "support/TestRuntime.h"

namespace Parts = TestSupport::Parts;

using Details::DetailData;

// The shipped catalogue: what the rest of the game expects of it.
TEST(CatalogueContentTest, HoldsTheBodiesTheStarterAndEveryKind) {
    auto runtime = TestSupport::MakeRuntime();
    auto catalogue = runtime->Assets().LoadAll<DetailData>("Details");
    ASSERT_FALSE(runtime->Failed());
    ASSERT_FALSE(catalogue.empty());
    EXPECT_EQ(catalogue[0]->ID(), 100);  // the fallback of every look-up is the default body

    std::set<int> ids;
    std::set<DetailData::DetailType> kinds;
    for (auto* entry : catalogue) {
        SCOPED_TRACE(entry->Path());
        // insert reports false in second when the id is already in the set. A duplicate would
        // never be found by id, since IndexOf stops at the first match.
        EXPECT_TRUE(ids.insert(entry->ID()).second) << "duplicate id " << entry->ID();
        kinds.insert(entry->Detail_Type());
        ASSERT_NE(entry->Sprite2d(), nullptr);
        ASSERT_NE(entry->Sprite3d(), nullptr);
        EXPECT_EQ(entry->Sprite2d()->Width(), 128);
        // Bodies have ids 100 to 199, both ends included. The driver has id 50 or another outside
        // that range, so it needs the test of its own below.
        const bool body = entry->ID() >= 100 && entry->ID() <= 199;
        // The first construction set's driver sits fixed in its grid as a body does.
        const bool driver =
            entry->Detail_Type() == DetailData::DetailType::People && entry->IsHold();
        // Works both ways: each body is held, and nothing but a body or a held People part may be.
        // An ordinary People part that is not held is allowed.
        EXPECT_EQ(entry->IsHold(), body || driver);
        // A fixed part must take neighbours on all four sides and bring a speed of its own.
        if (body || driver) {
            const auto& p = entry->Points();
            EXPECT_TRUE(p.up && p.right && p.bottom && p.left);
            EXPECT_GT(entry->Speed(), 0.0f);
        }
    }
    for (int id : {100, 101, 102, 103, 104, 200, 250}) EXPECT_TRUE(ids.count(id)) << id;
    // A set counts each kind once, so a new DetailType without an entry is not noticed here until
    // this number is raised with it.
    EXPECT_EQ(kinds.size(), 14u);  // every DetailType
    EXPECT_EQ(catalogue[DetailData::IndexOf(catalogue, 200)]->Detail_Type(),
              DetailData::DetailType::Wheel);
}

// The names tests give the parts are the catalogue's own: each one's file and kind.
TEST(CatalogueContentTest, TheTestsPartNamesAreTheCataloguesEntries) {
    using Type = DetailData::DetailType;
    struct Named {
        int id;
        const char* file;
        Type type;
    };
    const Named names[] = {
        {Parts::Body, "000_Body100", Type::Simple},
        {Parts::Wheel, "005_Wheel", Type::Wheel},
        {Parts::Simple, "006_Simple", Type::Simple},
        {Parts::People, "007_People", Type::People},
        {Parts::Massive, "008_Massive", Type::Massive},
        {Parts::FarAttack, "009_FarAttack", Type::FarAttack},
        {Parts::Block, "010_Block", Type::Block},
        {Parts::Shotgun, "011_Shotgun", Type::Shotgun},
        {Parts::Hydrant, "012_Hydrant", Type::Hydrant},
        {Parts::Drill, "013_Drill", Type::Drill},
        {Parts::Gatling, "014_Gatling", Type::Gatling},
        {Parts::JetEngine, "015_JetEngine", Type::JetEngine},
        {Parts::Ramp, "016_Ramp", Type::Ramp},
        {Parts::Rotor, "017_Rotor", Type::Rotor},
        {Parts::Plough, "018_Plough", Type::Plough},
        {Parts::Driver, "050_Driver", Type::People},
    };
    auto runtime = TestSupport::MakeRuntime();
    auto catalogue = runtime->Assets().LoadAll<DetailData>("Details");
    for (const Named& n : names) {
        const size_t at = DetailData::IndexOf(catalogue, n.id);
        ASSERT_LT(at, catalogue.size()) << n.file;
        // IndexOf answers 0 for an unknown id, so a missing entry shows up here as the wrong id.
        // The assert before it only fails when the catalogue is empty.
        EXPECT_EQ(catalogue[at]->ID(), n.id) << n.file;
        EXPECT_EQ(catalogue[at]->Name(), n.file) << n.id;
        EXPECT_EQ(catalogue[at]->Detail_Type(), n.type) << n.file;
    }
}

TEST(CatalogueContentTest, EveryModelTemplateBuildsAPartModel) {
    auto runtime = TestSupport::MakeRuntime();
    for (auto* entry : runtime->Assets().LoadAll<DetailData>("Details")) {
        SCOPED_TRACE(entry->Path());
        // The asserts guard the pointers used next and end the whole test at the first bad entry;
        // the plain expectations let the loop go on to the others.
        ASSERT_NE(entry->Template(), nullptr);
        Engine::Node* model = runtime->Instantiate(*entry->Template());
        ASSERT_NE(model, nullptr);
        auto* view = model->GetComponent<New::Detail::Detail3D>();
        ASSERT_NE(view, nullptr);
        EXPECT_NE(view->Mesh(), nullptr);
        EXPECT_NE(model->GetComponent<Engine::Physics::BoxCollider>(), nullptr);
        // Only a rotor has to carry something that turns; for other kinds nothing is demanded.
        if (entry->Detail_Type() == DetailData::DetailType::Rotor) {
            EXPECT_FALSE(model->GetComponentsInChildren<Details::RotationDetail>().empty());
        }
    }
    EXPECT_FALSE(runtime->Failed());
}
