/*
 * Tests two barriers for JSON input. JsonReader::Parse takes text and refuses what is too deep,
 * too large or malformed, giving the problem as a string and not as an exception. Reading through
 * Fields then refuses numbers that do not fit their member, this time by throwing ContentError.
 * Both parts are tables of cases in which an empty expected text means that the input is accepted.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "engine/Core/FieldsJson.h"
#include "engine/Core/JsonReader.h"

using Engine::Json;
using Engine::JsonReader;

// The values start at 1 and end at 2, and a number read into it must be one of those in the table:
// 7 would fit the underlying int but is refused.
enum class Shade { Light = 1, Dark = 2 };

template <>
struct Engine::EnumNames<Shade> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<Shade, const char*>, 2> table{
        {{Shade::Light, "Light"}, {Shade::Dark, "Dark"}}};
};

namespace {

// Nested(2) gives "[[1]]", so the depth is the number of arrays around the inner text.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

// The problem needs to be only a part of the message, so a case does not depend on its full
// wording.
struct Text {
    const char* name;
    std::string text;
    const char* problem;  // empty: accepted
};

class JsonReaderCases : public ::testing::TestWithParam<Text> {};

TEST_P(JsonReaderCases, AcceptsOrNamesTheProblem) {
    Json j;
    std::string problem;
    const bool ok = JsonReader::Parse(GetParam().text, j, problem);
    if (std::string(GetParam().problem).empty()) {
        EXPECT_TRUE(ok) << problem;
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
    }
}

// The depth limit is tried on both sides: kMaxDepth passes and one more fails. DeepObjects is
// never closed, yet depth must be the problem named, so the check cannot wait for a complete
// parse. NulThenGarbage gives its length, 7 + 1 + 7 = 15, because a string built from the literal
// alone would end at the NUL and leave a valid document. In the bracket case an escaped quote
// inside the string must not be taken for its end.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaderCases,
    ::testing::Values(
        Text{"AtTheDepthLimit", Nested(JsonReader::kMaxDepth), ""},
        Text{"OnePastTheLimit", Nested(JsonReader::kMaxDepth + 1), "nests deeper than 64"},
        Text{"HundredThousandDeep", Nested(100000), "nests deeper"},
        Text{"DeepObjects", std::string(100000, '{'), "nests deeper"},
        Text{"BracketsInsideAStringDoNotCount", "[\"" + std::string(1000, '[') + "\\\"[\"]", ""},
        Text{"NulThenGarbage", std::string("{\"a\":1}\0garbage", 15), "NUL"},
        Text{"TrailingGarbage", "{\"a\":1} x", "not valid JSON"},
        Text{"TwoDocuments", "{}{}", "not valid JSON"},
        Text{"NumberBeyondDouble", "[1e400]", "not valid JSON"},
        Text{"TooLarge", std::string(JsonReader::kMaxBytes + 1, ' '), "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole numbers and floats are checked against the field they go into; nothing wraps.
struct Ranged {
    int i = 7;
    float f = 0.5f;
    uint8_t small = 3;
    Shade shade = Shade::Light;
    void Describe(Engine::Fields& fields) {
        fields("i", i)("f", f)("small", small)("shade", shade);
    }
};

struct RangeCase {
    const char* name;
    const char* json;
    const char* field;  // empty: accepted
};

class FieldRangeCases : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FieldRangeCases, RefusesValuesOutsideTheField) {
    Json j = Json::parse(GetParam().json);
    Ranged r;
    // No path prefix is given here, so the field named in the error is the bare key, such as "i".
    Engine::Fields f(Engine::Fields::Mode::Read, j, nullptr, "test.json");
    const std::string field = GetParam().field;
    if (field.empty()) {
        EXPECT_NO_THROW(r.Describe(f));
        return;
    }
    try {
        r.Describe(f);
        ADD_FAILURE() << "accepted " << GetParam().json;
    } catch (const Engine::ContentError& e) {
        EXPECT_EQ(e.field, field);
        EXPECT_NE(e.problem.find("out of range"), std::string::npos) << e.problem;
    }
}

// 2147483647 is the int maximum and passes, while -2147483649 is one below the minimum and 256 one
// above a byte. UnsignedWrap is 2^64 - 1, which a plain cast to int would turn into an
// innocent-looking -1.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldRangeCases,
    ::testing::Values(RangeCase{"IntMax", R"({"i":2147483647,"f":3.4028234e38})", ""},
                      RangeCase{"UnsignedWrap", R"({"i":18446744073709551615})", "i"},
                      RangeCase{"BeyondInt", R"({"i":12345678901})", "i"},
                      RangeCase{"BelowInt", R"({"i":-2147483649})", "i"},
                      RangeCase{"BeyondFloat", R"({"f":1e39})", "f"},
                      RangeCase{"BeyondByte", R"({"small":256})", "small"},
                      RangeCase{"NegativeIntoUnsigned", R"({"small":-1})", "small"},
                      RangeCase{"EnumByNumber", R"({"shade":2})", ""},
                      RangeCase{"EnumNumberOfNoValue", R"({"shade":7})", "shade"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
