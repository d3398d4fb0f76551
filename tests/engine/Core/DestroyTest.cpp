/*
 * Covers when nodes and components go away after Destroy and which hooks they hear on the way. A
 * request only marks its target; the removal comes at the end of the frame, so each test asks,
 * calls Step and then looks at Refs and recorded hooks. Refs turn empty when their object is gone,
 * which lets the tests look at it without touching a dead pointer. Delayed requests are tested by
 * counting frames.
 */
#include "TestComponents.h"

using namespace Engine;
using namespace CoreTests;

namespace {

class DestroyTest : public CoreTest {
protected:
    // p (recorder "p") with child c (recorder "c") and grandchild g (recorder "g").
    void MakeTree() {
        parent = runtime->CreateNode("p");
        AddRecorder(parent, "p");
        child = runtime->CreateNode("c", parent);
        AddRecorder(child, "c");
        grandchild = runtime->CreateNode("g", child);
        AddRecorder(grandchild, "g");
        // One frame gets the start hooks over with and Take drops what was heard, so the tests
        // begin with a running tree and an empty record.
        runtime->Step(0.01f);
        Take();
    }
    Node* parent = nullptr;
    Node* child = nullptr;
    Node* grandchild = nullptr;
};

TEST_F(DestroyTest, NodeGoesAtTheEndOfTheFrameWithItsSubtree) {
    MakeTree();
    Ref<Node> p(parent), c(child), g(grandchild);
    Ref<HookRecorder> gr(grandchild->GetComponent<HookRecorder>());
    // A Ref converted to the base type must turn empty together with the one it came from.
    Ref<Component> asBase = gr;

    runtime->Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyPending());
    EXPECT_TRUE(p && c && g && gr);  // still there for the rest of the frame
    runtime->Step(0.01f);

    // The frame still ran for them; then every disable before any destroy.
    EXPECT_EQ(Take(), (Hooks{"p:frame", "c:frame", "g:frame", "p:disable", "c:disable", "g:disable",
                             "p:destroy", "c:destroy", "g:destroy"}));
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_FALSE(gr);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(gr == nullptr);
    EXPECT_EQ(gr.Get(), nullptr);
    EXPECT_TRUE(runtime->Scenes().ActiveScene().Roots().empty());
}

TEST_F(DestroyTest, ComponentGoesAloneAndIsHiddenAtOnce) {
    MakeTree();
    // Added after the recorder "c", so a lookup finds "c" first for as long as that one is not
    // being destroyed.
    auto* extra = AddRecorder(child, "extra");
    Take();
    Ref<HookRecorder> first(child->GetComponent<HookRecorder>());
    runtime->Destroy(first.Get());
    // Lookups skip a component that is on its way out.
    EXPECT_EQ(child->GetComponent<HookRecorder>(), extra);
    runtime->Step(0.01f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Ref<Node>(child));
    EXPECT_EQ(child->Components().size(), 1u);
    Hooks heard = Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "c:destroy"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "extra:destroy"), 0);
}

TEST_F(DestroyTest, RepeatedRequestsDestroyOnce) {
    MakeTree();
    // Three requests for the child are open at once, and the grandchild has one of its own besides
    // going with its parent. Each must still hear destroy once.
    runtime->Destroy(child, 1.0f);
    runtime->Destroy(child);  // the sooner request wins
    runtime->Destroy(child, 0.5f);
    runtime->Destroy(grandchild);
    Ref<Node> c(child);
    runtime->Step(0.01f);
    EXPECT_FALSE(c);
    Hooks heard = Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "c:destroy"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "g:destroy"), 1);
    // 120 frames of 0.01 make 1.2 seconds, past the longest delay of 1.0, so both leftover
    // requests come due while the child is already gone.
    for (int i = 0; i < 120; ++i) runtime->Step(0.01f);  // the delayed requests find nothing
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "p:destroy"), 0);
}

// Destroys another node from its own OnDestroy: both go in the same end of frame.
class TakesAlong : public Component {
public:
    Ref<Node> other;
    void OnDestroy() override { GetRuntime().Destroy(other.Get()); }
};

TEST_F(DestroyTest, DestroyAskedDuringDestroyHappensInTheSameFrame) {
    MakeTree();
    Node* first = runtime->CreateNode("first");
    // The request for parent is made while the removal at the end of the frame is already under
    // way, so that pass must also take in targets added during it.
    first->AddComponent<TakesAlong>()->other = parent;
    Ref<Node> p(parent);
    runtime->Destroy(first);
    runtime->Step(0.01f);
    EXPECT_FALSE(p);
}

struct DelayCase {
    float delay;
    float frame;
    int framesUntilGone;
};

class DelayedDestroyTest : public CoreTest, public ::testing::WithParamInterface<DelayCase> {};

// Gone at the end of the first frame by whose end `delay` seconds have passed.
TEST_P(DelayedDestroyTest, GoesInTheFrameItsTimeHasPassed) {
    const DelayCase& c = GetParam();
    Node* node = runtime->CreateNode("n");
    Ref<Node> ref(node);
    runtime->Destroy(node, c.delay);
    int frames = 0;
    // The limit ends the loop if the node never goes; the count then differs from the expected one
    // and the test fails instead of hanging.
    while (ref && frames < 1000) {
        runtime->Step(c.frame);
        ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilGone) << "delay " << c.delay << " with frames of " << c.frame;
}

// With a delay of 0.3 and frames of 0.016, 18 frames reach 0.288 and 19 reach 0.304, so the node
// goes in the 19th. Where the delay is a whole number of frames, as 0.2 by 0.02, float rounding
// must not cost one more frame. A delay of 0 still takes the first frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroyTest,
                         ::testing::Values(DelayCase{0.0f, 0.1f, 1}, DelayCase{0.05f, 0.1f, 1},
                                           DelayCase{0.5f, 0.1f, 5}, DelayCase{0.3f, 0.1f, 3},
                                           DelayCase{0.2f, 0.02f, 10}, DelayCase{0.3f, 0.016f, 19},
                                           DelayCase{1.0f, 0.25f, 4}, DelayCase{2.0f, 1.0f, 2}));

TEST_F(DestroyTest, DelayedDestroyKeepsTheNodeRunningUntilThen) {
    MakeTree();
    runtime->Destroy(parent, 0.02f);
    // A delayed request does not mark the node until its time has come, so code that checks for
    // pending nodes still treats it as alive.
    EXPECT_FALSE(parent->IsDestroyPending());
    runtime->Step(0.01f);
    EXPECT_EQ(Take(), (Hooks{"p:frame", "c:frame", "g:frame"}));
    runtime->Step(0.01f);
    Hooks heard = Take();
    ASSERT_FALSE(heard.empty());
    // Destroy hooks run parent first, so the grandchild's being last shows that the whole tree
    // went in the second frame.
    EXPECT_EQ(heard.back(), "g:destroy");
}

}  // namespace
