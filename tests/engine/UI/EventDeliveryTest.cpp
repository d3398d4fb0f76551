/*
 * Checks how queued pointer input turns into button clicks and drag callbacks. The tests build
 * boxes in a UiScene, queue presses, moves and releases, and run frames with ui.Step(); the
 * callbacks append to two string lists that are then compared with the expected ones. Drag records
 * go through a global pointer to the fixture's list, so it must be set before a drag begins.
 */
#include "UiTestScene.h"
#include "engine/UI/Button.h"
#include "engine/UI/DragHandler.h"
#include "engine/UI/EventSystem.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

// Global because AddComponent builds the recorder without arguments; SetUp points it at the
// running test's list.
std::vector<std::string>* g_drags = nullptr;

class DragRecorder : public Component, public DragHandler {
public:
    void OnBeginDrag(const PointerEvent& e) override { Record("begin", e); }
    void OnDrag(const PointerEvent& e) override { Record("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Record("end", e); }

private:
    // Entries read event:node@x, with "-" when no node is under the pointer and x cut to a whole
    // number, as in begin:Cell@600. All recorders share one list, so an entry does not tell which
    // of them wrote it.
    void Record(const std::string& what, const PointerEvent& e) {
        Node* under = e.NodeUnderPointer();
        g_drags->push_back(what + ":" + (under ? under->Name() : "-") + "@" +
                           std::to_string(static_cast<int>(e.position.x)));
    }
};

class EventDelivery : public ::testing::Test {
protected:
    void SetUp() override { g_drags = &drags; }

    Button* MakeButton(const std::string& name, glm::vec2 at) {
        Node* n = ui.Box(name, nullptr, at, {100, 100});
        auto* button = n->AddComponent<Button>();
        button->OnClick().Subscribe(
            *button, [this, name](const Reactive::Unit&) { clicks.push_back(name); });
        return button;
    }
    void Press(glm::vec2 p) { ui.Pointer().QueuePress(p); }
    void Move(glm::vec2 p) { ui.Pointer().QueueMove(p); }
    void Release(glm::vec2 p) { ui.Pointer().QueueRelease(p); }

    UiScene ui;
    std::vector<std::string> clicks;
    std::vector<std::string> drags;
};

// Centres of buttons A and B, 100 left and right of the middle of the 1080x1920 screen: A spans x
// 390 to 490, B 590 to 690.
const glm::vec2 kA{440, 960}, kB{640, 960};

TEST_F(EventDelivery, ClickNeedsPressAndReleaseOnTheSameButton) {
    MakeButton("A", {-100, 0});
    MakeButton("B", {100, 0});
    struct Case {
        glm::vec2 press, release;
        bool sameFrame;
        std::vector<std::string> expected;
    };
    // The second case puts press and release into one frame; the last releases at (540, 200), over
    // neither button.
    const Case cases[] = {{kA, kA, false, {"A"}},
                          {kA, kA, true, {"A"}},
                          {kA, kB, false, {}},
                          {kB, kA, false, {}},
                          {kA, {540, 200}, false, {}}};
    for (const Case& c : cases) {
        // The buttons live through all the cases, so clicks from the case before must go first.
        clicks.clear();
        Press(c.press);
        if (!c.sameFrame) ui.Step();
        Release(c.release);
        ui.Step();
        EXPECT_EQ(clicks, c.expected) << "press " << c.press.x << " release " << c.release.x;
    }
}

TEST_F(EventDelivery, DisabledButtonsIgnoreClicks) {
    Button* a = MakeButton("A", {-100, 0});
    a->SetInteractable(false);
    Press(kA);
    Release(kA);
    ui.Step();
    // Interactable again, so that only the disabled component can stop the second click.
    a->SetInteractable(true);
    a->SetEnabled(false);
    Press(kA);
    Release(kA);
    ui.Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(a->ClickCount(), 0);
}

TEST_F(EventDelivery, PressOnAChildImageClicksTheButtonAbove) {
    Button* a = MakeButton("A", {-100, 0});
    // Icon covers the middle of A, so the hit lands on a node without a button and the click has
    // to reach its parent.
    ui.Box("Icon", &a->GetNode(), {0, 0}, {40, 40});
    Press(kA);
    ui.Step();
    Release(kA);
    ui.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(EventDelivery, DragBeginsPastTheThresholdAndFollowsEveryMove) {
    Node* icon = ui.Box("Icon", nullptr, {-100, 0}, {100, 100});
    icon->AddComponent<DragRecorder>();
    ui.Box("Cell", nullptr, {100, 0}, {100, 100});
    Press(kA);
    Move(kA + glm::vec2(5, 0));  // under the 10 pixel threshold
    ui.Step();
    EXPECT_TRUE(drags.empty());
    // 160 pixels from the press: this move both begins the drag and gives the first drag call. The
    // second move of the frame is delivered too, not merged with it.
    Move({600, 960});
    Move(kB);
    ui.Step();
    // Releasing at a new place gives one more drag call before the end; 700 lies past Cell's right
    // edge at 690.
    Release({700, 960});
    ui.Step();
    EXPECT_EQ(drags, (std::vector<std::string>{"begin:Cell@600", "drag:Cell@600", "drag:Cell@640",
                                               "drag:-@700", "end:-@700"}));
}

TEST_F(EventDelivery, DragsGoToTheNearestEnabledHandlerAndSuppressTheClick) {
    Node* tray = ui.Box("Tray", nullptr, {0, 0}, {600, 200});
    tray->AddComponent<DragRecorder>();
    Button* a = MakeButton("A", {0, 0});
    a->GetNode().SetParent(tray);
    auto* own = a->GetNode().AddComponent<DragRecorder>();
    own->SetEnabled(false);  // a held part: its handler is off, the tray's takes the drag
    Press({540, 960});
    ui.Step();
    // 40 pixels pass the threshold but stay on A, which ends at 590, so without the drag this
    // release would click.
    Move({580, 960});
    Release({580, 960});
    ui.Step();
    EXPECT_EQ(drags, (std::vector<std::string>{"begin:A@580", "drag:A@580", "end:A@580"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventDelivery, CurrentHitFollowsThePointer) {
    Node* box = ui.Box("Box", nullptr, {0, 0}, {100, 100});
    auto* events = ui.runtime->GetSystem<EventSystem>();
    Move({540, 960});
    ui.Step();
    EXPECT_EQ(events->NodeUnderPointer(), box);
    Move({10, 10});
    ui.Step();
    EXPECT_EQ(events->NodeUnderPointer(), nullptr);
}

TEST_F(EventDelivery, AHandlerDestroyedMidDragHearsNothingMore) {
    Node* icon = ui.Box("Icon", nullptr, {-100, 0}, {100, 100});
    icon->AddComponent<DragRecorder>();
    Press(kA);
    Move(kB);
    ui.Step();
    // The drag is still open here: no release has been queued, and the two records so far must
    // stay the only ones.
    ui.runtime->Destroy(icon);
    ui.Step();
    Move({700, 960});
    Release({700, 960});
    ui.Step();
    EXPECT_EQ(drags, (std::vector<std::string>{"begin:-@640", "drag:-@640"}));
}

}  // namespace
