/*
 * Checks the JSON form that Fields gives to many kinds of member, using one struct that holds
 * them. EveryKind::Describe is the single list of keys, and the Mode handed to Fields decides
 * whether that same walk writes the members out or reads them in. Dump does the writing, and two
 * tests compare its text with kWritten, once for a fresh value and once after a round trip through
 * a read. The remaining tests read small documents, to see which keys went unclaimed and which
 * error text a bad value gives.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation/AnimationCurveCodec.h"
#include "engine/Core/FieldsJson.h"

using Engine::ContentError;
using Engine::Fields;
using Engine::Json;

namespace {

// No EnumNames table is given for this one, so it travels as a plain number: Dark is written as 1,
// and the text "Dark" is refused on reading. The uint8_t base sets the range, so 256 is refused
// too.
enum class Shade : uint8_t { Light, Dark };
// With the name table below, Left is written as "Left" and not as -1. A number read into it is
// checked against the table and not against int16_t, so 2 is refused although it would fit the
// type.
enum class Tilt : int16_t { Left = -1, None = 0, Right = 1 };
enum Plain : int { PlainA = 3 };

}  // namespace

// A specialization has to be declared in a namespace that encloses the primary template, so this
// stands outside the unnamed namespace. It also has to come before EveryKind::Describe, the first
// code here to use a Tilt as a field.
template <>
struct Engine::EnumNames<Tilt> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<Tilt, const char*>, 3> table{
        {{Tilt::Left, "Left"}, {Tilt::None, "None"}, {Tilt::Right, "Right"}}};
};

namespace {

// A record with its own Describe nests as an object, and its keys extend the path in errors, as in
// 'box.pin.x' or 'box.pins[1].tag'.
struct Pin {
    int x = 1;
    std::string tag = "p";
    void Describe(Fields& f) { f("x", x)("tag", tag); }
};

// Every kind a field can be, each set away from zero so a lost write shows.
struct EveryKind {
    bool flag = true;
    int8_t small = -8;
    // The highest uint16_t, which a signed 16-bit step on the way would turn into -1.
    uint16_t port = 65535;
    int32_t count = -123456;
    // Needs more than 32 bits, so narrowing to int would change the written number.
    int64_t big = -9000000000;
    // This is 2^64 - 1, above what int64_t can hold, so it survives only if unsigned values keep a
    // path of their own.
    uint64_t huge = 18446744073709551615u;
    // The float widens to double before it is printed, so 0.1f comes out as 0.10000000149011612,
    // while the double below prints as 0.1.
    float ratio = 0.1f;
    double precise = 0.1;
    std::string name = "crate \"7\"";
    Shade shade = Shade::Dark;
    Tilt tilt = Tilt::Left;
    Plain plain = PlainA;
    glm::vec2 size{1.5f, -2.0f};
    glm::vec3 position{0.25f, 1e-7f, 3.0f};
    glm::vec4 tint{1.0f, 0.5f, 0.0f, 1.0f};
    // Written as three angles in degrees and not as four quaternion parts: 30 degrees about y
    // gives [0.0,30.00000762939453,0.0], the tail being float rounding in the conversion.
    glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    // A vector takes the length of the JSON array it reads. The std::array below has a fixed
    // length, so two entries for its three are an error.
    std::vector<int> steps{3, 1, 2};
    std::array<float, 3> weights{0.5f, 0.25f, 2.0f};
    std::vector<Tilt> tilts{Tilt::Right, Tilt::None};
    Pin pin;
    std::vector<Pin> pins{Pin{2, "a"}, Pin{3, "b"}};
    std::array<Pin, 1> onePin{};
    // The key b stands before a on purpose: the text must come back in this order, so a Json type
    // that sorted its keys would fail the comparison.
    Json raw = Json::parse(R"({"b":[1,2],"a":null})");
    // The line from (0, 0) to (1, 2) has slope 2, which is why both keys in kWritten carry 2.0 as
    // their in and out tangents after time and value.
    Engine::Animation::AnimationCurve curve = Engine::Animation::AnimationCurve::Linear(0, 0, 1, 2);
    // The order of the calls is the order of the keys in the written text, so moving a field means
    // changing kWritten as well. On reading, a key that is absent leaves its member as it was and
    // is no error; the tests with one-key documents rely on that.
    void Describe(Fields& f) {
        f("flag", flag)("small", small)("port", port)("count", count)("big", big)("huge", huge);
        f("ratio", ratio)("precise", precise)("name", name)("shade", shade)("tilt", tilt);
        f("plain", plain)("size", size)("position", position)("tint", tint)("turn", turn);
        f("steps", steps)("weights", weights)("tilts", tilts)("pin", pin)("pins", pins);
        f("onePin", onePin)("raw", raw)("curve", curve);
    }
};

// The parameter is not const because Describe serves reading too and so takes its members by
// mutable reference.
std::string Dump(EveryKind& value) {
    Json j = Json::object();
    Fields f(Fields::Mode::Write, j);
    value.Describe(f);
    return j.dump();
}

// The text every kind writes, key order and number format included.
const char* const kWritten =
    R"({"flag":true,"small":-8,"port":65535,"count":-123456,"big":-9000000000,)"
    R"("huge":18446744073709551615,"ratio":0.10000000149011612,"precise":0.1,)"
    R"("name":"crate \"7\"","shade":1,"tilt":"Left","plain":3,"size":[1.5,-2.0],)"
    R"("position":[0.25,1.0000000116860974e-07,3.0],"tint":[1.0,0.5,0.0,1.0],)"
    R"("turn":[0.0,30.00000762939453,0.0],"steps":[3,1,2],"weights":[0.5,0.25,2.0],)"
    R"("tilts":["Right","None"],"pin":{"x":1,"tag":"p"},)"
    R"("pins":[{"x":2,"tag":"a"},{"x":3,"tag":"b"}],"onePin":[{"x":1,"tag":"p"}],)"
    R"("raw":{"b":[1,2],"a":null},"curve":{"keys":[[0.0,0.0,2.0,2.0],[1.0,2.0,2.0,2.0]]}})";

TEST(FieldsKinds, WriteEveryKindInOrderWithItsNumberFormat) {
    EveryKind value;
    EXPECT_EQ(Dump(value), kWritten);
}

TEST(FieldsKinds, ReadingWhatWasWrittenWritesTheSameText) {
    EveryKind written;
    Json j = Json::parse(Dump(written));
    EveryKind read;
    // A fresh EveryKind already holds the values that were written, so a read that did nothing
    // would dump the same text. These members are moved off their defaults first, so that the read
    // has to restore them.
    read.flag = false;
    read.small = 0;
    read.huge = 0;
    read.shade = Shade::Light;
    read.tilt = Tilt::None;
    read.steps.clear();
    read.pins.clear();
    read.raw = nullptr;
    Fields f(Fields::Mode::Read, j, nullptr, "Kinds.json");
    read.Describe(f);
    // Claimed keys are known only once Describe has run, so this check has to follow it. An empty
    // list means that each key written above was asked for again.
    EXPECT_TRUE(f.UnvisitedKeys().empty());
    EXPECT_EQ(Dump(read), kWritten);
}

// The document mixes claimed and unclaimed keys in an order that is not alphabetical. flag2 is
// listed although flag is a field, so keys are matched whole and not by prefix.
TEST(FieldsKinds, KeysNoFieldClaimsAreListedInFileOrder) {
    Json j = Json::parse(R"({"zeta":1,"flag":false,"alpha":2,"steps":[],"flag2":0})");
    EveryKind read;
    Fields f(Fields::Mode::Read, j);
    read.Describe(f);
    EXPECT_EQ(f.UnvisitedKeys(), (std::vector<std::string>{"zeta", "alpha", "flag2"}));
    EXPECT_FALSE(read.flag);
    EXPECT_TRUE(read.steps.empty());
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits. The error is the complete message, compared for equality.
struct BadField {
    const char* name;
    const char* json;
    const char* error;
};

class FieldsKindsBad : public testing::TestWithParam<BadField> {};

TEST_P(FieldsKindsBad, FailsNamingTheFileTheFieldAndTheProblem) {
    Json j = Json::parse(GetParam().json);
    EveryKind read;
    // The last argument is the path that the fields hang under, so the key flag is reported as
    // 'box.flag'.
    Fields f(Fields::Mode::Read, j, nullptr, "Kinds.json", "box");
    try {
        read.Describe(f);
        // Reached only when Describe did not throw. FAIL records the failure and returns; it does
        // not throw into the handler below.
        FAIL() << "no error for " << GetParam().json;
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
}

// Many cases sit just past a limit: 128 is one above the int8_t maximum, 9223372036854775808 is
// 2^63 and so one above int64_t, and 256 is one above uint8_t. 1e39 is a valid double but exceeds
// the float maximum of about 3.4e38. Entries are counted from 0, so the third step is 'steps[2]'.
// NotAnObject names 'box.flag' because flag is the first field Describe visits and the first error
// ends the walk.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldsKindsBad,
    testing::Values(
        BadField{"Bool", R"({"flag":1})",
                 "Content error in Kinds.json, field 'box.flag': expected true or false"},
        BadField{"IntFromFloat", R"({"count":1.5})",
                 "Content error in Kinds.json, field 'box.count': expected a whole number"},
        BadField{
            "Int8High", R"({"small":128})",
            "Content error in Kinds.json, field 'box.small': whole number 128 is out of range"},
        BadField{"UnsignedNegative", R"({"port":-1})",
                 "Content error in Kinds.json, field 'box.port': whole number -1 is out of range"},
        BadField{"Int64High", R"({"big":9223372036854775808})",
                 "Content error in Kinds.json, field 'box.big': whole number "
                 "9223372036854775808 is out of range"},
        BadField{"FloatBeyondRange", R"({"ratio":1e39})",
                 "Content error in Kinds.json, field 'box.ratio': number 1e+39 is out of range"},
        BadField{"FloatFromString", R"({"precise":"1"})",
                 "Content error in Kinds.json, field 'box.precise': expected a number"},
        BadField{"String", R"({"name":2})",
                 "Content error in Kinds.json, field 'box.name': expected a string"},
        BadField{"UnnamedEnumFromText", R"({"shade":"Dark"})",
                 "Content error in Kinds.json, field 'box.shade': expected an enumeration value"},
        BadField{"UnnamedEnumWide", R"({"shade":256})",
                 "Content error in Kinds.json, field 'box.shade': value 256 is out of range"},
        BadField{"NamedEnumUnknownName", R"({"tilt":"Up"})",
                 "Content error in Kinds.json, field 'box.tilt': unknown value \"Up\""},
        BadField{"NamedEnumUnknownNumber", R"({"tilt":2})",
                 "Content error in Kinds.json, field 'box.tilt': value 2 is out of range"},
        BadField{"NamedEnumFromBool", R"({"tilt":true})",
                 "Content error in Kinds.json, field 'box.tilt': expected an enumeration value"},
        BadField{"VectorShort", R"({"position":[1,2]})",
                 "Content error in Kinds.json, field 'box.position': expected an array of 3 "
                 "numbers"},
        BadField{"VectorText", R"({"tint":[1,2,"3",4]})",
                 "Content error in Kinds.json, field 'box.tint': expected an array of numbers"},
        BadField{"VectorBeyondFloat", R"({"size":[1,-1e39]})",
                 "Content error in Kinds.json, field 'box.size': number -1e+39 is out of range"},
        BadField{"Rotation", R"({"turn":{}})",
                 "Content error in Kinds.json, field 'box.turn': expected an array of 3 numbers"},
        BadField{"ListNotArray", R"({"steps":{}})",
                 "Content error in Kinds.json, field 'box.steps': expected an array"},
        BadField{"ListEntry", R"({"steps":[1,2,true]})",
                 "Content error in Kinds.json, field 'box.steps[2]': expected a whole number"},
        BadField{"ListOfEnums", R"({"tilts":["Left","Sideways"]})",
                 "Content error in Kinds.json, field 'box.tilts[1]': unknown value \"Sideways\""},
        BadField{"ArrayLength", R"({"weights":[1,2]})",
                 "Content error in Kinds.json, field 'box.weights': expected an array of 3 "
                 "entries"},
        BadField{"ArrayEntry", R"({"weights":[1,2,"x"]})",
                 "Content error in Kinds.json, field 'box.weights[2]': expected a number"},
        BadField{"RecordNotObject", R"({"pin":[1]})",
                 "Content error in Kinds.json, field 'box.pin': expected an object"},
        BadField{"RecordField", R"({"pin":{"x":"one"}})",
                 "Content error in Kinds.json, field 'box.pin.x': expected a whole number"},
        BadField{"RecordInList", R"({"pins":[{"x":1},{"tag":false}]})",
                 "Content error in Kinds.json, field 'box.pins[1].tag': expected a string"},
        BadField{"RecordInArray", R"({"onePin":[{"x":0.5}]})",
                 "Content error in Kinds.json, field 'box.onePin[0].x': expected a whole number"},
        BadField{"CustomCodec", R"({"curve":{"keys":[[0]]}})",
                 "Content error in Kinds.json, field 'box.curve.keys[0]': expected a key "
                 "[time, value] or [time, value, inTangent, outTangent]"},
        BadField{"NotAnObject", R"([1])",
                 "Content error in Kinds.json, field 'box.flag': expected an object holding the "
                 "field"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
