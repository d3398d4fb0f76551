/*
 * Checks which image a screen point hits, by calling the event system's Raycast directly instead
 * of queueing pointer input. The tests place boxes on the 1080x1920 canvas of a UiScene, change
 * their state, order or rotation, and compare the node found at chosen points. No frame is stepped
 * between a change and the next query, so a raycast must see changes at once.
 */
#include "UiTestScene.h"
#include "engine/UI/EventSystem.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

// Gives the node of the topmost image at p, or null when no image takes the hit.
Node* HitAt(UiScene& ui, glm::vec2 p) {
    Image* hit = ui.runtime->GetSystem<EventSystem>()->Raycast(p);
    return hit ? hit->NodePtr() : nullptr;
}

struct EdgeCase {
    glm::vec2 point;
    bool hits;
};

class ImageEdges : public ::testing::TestWithParam<EdgeCase> {};

// A 100x100 box centred on the 1080x1920 screen spans [490, 590) x [910, 1010): the top and
// left edges belong to it, the right and bottom ones to whatever lies next to it.
TEST_P(ImageEdges, TopLeftEdgesHitRightBottomEdgesDoNot) {
    UiScene ui;
    Node* box = ui.Box("Box", nullptr, {0, 0}, {100, 100});
    // A miss and a hit on another node both count as not hitting the box.
    EXPECT_EQ(HitAt(ui, GetParam().point) == box, GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(Points, ImageEdges,
                         ::testing::Values(EdgeCase{{490, 910}, true},
                                           EdgeCase{{589.9f, 1009.9f}, true},
                                           EdgeCase{{540, 960}, true}, EdgeCase{{590, 950}, false},
                                           EdgeCase{{540, 1010}, false},
                                           EdgeCase{{489.9f, 950}, false}));

// Left spans x 440 to 540 and Right 540 to 640, so the shared edge at 540 must go to Right alone.
TEST(HitTest, AdjacentCellsShareNoPoint) {
    UiScene ui;
    Node* left = ui.Box("Left", nullptr, {-50, 0}, {100, 100});
    Node* right = ui.Box("Right", nullptr, {50, 0}, {100, 100});
    EXPECT_EQ(HitAt(ui, {539.99f, 960}), left);
    EXPECT_EQ(HitAt(ui, {540, 960}), right);
}

// Each switch is turned back before the next one is tried, so one cause at a time lets the hit
// through to Back. Front stays inactive at the end, which leaves Back as the image that the
// disabled canvas must hide.
TEST(HitTest, SwitchedOffOrNonTargetImagesLetHitsThrough) {
    UiScene ui;
    Node* back = ui.Box("Back", nullptr, {0, 0}, {400, 400});
    Node* front = ui.Box("Front", nullptr, {0, 0}, {100, 100});
    auto* image = front->GetComponent<Image>();
    EXPECT_EQ(HitAt(ui, {540, 960}), front);
    image->SetEnabled(false);
    EXPECT_EQ(HitAt(ui, {540, 960}), back);
    image->SetEnabled(true);
    image->SetRaycastTarget(false);
    EXPECT_EQ(HitAt(ui, {540, 960}), back);
    image->SetRaycastTarget(true);
    front->SetActive(false);
    EXPECT_EQ(HitAt(ui, {540, 960}), back);
    ui.canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitAt(ui, {540, 960}), nullptr);
}

TEST(HitTest, TopmostIsTheLastDrawn) {
    UiScene ui;
    Node* parent = ui.Box("Parent", nullptr, {0, 0}, {300, 300});
    Node* first = ui.Box("First", nullptr, {0, 0}, {200, 200});
    Node* child = ui.Box("Child", first, {0, 0}, {50, 50});
    // Later spans x 590 to 790 and First 440 to 640, so they overlap at 600, while 400 is covered
    // by Parent alone.
    Node* later = ui.Box("Later", nullptr, {150, 0}, {200, 200});
    EXPECT_EQ(HitAt(ui, {540, 960}), child);  // deeper child over its parent
    EXPECT_EQ(HitAt(ui, {600, 960}), later);  // later sibling over the earlier one
    EXPECT_EQ(HitAt(ui, {400, 960}), parent);
    // An index past the last sibling puts the node at the end, so First is now drawn over Later.
    first->SetSiblingIndex(10);
    EXPECT_EQ(HitAt(ui, {600, 960}), first);
}

TEST(HitTest, NestedAndLaterCanvases) {
    UiScene ui;
    ui.Box("Back", nullptr, {0, 0}, {400, 400});
    Node* inner = ui.AddCanvas("Inner", ui.canvas);
    Node* innerBox = ui.Box("InnerBox", inner, {0, 0}, {100, 100});
    EXPECT_EQ(HitAt(ui, {540, 960}), innerBox);
    inner->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitAt(ui, {540, 960})->Name(), "Back");
    inner->GetComponent<Canvas>()->SetEnabled(true);

    // A second root canvas with the same sorting order draws after the first, so Cover, which
    // fills the screen, hides everything there.
    Node* overlay = ui.AddCanvas("Overlay");
    Node* cover = ui.Box("Cover", overlay, {0, 0}, {1080, 1920});
    EXPECT_EQ(HitAt(ui, {540, 960}), cover);
    // Raising the outer canvas lifts the nested one with it: InnerBox is on top again although
    // Inner's own order was not touched.
    ui.canvas->GetComponent<Canvas>()->SetSortingOrder(1);
    EXPECT_EQ(HitAt(ui, {540, 960}), innerBox);
}

// The square reaches 50 from its centre along its sides' normals and about 70.7 along its
// diagonals. (600, 960) is 60 to the right, so it is hit only when a corner points that way; (585,
// 1005) is about 63.6 along a diagonal, so it is hit only while the square is upright.
TEST(HitTest, RotatedRectsAreHitWhereTheyAreDrawn) {
    UiScene ui;
    Node* box = ui.Box("Box", nullptr, {0, 0}, {100, 100});
    // (600, 960) is outside the upright square, (585, 1005) inside its corner.
    EXPECT_EQ(HitAt(ui, {600, 960}), nullptr);
    EXPECT_EQ(HitAt(ui, {585, 1005}), box);
    box->SetEulerAngles({0, 0, 45});
    EXPECT_EQ(HitAt(ui, {600, 960}), box);
    EXPECT_EQ(HitAt(ui, {585, 1005}), nullptr);
    // Seen from the side the rect has no width on screen, so even its centre is missed.
    box->SetEulerAngles({0, 90, 0});  // edge-on
    EXPECT_EQ(HitAt(ui, {540, 960}), nullptr);
}

TEST(HitTest, ScaledCanvasHitsInScreenPixels) {
    UiScene ui(540, 960);
    // At scale 0.5 the box is centred on (270, 480) and spans x 245 to 295, so 246 is inside and
    // 244 is not.
    Node* box = ui.Box("Box", nullptr, {0, 0}, {100, 100});  // 50x50 pixels on screen
    EXPECT_EQ(HitAt(ui, {246, 456}), box);
    EXPECT_EQ(HitAt(ui, {244, 456}), nullptr);
}

}  // namespace
