/*
 * Pins down keyframe curves from three sides: the numbers they evaluate to, the JSON they are read
 * from and written to, and their passage through a component's description when a node is
 * instantiated or cloned. Most checks are tables of times and expected values run against one
 * curve. ReadCurve gives the JSON tests a short way in, and the file name and prefix it passes
 * reappear in the error paths that the malformed cases expect.
 */
#include <gtest/gtest.h>

#include "engine/Animation/AnimationCurve.h"
#include "engine/Animation/AnimationCurveCodec.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/ContentError.h"
#include "engine/Core/FieldsJson.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using Engine::Animation::AnimationCurve;

namespace {

// Wraps the bare JSON in a holder object so the curve is read as a named field. A malformed curve
// leaves as a ContentError whose path starts with the "states[0]" prefix, then ".curve".
AnimationCurve ReadCurve(const Json& j) {
    Json holder = {{"curve", j}};
    AnimationCurve curve;
    Fields f(Fields::Mode::Read, holder, nullptr, "Curves/Test.json", "states[0]");
    f("curve", curve);
    return curve;
}

struct Sample {
    float time;
    float value;
};

}  // namespace

// Keys (0,0,out 0) (1,10,in 20,out -5) (3,4,in 0): Hermite between, held outside.
TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
    // Tangents are slopes per unit of time, so they are scaled by the segment's length. The second
    // segment is 2 long, which turns the out slope -5 into -10, and 0.125 * -10 gives the -1.25 in
    // the table.
    const AnimationCurve curve({{0, 0, 0, 0}, {1, 10, 20, -5}, {3, 4, 0, 0}});
    const Sample table[] = {
        {-5.0f, 0.0f}, {0.0f, 0.0f},  {0.5f, 2.5f},  // h01 * 10 + h11 * 1 * 20 = 5 - 2.5
        {1.0f, 10.0f}, {2.0f, 5.75f},  // h00 * 10 + h10 * 2 * -5 + h01 * 4 = 5 - 1.25 + 2
        {3.0f, 4.0f},  {99.0f, 4.0f},
    };
    for (auto& s : table) EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-4f) << "t=" << s.time;
}

TEST(AnimationCurveTest, HelpersAndStepEvaluation) {
    // The slope is (6 - 2) / (3 - 1) = 2, so time 1.5 gives 2 + 0.5 * 2 = 3.
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const Sample lineTable[] = {{0, 2}, {1, 2}, {1.5f, 3}, {2, 4}, {2.75f, 5.5f}, {3, 6}, {4, 6}};
    for (auto& s : lineTable) EXPECT_NEAR(line.Evaluate(s.time), s.value, 1e-5f) << "t=" << s.time;
    // Flat ends make the curve 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const Sample easeTable[] = {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}};
    for (auto& s : easeTable) EXPECT_NEAR(ease.Evaluate(s.time), s.value, 1e-5f) << "t=" << s.time;

    // Step evaluation returns the last key at or before the time, so 0.5 itself already gives 1.
    // Nothing is interpolated, which is why exact comparison works here.
    const AnimationCurve flag({{0, 0}, {0.5f, 1}, {1, 0}});
    const Sample stepTable[] = {{-1, 0}, {0.49f, 0}, {0.5f, 1}, {0.99f, 1}, {1, 0}, {5, 0}};
    for (auto& s : stepTable) EXPECT_EQ(flag.EvaluateStep(s.time), s.value) << "t=" << s.time;
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_EQ(AnimationCurve::Constant(7).Evaluate(-3.0f), 7.0f);
}

TEST(AnimationCurveTest, ReadsKeysWithGivenFlatOrLinearTangentsAndWritesThemBack) {
    const AnimationCurve full = ReadCurve(Json::parse(R"({"keys":[[0,0,0,4],[2,4,4,0]]})"));
    EXPECT_NEAR(full.Evaluate(1.0f), 2.0f, 1e-5f);  // tangents 4 and 4 make it straight
    // Keys without tangents get flat ones. Time 0.5 is a quarter of this segment, hence the ease
    // value for 0.25, scaled by the rise of 4.
    const AnimationCurve flat = ReadCurve(Json::parse(R"({"keys":[[0,0],[2,4]]})"));
    EXPECT_NEAR(flat.Evaluate(0.5f), 4.0f * 0.15625f, 1e-5f);
    const AnimationCurve linear =
        ReadCurve(Json::parse(R"({"keys":[[0,0],[1,10],[2,0,7,7]],"tangents":"linear"})"));
    EXPECT_NEAR(linear.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_EQ(linear.Keys()[2].inTangent, 7.0f);  // written tangents win

    Json out;
    Fields w(Fields::Mode::Write, out);
    AnimationCurve copy = linear;
    w("curve", copy);
    // The slopes worked out from "linear" are written as numbers: (10 - 0) / 1 = 10 in and (0 -
    // 10) / 1 = -10 out.
    EXPECT_EQ(out["curve"]["keys"][1], Json::parse("[1.0,10.0,10.0,-10.0]"));
    const AnimationCurve again = ReadCurve(out["curve"]);
    // Compared exactly: the trip through JSON may not change the result by even a rounding step.
    for (float t : {0.0f, 0.3f, 1.2f, 1.9f}) EXPECT_EQ(again.Evaluate(t), linear.Evaluate(t));
}

TEST(AnimationCurveTest, MalformedCurveNamesFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // A fault in one key names that key, while a fault between keys, such as two at the same time,
    // names the whole list. Unknown field names are refused rather than ignored.
    const Case cases[] = {
        {R"([[0,1]])", "states[0].curve"},
        {R"({"keys":[[0,1],[0,2]]})", "states[0].curve.keys"},
        {R"({"keys":[[0,1],[1]]})", "states[0].curve.keys[1]"},
        {R"({"keys":[[0,"a"]]})", "states[0].curve.keys[0]"},
        {R"({"keys":[], "tangent":"linear"})", "states[0].curve.tangent"},
        {R"({"keys":[], "tangents":"smooth"})", "states[0].curve.tangents"},
    };
    for (auto& c : cases) {
        try {
            ReadCurve(Json::parse(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "Curves/Test.json") << c.json;
            EXPECT_EQ(e.field, c.field) << c.json;
        }
    }
}

namespace {
class CurveHolder : public Component {
public:
    AnimationCurve curve;
    void Describe(Fields& f) override { f("_curve", curve); }
};
}  // namespace

TEST(AnimationCurveTest, LoadsAsAComponentFieldOfAScene) {
    auto runtime = TestSupport::MakeEngineRuntime();
    // The template refers to the component by this string, so the type has to be registered before
    // anything is instantiated.
    runtime->Registry().Register<CurveHolder>("CurveHolder");
    auto tmpl = std::make_unique<NodeTemplate>(Json::parse(R"({"name":"Icon","components":[
        {"type":"CurveHolder","_curve":{"keys":[[0,1],[1,0]],"tangents":"linear"}}]})"));
    auto* asset = runtime->Assets().Add("Templates/Icon", std::move(tmpl));
    Node* node = runtime->Instantiate(*static_cast<NodeTemplate*>(asset));
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->GetComponent<CurveHolder>()->curve.Evaluate(0.25f), 0.75f, 1e-5f);
    // Cloning a live node carries the curve through the same description.
    Node* clone = runtime->Instantiate(*node);
    EXPECT_NEAR(clone->GetComponent<CurveHolder>()->curve.Evaluate(0.5f), 0.5f, 1e-5f);
}
