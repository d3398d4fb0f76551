/*
 * Checks the JSON form of records whose Describe method lists their fields by key. That one method
 * serves both directions: Encode writes the fields it names, and Decode fills them in. Decoding is
 * all or nothing, so a failed call leaves the record as it was, while a key absent from valid text
 * merely leaves its field alone.
 */
#include <gtest/gtest.h>

#include "engine/Storage/RecordJson.h"

using Engine::Fields;
using Engine::Storage::RecordJson;

namespace {

// The order of calls in Describe sets the order of keys in the text. The order of members matters
// as well, since RoundTrips fills them by position.
struct PartsRecord {
    std::vector<int> items;
    std::vector<int> angles;
    std::vector<int> rows;
    std::vector<int> cols;
    void Describe(Fields& f) { f("items", items)("angles", angles)("rows", rows)("cols", cols); }
};

// The non-empty default lets tests tell a list left alone (200) from one decoded as empty.
struct ItemsOnly {
    std::vector<int> items{200};
    void Describe(Fields& f) { f("items", items); }
};

struct Mixed {
    int level = 1;
    float fill = 0.5f;
    bool tutor = true;
    std::string name = "car";
    ItemsOnly nested;
    void Describe(Fields& f) {
        f("level", level)("fill", fill)("tutor", tutor)("name", name)("nested", nested);
    }
};

TEST(RecordJson, EncodesCompactlyInDeclarationOrderWithUnsetArraysEmpty) {
    PartsRecord r;
    r.items = {200, 7};
    EXPECT_EQ(RecordJson::Encode(r), R"({"items":[200,7],"angles":[],"rows":[],"cols":[]})");
    EXPECT_EQ(RecordJson::Encode(PartsRecord{}), R"({"items":[],"angles":[],"rows":[],"cols":[]})");
    EXPECT_EQ(RecordJson::Encode(Mixed{}),
              R"({"level":1,"fill":0.5,"tutor":true,"name":"car","nested":{"items":[200]}})");
}

TEST(RecordJson, RoundTrips) {
    // Each list holds different values, so two fields swapped on the way would show.
    PartsRecord r{{201, 202}, {0, 90}, {0, 1}, {2, 3}};
    PartsRecord back;
    ASSERT_TRUE(RecordJson::Decode(RecordJson::Encode(r), back));
    EXPECT_EQ(back.items, r.items);
    EXPECT_EQ(back.angles, r.angles);
    EXPECT_EQ(back.rows, r.rows);
    EXPECT_EQ(back.cols, r.cols);
}

TEST(RecordJson, IgnoresUnknownKeysAndLeavesMissingFieldsAsConstructed) {
    ItemsOnly tray;
    ASSERT_TRUE(RecordJson::Decode(
        R"({"items":[5,6],"angles":[],"rows":[],"cols":[],"extra":{"x":1}})", tray));
    EXPECT_EQ(tray.items, (std::vector<int>{5, 6}));
    Mixed m;
    ASSERT_TRUE(RecordJson::Decode(R"({"name":"truck"})", m));
    EXPECT_EQ(m.name, "truck");
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.fill, 0.5f);
    EXPECT_EQ(m.nested.items, std::vector<int>{200});
    ItemsOnly empty;
    ASSERT_TRUE(RecordJson::Decode(R"({"items":[]})", empty));
    EXPECT_TRUE(empty.items.empty());
}

class Undecodable : public ::testing::TestWithParam<const char*> {};

// Level 4 is neither the default 1 nor the 2 found in several texts, so both a reset and a partial
// write would be caught.
TEST_P(Undecodable, IsReportedAsFalseAndLeavesTheRecordAlone) {
    Mixed m;
    m.level = 4;
    EXPECT_FALSE(RecordJson::Decode(GetParam(), m));
    EXPECT_EQ(m.level, 4);
    EXPECT_EQ(m.name, "car");
}

// Types are matched strictly: 2.5 is not cut to an int, nor is 1 taken as a bool. Some texts put
// good fields before the bad one, which would leak into the record if fields were stored as they
// were read.
INSTANTIATE_TEST_SUITE_P(Texts, Undecodable,
                         ::testing::Values("", "not json", "[]", "null", "42",
                                           R"({"level":2,"name":)", R"({"level":"two"})",
                                           R"({"level":2.5})",
                                           R"({"name":"x","level":2,"tutor":1})",
                                           R"({"nested":[1]})", R"({"nested":{"items":[1,"a"]}})"));

TEST(RecordJson, TextThatIsNotUtf8DoesNotThrow) {
    Mixed m;
    // The byte 0xff can never occur in valid UTF-8.
    m.name = "bad \xff bytes";
    std::string text;
    EXPECT_NO_THROW(text = RecordJson::Encode(m));
    Mixed back;
    EXPECT_TRUE(RecordJson::Decode(text, back));
    EXPECT_EQ(back.level, 1);
}

}  // namespace

namespace {

// An id outside 32 bits never wraps into another id: the decode says which entry it was.
TEST(RecordJson, AnIdOutOfRangeIsReportedNamingTheEntry) {
    PartsRecord r;
    r.items = {5};
    std::string problem;
    // The largest 32-bit int is 2147483647, so the second entry does not fit. The valid 200 before
    // it is dropped too, and the index in the message counts from zero.
    EXPECT_FALSE(RecordJson::Decode(R"({"items":[200,12345678901]})", r, &problem));
    EXPECT_EQ(r.items, std::vector<int>{5});
    EXPECT_NE(problem.find("items[1]"), std::string::npos) << problem;
    EXPECT_NE(problem.find("out of range"), std::string::npos) << problem;
}

}  // namespace
