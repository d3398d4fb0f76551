// The frame's layout pass skips canvases in which nothing changed. Each case makes one change
// that the pass must catch, steps a frame, and checks that the UI stands where a full layout
// of every canvas puts it, and that the change did move the watched node.
#include <functional>
#include <map>

#include "UiTestScene.h"
#include "engine/UI/HorizontalLayout.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

// A row of three items in a layout group, a stretched panel with an anchored child, and a
// plain grouping node holding an anchored icon.
struct Rig {
    // Half the 1080x1920 reference, so the canvas scale is 0.5 and the screen and reference cases
    // below really change it.
    UiScene ui{540, 960};
    Node* row = nullptr;
    Node* items[3] = {};
    Node* panel = nullptr;
    Node* corner = nullptr;
    Node* group = nullptr;
    Node* icon = nullptr;

    Rig() {
        row = ui.Rect("Row", nullptr, {0, -300}, {600, 100});
        row->AddComponent<HorizontalLayout>()->SetSpacing(10);
        for (int i = 0; i < 3; ++i)
            items[i] = ui.Box("Item" + std::to_string(i), row, {0, 0}, {100, 80});
        panel = ui.Rect("Panel", nullptr, {0, 200}, {400, 300});
        corner = ui.Box("Corner", panel, {0, 0}, {40, 40});
        // Anchored to the panel's bottom right corner, so it moves whenever the panel's size,
        // place or pivot does. This makes it the watched node for the panel cases.
        RectTransform::Of(*corner)->SetAnchors({1, 1}, {1, 1});
        // Has no RectTransform, unlike the other nodes here.
        group = ui.runtime->CreateNode("Group", ui.canvas);
        icon = ui.Box("Icon", group, {0, 0}, {30, 30});
        // Lays out the new scene once. Without this the first frame would place everything anyway,
        // and a change that the pass fails to notice would still come out right.
        ui.Step();
    }
    RectTransform& Rect(Node* n) { return *RectTransform::Of(*n); }
};

using Corners = std::map<const Node*, std::array<glm::vec2, 4>>;

// Walks the whole subtree and stores the screen corners of each node, including inactive ones and
// those without a RectTransform.
void Collect(Node& node, Corners& out) {
    out[&node] = Layout::ScreenCorners(node);
    for (auto& child : node.Children()) Collect(*child, out);
}

// Starts from the root canvases; nested ones are reached as children. Nodes are the keys, so two
// snapshots of the same rig can be compared node by node.
Corners Snapshot(Rig& rig) {
    Corners out;
    for (Canvas* canvas : Layout::RootCanvases(*rig.ui.runtime)) Collect(canvas->GetNode(), out);
    return out;
}

struct ChangeCase {
    // Becomes the test's name suffix, so it must be unique among the cases and hold only letters,
    // digits or underscores.
    const char* name;
    std::function<void(Rig&)> change;
    // A node the change must move on screen; null where the layout keeps everything in place
    // (a row puts a moved item back, a grouping node's children keep their screen place).
    std::function<Node*(Rig&)> watched;
};

class LayoutChange : public ::testing::TestWithParam<ChangeCase> {};

// The watched node is looked up and measured before the change. After one normal frame the scene
// is recorded, then every root canvas is laid out in full and recorded again; the two records must
// agree within 0.001 pixel. A change that the frame's pass missed shows up as a difference between
// them.
TEST_P(LayoutChange, IsLaidOutAtTheNextFrameAsAFullLayoutWould) {
    Rig rig;
    Node* watched = GetParam().watched(rig);
    const auto before = watched ? Layout::ScreenCorners(*watched) : std::array<glm::vec2, 4>{};
    GetParam().change(rig);
    rig.ui.Step();
    // Taken before the full layout below, which overwrites the same nodes' places.
    const Corners seen = Snapshot(rig);
    for (Canvas* canvas : Layout::RootCanvases(*rig.ui.runtime)) {
        // The canvas comes first, because its children are placed inside its rect.
        canvas->PlaceOnScreen();
        Layout::ApplySubtree(canvas->GetNode());
    }
    const Corners full = Snapshot(rig);
    // A node missing from the first snapshot would make at() throw below, so differing counts end
    // the test here.
    ASSERT_EQ(seen.size(), full.size());
    for (const auto& [node, corners] : full)
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(seen.at(node)[k].x, corners[k].x, 1e-3f) << node->Path();
            EXPECT_NEAR(seen.at(node)[k].y, corners[k].y, 1e-3f) << node->Path();
        }
    if (watched) {
        // Agreement alone would also hold if the change had no effect at all, so the watched
        // node's first corner must differ from where it was.
        EXPECT_NE(Layout::ScreenCorners(*watched)[0], before[0]) << "nothing moved";
    }
}

// Stands after the first item in the row, so whatever changes that item's width or presence shifts
// it.
Node* SecondItem(Rig& r) {
    return r.items[1];
}

Node* Nothing(Rig&) {
    return nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Setters, LayoutChange,
    ::testing::Values(
        ChangeCase{"Anchors",
                   [](Rig& r) {
                       // The size delta stays 400x300 and is now added to the anchored area, so
                       // the panel grows to 1480x1260 canvas units and takes its corner along.
                       r.Rect(r.panel).SetAnchors({0, 0}, {1, 0.5f});
                   },
                   [](Rig& r) { return r.corner; }},
        ChangeCase{"SizeOfARowItem",
                   [](Rig& r) {
                       // The first item grows from 100 to 150, which pushes the second 50 canvas
                       // units, or 25 pixels, to the right.
                       r.Rect(r.items[0]).SetSizeDelta({150, 80});
                   },
                   SecondItem},
        ChangeCase{"SizeOfAPanel",
                   [](Rig& r) {
                       // The panel shrinks around its centre, so its bottom right corner moves 50
                       // units left and 100 up.
                       r.Rect(r.panel).SetSize({300, 100});
                   },
                   [](Rig& r) { return r.corner; }},
        ChangeCase{"AnchoredPosition",
                   [](Rig& r) {
                       r.Rect(r.panel).SetAnchoredPosition({50, 100});
                   },
                   [](Rig& r) { return r.corner; }},
        ChangeCase{"NodePositionInARow",
                   [](Rig& r) {
                       r.items[0]->SetLocalPosition({5, 5, 0});
                   },
                   Nothing},
        ChangeCase{"PositionOfAGroupingNode",
                   [](Rig& r) {
                       r.group->SetLocalPosition({120, 40, 0});
                   },
                   Nothing},
        ChangeCase{"PivotOfARowItem",
                   [](Rig& r) {
                       // The row places items by their edges, so a new pivot leaves the item where
                       // it was on screen.
                       r.Rect(r.items[0]).SetPivot({0, 0});
                   },
                   Nothing},
        ChangeCase{"PivotOfAPanel",
                   [](Rig& r) {
                       // The panel's bottom left corner now sits on the anchored point, which
                       // shifts the rect 200 units right and 150 up.
                       r.Rect(r.panel).SetPivot({0, 1});
                   },
                   [](Rig& r) { return r.corner; }},
        ChangeCase{"ParentOutOfTheRow", [](Rig& r) { r.items[0]->SetParent(r.panel); }, SecondItem},
        ChangeCase{"ParentIntoTheRow", [](Rig& r) { r.corner->SetParent(r.row); },
                   [](Rig& r) { return r.corner; }},
        ChangeCase{"SiblingOrder", [](Rig& r) { r.items[1]->SetSiblingIndex(0); }, SecondItem},
        ChangeCase{"Inactive", [](Rig& r) { r.items[0]->SetActive(false); }, SecondItem},
        ChangeCase{"ActiveAgain",
                   [](Rig& r) {
                       r.items[0]->SetActive(false);
                       // A frame must run while the item is hidden; otherwise the two switches
                       // would cancel out before any layout saw them. The row ends as it began, so
                       // no node is watched.
                       r.ui.Step();
                       r.items[0]->SetActive(true);
                   },
                   Nothing},
        ChangeCase{"NewChildInTheRow",
                   [](Rig& r) {
                       Node* n = r.ui.runtime->CreateNode("New", r.row);
                       // In front of the other items, so the second one moves by the new width
                       // plus spacing: 70 + 10 = 80 units, or 40 pixels.
                       n->SetSiblingIndex(0);
                       n->AddComponent<RectTransform>()->SetSizeDelta({70, 80});
                   },
                   SecondItem},
        ChangeCase{"Destroyed", [](Rig& r) { r.ui.runtime->Destroy(r.items[0]); }, SecondItem},
        ChangeCase{"ScreenSize", [](Rig& r) { r.ui.SetScreen(1080, 2400); },
                   [](Rig& r) { return r.corner; }},
        ChangeCase{"ReferenceResolution",
                   [](Rig& r) {
                       // The reference now equals the screen size, so the scale goes from 0.5 to
                       // 1.
                       r.ui.canvas->GetComponent<Canvas>()->SetReferenceResolution({540, 960});
                   },
                   [](Rig& r) { return r.corner; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutChange, CanvasesDrawInSortingOrderThenSceneOrderAfterChanges) {
    UiScene ui;
    Node* second = ui.AddCanvas("Second");
    Node* third = ui.AddCanvas("Third");
    // Asks for the root canvases anew on each call, without a frame in between, so every change
    // must show at once. Each name is followed by a space, the last one too.
    auto names = [&] {
        std::string out;
        for (Canvas* c : Layout::RootCanvases(*ui.runtime)) out += c->GetNode().Name() + " ";
        return out;
    };
    EXPECT_EQ(names(), "Canvas Second Third ");
    // Second and Third still share order 0 and keep their scene order between them.
    ui.canvas->GetComponent<Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(names(), "Second Third Canvas ");
    second->SetParent(third);  // a canvas inside another is no root canvas
    EXPECT_EQ(names(), "Third Canvas ");
    third->SetActive(false);
    EXPECT_EQ(names(), "Canvas ");
    // The kept scene draws after the active one, whatever the order of creation.
    ui.runtime->KeepAcrossLoads(ui.canvas);
    // Back to the same order as the others, so that only the scene order decides.
    ui.canvas->GetComponent<Canvas>()->SetSortingOrder(0);
    third->SetActive(true);
    EXPECT_EQ(names(), "Third Canvas ");
    // As a root again it joins the end of the active scene's roots, so it now follows Third
    // although it was created first.
    second->SetParent(nullptr);
    EXPECT_EQ(names(), "Third Second Canvas ");
}

}  // namespace
