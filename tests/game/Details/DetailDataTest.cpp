/*
 * Exercises DetailData by itself, with small entries made in code in place of the shipped
 * catalogue. Entries are filled through Describe from JSON, the same way content is read, and then
 * checked for work sides, the stored default angle, look-up by id and the reading of enum names.
 */
#include <gtest/gtest.h>

#include "Details/DetailData.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/FieldsJson.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

using Details::DetailData;

namespace {

// Hands the entry over to the runtime's assets, so the returned pointer is valid only as long as
// the runtime. The path matters too: the key of the stored angle is built from its last part.
DetailData* AddEntry(Engine::Runtime& runtime, const std::string& path, int id) {
    auto entry = std::make_unique<DetailData>();
    Engine::Json j = {{"_id", id}};
    Engine::Fields f(Engine::Fields::Mode::Read, j);
    entry->Describe(f);
    return static_cast<DetailData*>(runtime.Assets().Add(path, std::move(entry)));
}

}  // namespace

TEST(DetailDataTest, SetWorkSideKeepsExactlyOneSide) {
    struct Case {
        int num;
        DetailData::AnchorPoint expected;
    };
    // The numbers do not follow the order of the flags: 1 sets the fourth and 3 the second. A
    // number outside 0 to 3 clears all four, including the one set before.
    const Case cases[] = {
        {0, {true, false, false, false}},  {1, {false, false, false, true}},
        {2, {false, false, true, false}},  {3, {false, true, false, false}},
        {7, {false, false, false, false}}, {-1, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        DetailData entry;
        entry.SetWorkSide(0);  // start from "up only"
        entry.SetWorkSide(c.num);
        EXPECT_EQ(entry.WorkPoints(), c.expected) << "SetWorkSide(" << c.num << ")";
    }
}

TEST(DetailDataTest, DefaultAngleRoundTripsThroughTheSettingsStore) {
    auto runtime = TestSupport::MakeRuntime();
    DetailData* wheel = AddEntry(*runtime, "Details/Wheel", 7);
    wheel->Load(runtime->Settings());
    EXPECT_EQ(wheel->DefaultAngle(), 0);  // nothing stored yet

    runtime->Settings().SetInt("angleNameWheel", 90);
    wheel->Load(runtime->Settings());
    // Emptied so that the 90 read next can only have been written by Save; the default of -1 would
    // show a missing key.
    runtime->Settings().DeleteAll();
    wheel->Save(runtime->Settings());
    EXPECT_EQ(runtime->Settings().GetInt("angleNameWheel", -1), 90);
    wheel->Load(runtime->Settings());
    EXPECT_EQ(wheel->DefaultAngle(), 90);
}

TEST(DetailDataTest, LookupTakesTheFirstEntryWithTheIdAndFallsBackToIndexZero) {
    auto runtime = TestSupport::MakeRuntime();
    std::vector<DetailData*> catalogue{AddEntry(*runtime, "A", 100), AddEntry(*runtime, "B", 200),
                                       AddEntry(*runtime, "C", 200)};
    EXPECT_EQ(DetailData::IndexOf(catalogue, 200), 1u);
    EXPECT_EQ(DetailData::IndexOf(catalogue, 100), 0u);
    // An unknown id gives 0, the same answer as for id 100, so a caller who must know the
    // difference has to compare the id.
    EXPECT_EQ(DetailData::IndexOf(catalogue, 999), 0u);
}

TEST(DetailDataTest, ContentNamesEnumsByNameAndRejectsUnknownOnes) {
    DetailData entry;
    Engine::Json good = {
        {"_obstacleType", "Fire"}, {"_detailType", "Hydrant"}, {"_points", {{"up", true}}}};
    Engine::Fields f(Engine::Fields::Mode::Read, good, nullptr, "Details/Hydrant.json");
    entry.Describe(f);
    EXPECT_EQ(entry.ObstacleType(), Details::ObstacleType::Fire);
    EXPECT_EQ(entry.Detail_Type(), DetailData::DetailType::Hydrant);
    EXPECT_TRUE(entry.Points().up);

    Engine::Json bad = {{"_obstacleType", "Lava"}};
    Engine::Fields g(Engine::Fields::Mode::Read, bad, nullptr, "Details/Bad.json");
    try {
        // Describe throws on the unknown name. The error takes its file from the path given to
        // Fields and its field from the JSON key.
        entry.Describe(g);
        FAIL() << "an unknown obstacle kind must not load";
    } catch (const Engine::ContentError& e) {
        EXPECT_EQ(e.file, "Details/Bad.json");
        EXPECT_EQ(e.field, "_obstacleType");
    }
}
