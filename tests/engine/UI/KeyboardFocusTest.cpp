/*
 * Drives the keyboard focus over a live UI scene and checks where keys take it. Press queues one
 * key, runs one frame and gives the name of the node then focused, so a test reads as a chain of
 * keys and names, each step starting where the last one ended. Button clicks and drag events are
 * logged as strings in the fixture, which shows that moving the focus clicks nothing and in what
 * order a carried node reports its places. Positions are offsets from the parent's centre, with y
 * growing downwards.
 */
#include "UiTestScene.h"
#include "engine/UI/Button.h"
#include "engine/UI/DragHandler.h"
#include "engine/UI/KeyboardFocus.h"
#include "engine/UI/Mask.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Slider.h"

using namespace Engine;
using namespace Engine::UI;
using Engine::Input::NavKey;
using UiTests::UiScene;

namespace {

// AddComponent makes a Carried without arguments, so it reaches the log through this pointer,
// which SetUp aims at the running fixture's vector before any Carried exists.
std::vector<std::string>* g_carried = nullptr;

// Picked up by keys; drops onto nodes named "Slot...".
class Carried : public Component, public DragHandler {
public:
    // With this true, Confirm picks the node up and a second Confirm drops it.
    bool KeyboardCarries() const override { return true; }
    bool AcceptsDropOn(const Node& node) const override {
        // A search from position 0 can match only at the start: "SlotA" is accepted, "Part" is
        // not.
        return node.Name().rfind("Slot", 0) == 0;
    }
    void OnBeginDrag(const PointerEvent& e) override { Record("begin", e); }
    void OnDrag(const PointerEvent& e) override { Record("over", e); }
    void OnEndDrag(const PointerEvent& e) override { Record("drop", e); }

private:
    // The keys move no mouse, yet the event gives the place they reached as the node under the
    // pointer.
    static void Record(const std::string& what, const PointerEvent& e) {
        g_carried->push_back(what + ":" +
                             (e.NodeUnderPointer() ? e.NodeUnderPointer()->Name() : "-"));
    }
};

class KeyboardFocusTest : public ::testing::Test {
protected:
    void SetUp() override { g_carried = &carried; }

    Node* MakeButton(const std::string& name, glm::vec2 at, glm::vec2 size = {100, 100},
                     Node* parent = nullptr) {
        Node* n = ui.Box(name, parent, at, size);
        auto* button = n->AddComponent<Button>();
        button->OnClick().Subscribe(
            *button, [this, name](const Reactive::Unit&) { clicks.push_back(name); });
        return n;
    }
    KeyboardFocus& Focus() { return *ui.runtime->GetSystem<KeyboardFocus>(); }
    std::string Press(NavKey key) {
        Focus().Queue(key);
        ui.Step();
        return Focus().Focused() ? Focus().Focused()->Name() : "-";
    }

    UiScene ui;
    std::vector<std::string> clicks;
    std::vector<std::string> carried;
};

TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestThatWayTabReadsInOrderEnterClicks) {
    MakeButton("Left", {-300, 0});
    MakeButton("Main", {0, 0}, {300, 150});  // the largest: where the focus starts
    MakeButton("Right", {300, 0});
    MakeButton("Below", {0, 400});
    MakeButton("FarRightBelow", {300, 500});
    const struct {
        NavKey key;
        const char* focused;
    } steps[] = {
        {NavKey::Right, "Main"},                             // the first key only shows the focus
        {NavKey::Right, "Right"}, {NavKey::Right, "Right"},  // nothing further: it stays
        {NavKey::Left, "Main"},   {NavKey::Down, "Below"},
        {NavKey::Up, "Main"},     {NavKey::Next, "Right"},
        {NavKey::Next, "Below"},  {NavKey::Next, "FarRightBelow"},
        {NavKey::Next, "Left"},   {NavKey::Previous, "FarRightBelow"},
    };
    // The steps share one focus, so their order matters. Next runs Left, Main, Right, Below,
    // FarRightBelow and wraps to Left; Previous wraps the other way.
    for (const auto& s : steps) EXPECT_EQ(Press(s.key), s.focused);
    EXPECT_TRUE(clicks.empty());
    Press(NavKey::Confirm);
    EXPECT_EQ(clicks, std::vector<std::string>{"FarRightBelow"});
}

TEST_F(KeyboardFocusTest, APopupOverTheScreenTakesTheFocusAndSlidersStep) {
    MakeButton("Under", {0, 0});
    Press(NavKey::Down);
    ASSERT_EQ(Focus().Focused()->Name(), "Under");
    // A popup's dim covers the screen; only what is on the popup can take the focus.
    Node* dim = ui.Box("Dim", nullptr, {0, 0}, {1080, 1920});
    MakeButton("Ok", {0, 300}, {100, 100}, dim);
    Node* bar = ui.Box("Volume", dim, {0, -300}, {600, 60});
    bar->AddComponent<Slider>()->SetInteractable(true);
    Node* display = ui.Box("CourseBar", dim, {0, -600}, {600, 60});
    display->AddComponent<Slider>();  // shows a value; no key moves it
    // Ok lies below Under, so Down gives it although Volume is larger, 600 by 60 against 100 by
    // 100.
    EXPECT_EQ(Press(NavKey::Down), "Ok");
    EXPECT_EQ(Press(NavKey::Up), "Volume");
    // CourseBar lies further up but was never made interactable, so the focus stays.
    EXPECT_EQ(Press(NavKey::Up), "Volume");
    Press(NavKey::Right);
    Press(NavKey::Right);
    Press(NavKey::Left);
    // Two steps up and one down: 0.05, 0.10, then 0.05 again.
    EXPECT_FLOAT_EQ(bar->GetComponent<Slider>()->Value(), 0.05f);
    Press(NavKey::Confirm);
    EXPECT_TRUE(clicks.empty());
    // With the popup off, Under is uncovered and lies below Volume, so Down finds it.
    dim->SetActive(false);
    EXPECT_EQ(Press(NavKey::Down), "Under");
}

TEST_F(KeyboardFocusTest, EnterPicksUpArrowsCarryFromPlaceToPlaceEnterLetsGo) {
    ui.Box("SlotA", nullptr, {-300, 0}, {200, 200});
    ui.Box("SlotB", nullptr, {0, 0}, {200, 200});
    ui.Box("SlotC", nullptr, {300, 0}, {200, 200});
    Node* hidden = ui.Box("SlotHidden", nullptr, {600, 0}, {200, 200});
    hidden->SetActive(false);
    Node* part = ui.Box("Part", nullptr, {-300, 0}, {100, 100});
    part->AddComponent<Carried>();
    EXPECT_EQ(Press(NavKey::Down), "Part");
    // Picking up logs two entries at once: begin over Part itself, then over SlotA, the place it
    // lies in.
    Press(NavKey::Confirm);
    EXPECT_TRUE(Focus().Carrying());
    Press(NavKey::Right);
    Press(NavKey::Right);
    Press(NavKey::Right);  // the hidden place is no place
    EXPECT_EQ(Focus().CarriedOver()->Name(), "SlotC");
    Press(NavKey::Confirm);
    EXPECT_FALSE(Focus().Carrying());
    // Three Rights add only two entries, SlotB and SlotC: a key that finds no further place sends
    // no drag event.
    EXPECT_EQ(carried, (std::vector<std::string>{"begin:Part", "over:SlotA", "over:SlotB",
                                                 "over:SlotC", "drop:SlotC"}));
}

TEST_F(KeyboardFocusTest, APopupOverACarriedThingLetsItGoWhereItWas) {
    ui.Box("SlotA", nullptr, {-300, 0}, {200, 200});
    ui.Box("SlotB", nullptr, {0, 0}, {200, 200});
    Node* part = ui.Box("Part", nullptr, {-300, 0}, {100, 100});
    part->AddComponent<Carried>();
    Press(NavKey::Down);
    Press(NavKey::Confirm);
    Press(NavKey::Right);
    Node* dim = ui.Box("Dim", nullptr, {0, 0}, {1080, 1920});
    MakeButton("Resume", {0, 300}, {100, 100}, dim);
    EXPECT_EQ(Press(NavKey::Down), "Resume");
    EXPECT_FALSE(Focus().Carrying());
    // The drop goes to SlotB, the last place carried over, not back to SlotA where the part was
    // picked up.
    EXPECT_EQ(carried,
              (std::vector<std::string>{"begin:Part", "over:SlotA", "over:SlotB", "drop:SlotB"}));
    Press(NavKey::Confirm);
    EXPECT_EQ(clicks, std::vector<std::string>{"Resume"});
}

TEST_F(KeyboardFocusTest, AStripScrollsToShowWhatTheFocusReaches) {
    // A viewport 300 wide showing three of six buttons 100 apart.
    Node* viewport = ui.Box("Viewport", nullptr, {0, 0}, {300, 100});
    viewport->AddComponent<Mask>();
    // Shifted by half of the 300 units that do not fit, so the content's left edge meets the
    // viewport's: 150 - 300 = -150.
    Node* content = ui.Rect("Content", viewport, {150, 0}, {600, 100});
    auto* scroll = viewport->AddComponent<ScrollView>();
    scroll->SetContent(content->GetComponent<RectTransform>());
    for (int i = 0; i < 6; ++i) {
        MakeButton("Item" + std::to_string(i), {-250.0f + 100.0f * i, 0}, {100, 100}, content);
    }
    ui.Step();
    EXPECT_EQ(Press(NavKey::Next), "Item0");
    // Item3 to Item5 start outside the mask, so the focus must reach buttons that are clipped away
    // and scroll them in.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(Press(NavKey::Right), "Item" + std::to_string(i));
    // Item5 ends flush with the content's right edge, so showing it whole takes the full 300 units
    // of scroll.
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 1.0f);
    const glm::vec2 shown = Layout::ScreenCenter(*Focus().Focused());
    EXPECT_TRUE(Layout::ContainsScreenPoint(*viewport, shown));
    for (int i = 4; i >= 0; --i) EXPECT_EQ(Press(NavKey::Left), "Item" + std::to_string(i));
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.0f);
}

}  // namespace
