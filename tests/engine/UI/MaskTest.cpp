/*
 * Checks that a mask limits both what its subtree draws and where it can be hit. The tests paint
 * every box of interest in its own colour, take the scene's draw list, and pick out a box's quads
 * by that colour to compare their bounds, texture coordinates or area with the part that should
 * remain. The hit tests raycast into the same scene, so drawing and hits are held to the same
 * edges.
 */
#include <cmath>

#include "UiTestScene.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Mask.h"
#include "engine/UI/TextLabel.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

// The colour is the only link from a quad back to its node, so it must be unique in the scene. The
// exact comparison relies on colours reaching the list unchanged.
std::vector<Render::UiQuad> QuadsOf(const Render::DrawList2D& list, glm::vec4 color) {
    std::vector<Render::UiQuad> out;
    for (const auto& q : list.quads)
        if (q.color == color) out.push_back(q);
    return out;
}

// Corner bounds of a set of quads: corners, then texture coordinates.
struct Bounds {
    // The starting values are inside out, so the first corner replaces both ends. An empty set
    // leaves min above max, which fails the comparisons made with it.
    glm::vec2 min{1e9f}, max{-1e9f}, uvMin{1e9f}, uvMax{-1e9f};
};
Bounds BoundsOf(const std::vector<Render::UiQuad>& quads) {
    Bounds b;
    for (const auto& q : quads)
        for (int i = 0; i < 4; ++i) {
            b.min = glm::min(b.min, q.corners[i]);
            b.max = glm::max(b.max, q.corners[i]);
            b.uvMin = glm::min(b.uvMin, q.uv[i]);
            b.uvMax = glm::max(b.uvMax, q.uv[i]);
        }
    return b;
}

// The area the renderer fills: triangles 0-1-2 and 0-2-3 of each quad.
float Area(const std::vector<Render::UiQuad>& quads) {
    // Half the cross product of two sides; taking the absolute value makes the winding order
    // irrelevant.
    auto tri = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    float sum = 0.0f;
    for (const auto& q : quads)
        sum += tri(q.corners[0], q.corners[1], q.corners[2]) +
               tri(q.corners[0], q.corners[2], q.corners[3]);
    return sum;
}

void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// One colour for each box, none used twice within a scene, so that QuadsOf can tell them apart.
const glm::vec4 kBack{0.1f, 0.1f, 0.1f, 1}, kStrip{0.5f, 0.5f, 0.5f, 1}, kIn{1, 0, 0, 1},
    kHalf{0, 1, 0, 1}, kOut{0, 0, 1, 1}, kTurned{1, 1, 0, 1}, kBelow{1, 0, 1, 1};

// A 600x150 masked strip in the middle of the 1080x1920 screen, [240, 840) x [885, 1035),
// over a background, with a box beside the strip that no mask covers.
struct MaskedStrip {
    UiScene ui;
    Node* strip = nullptr;
    Node* half = nullptr;
    Node* out = nullptr;
    Node* back = nullptr;

    // Places the strip's children around its right edge at x 840: In lies wholly inside, Half
    // spans 740 to 940 and is cut in the middle, Out starts at 890, and Turned is centred on the
    // edge. Below comes after the strip as a sibling, to show that clipping ends with the subtree.
    MaskedStrip() {
        back = Paint(ui.Box("Back", nullptr, {0, 0}, {1000, 1800}), kBack);
        strip = Paint(ui.Box("Strip", nullptr, {0, 0}, {600, 150}), kStrip);
        strip->AddComponent<Mask>();
        Paint(ui.Box("In", strip, {0, 0}, {100, 100}), kIn);
        half = Paint(ui.Box("Half", strip, {300, 0}, {200, 100}), kHalf);
        out = Paint(ui.Box("Out", strip, {400, 0}, {100, 100}), kOut);
        Node* turned = Paint(ui.Box("Turned", strip, {300, 0}, {100, 100}), kTurned);
        turned->SetLocalEulerAngles({0, 0, 45});
        Paint(ui.Box("Below", nullptr, {400, 300}, {100, 100}), kBelow);
    }
    // Returns the node, so that creating and painting fit in one expression.
    static Node* Paint(Node* n, glm::vec4 color) {
        n->GetComponent<Image>()->SetColor(color);
        return n;
    }
};

TEST(Mask, CutsQuadsThatCrossItsEdgeAndDropsThoseOutside) {
    MaskedStrip s;
    const auto list = s.ui.DrawList();

    const Bounds in = BoundsOf(QuadsOf(list, kIn));
    ExpectNear(in.min, {490, 910}, "a quad inside is kept whole");
    ExpectNear(in.max, {590, 1010}, "a quad inside is kept whole");

    const auto half = QuadsOf(list, kHalf);
    ASSERT_EQ(half.size(), 1u) << "an axis-aligned cut stays one quad";
    // Half keeps 100 of its 200 pixels of width, so u must end at 0.5. An uncut texture range
    // would squeeze the whole image into what is left.
    const Bounds cut = BoundsOf(half);
    ExpectNear(cut.min, {740, 910}, "the half inside");
    ExpectNear(cut.max, {840, 1010}, "cut at the mask's right edge");
    ExpectNear(cut.uvMin, {0, 0}, "the texture is cut with it");
    ExpectNear(cut.uvMax, {0.5f, 1}, "the texture is cut with it");

    EXPECT_TRUE(QuadsOf(list, kOut).empty()) << "a quad wholly outside is not emitted";
    // A diamond centred on the edge: the half inside, whatever shape the cut takes.
    EXPECT_NEAR(Area(QuadsOf(list, kTurned)), 5000.0f, 0.5f);
    // The area alone would also fit the outer half, so this checks which side was kept.
    EXPECT_LE(BoundsOf(QuadsOf(list, kTurned)).max.x, 840.0f + 1e-3f);

    EXPECT_EQ(QuadsOf(list, kStrip).size(), 1u) << "the mask's own image draws";
    EXPECT_EQ(QuadsOf(list, kBack).size(), 1u) << "nothing outside the subtree is clipped";
    ExpectNear(BoundsOf(QuadsOf(list, kBelow)).min, {890, 1210}, "a sibling after the mask");

    // The draw list is built anew, and Out, dropped before, must come back as a single quad.
    s.strip->GetComponent<Mask>()->SetEnabled(false);
    EXPECT_EQ(QuadsOf(s.ui.DrawList(), kOut).size(), 1u) << "a switched-off mask clips nothing";
}

TEST(Mask, NestedMasksIntersect) {
    UiScene ui;
    Node* strip = ui.Box("Strip", nullptr, {0, 0}, {600, 150});
    strip->AddComponent<Mask>();
    // Half of the inner mask lies outside the outer one.
    Node* inner = ui.Rect("Inner", strip, {300, 0}, {200, 150});
    inner->AddComponent<Mask>();
    // Larger than both masks, so the result shows their overlap: the inner one spans x 740 to 940
    // and the outer one ends at 840, which leaves 740 to 840.
    MaskedStrip::Paint(ui.Box("Deep", inner, {0, 0}, {400, 400}), kIn);
    // After the inner mask's subtree only the outer one clips.
    MaskedStrip::Paint(ui.Box("After", strip, {-250, 0}, {200, 400}), kHalf);

    const auto list = ui.DrawList();
    const Bounds both = BoundsOf(QuadsOf(list, kIn));
    ExpectNear(both.min, {740, 885}, "inside both masks");
    ExpectNear(both.max, {840, 1035}, "inside both masks");
    // The box spans x 190 to 390, so the outer mask trims it at 240. Were the inner mask still in
    // force, nothing would be left, as that starts at 740.
    const Bounds after = BoundsOf(QuadsOf(list, kHalf));
    ExpectNear(after.min, {240, 885}, "the outer mask alone");
    ExpectNear(after.max, {390, 1035}, "the outer mask alone");
}

TEST(Mask, CutsTextToo) {
    MaskedStrip s;
    // A wide label starting inside the strip and running out past its right edge.
    Node* n = s.ui.Rect("Caption", s.strip, {300, 0}, {500, 100});
    auto* label = n->AddComponent<TextLabel>();
    label->SetText("SCRAP DASH SCRAP DASH");
    const glm::vec4 color{0.2f, 0.9f, 0.4f, 1};
    label->SetColor(color);
    // A colour that no box uses, so only the label's quads are collected.
    const auto text = QuadsOf(s.ui.DrawList(), color);
    ASSERT_FALSE(text.empty());
    const Bounds b = BoundsOf(text);
    EXPECT_NEAR(b.max.x, 840.0f, 1e-3f) << "cut at the mask's right edge";
    EXPECT_LT(b.uvMax.x, 1.0f) << "the text's texture is cut with it";
}

struct HitCase {
    const char* what;
    glm::vec2 point;
    const char* expected;
};

class MaskHits : public ::testing::TestWithParam<HitCase> {};

// Back spans x 40 to 1040 and y 60 to 1860, under all the points, so there is something to hit
// even where a masked image has been cut away.
TEST_P(MaskHits, OnlyTheVisiblePartOfAnImageTakesHits) {
    MaskedStrip s;
    Image* hit = s.ui.runtime->GetSystem<EventSystem>()->Raycast(GetParam().point);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetNode().Name(), GetParam().expected) << GetParam().what;
}

// (760, 920) is chosen to miss Turned, which is drawn over Half: it lies 80 left of and 40 above
// the diamond's centre, while the diamond's corners reach only about 71.
INSTANTIATE_TEST_SUITE_P(
    Points, MaskHits,
    ::testing::Values(HitCase{"inside the mask", {760, 920}, "Half"},
                      HitCase{"the cut-away part of a crossing image", {860, 960}, "Back"},
                      HitCase{"an image wholly outside", {960, 960}, "Back"},
                      HitCase{"the strip's empty space", {300, 960}, "Strip"},
                      HitCase{"the right edge is outside (half-open)", {840, 940}, "Back"}));

TEST(Mask, SwitchedOffMaskLetsHitsThrough) {
    MaskedStrip s;
    // Out covers (960, 960), where with the mask on the hit goes to Back.
    s.strip->GetComponent<Mask>()->SetEnabled(false);
    Image* hit = s.ui.runtime->GetSystem<EventSystem>()->Raycast({960, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->NodePtr(), s.out);
}

}  // namespace
