/*
 * Starts one-shot timers and records the number of the frame in which each fires. RunFrames sets
 * the current number before stepping, and the callback from Start copies it into the fired list
 * that RunFrames returns. The tests cover rounding, start time, early ends, a timer's tie to a
 * node and the order of timers due together.
 */
#include "../Core/TestComponents.h"

using namespace Engine;
using namespace Engine::Reactive;
using namespace CoreTests;

namespace {

class DelayTimerTest : public CoreTest {
protected:
    // Frame numbers (1-based) in which the timer fired.
    std::vector<int> RunFrames(float frame, int count) {
        for (int i = 1; i <= count; ++i) {
            // Set before the step, because the callback reads it while the step runs.
            current = i;
            runtime->Step(frame);
        }
        return fired;
    }
    Subscription Start(double seconds, SubscriptionOwner owner) {
        return runtime->Timer(seconds).Subscribe(owner,
                                                 [this](const Unit&) { fired.push_back(current); });
    }
    Subscription Start(double seconds) { return Start(seconds, timers); }
    SubscriptionBag timers;
    std::vector<int> fired;
    int current = 0;
};

struct TimerCase {
    // Widened to double, 0.3f is about 0.3000000119 while three frames of 0.1f sum to about
    // 0.3000000045, yet frame 3 is expected, so a shortfall this small must count as elapsed.
    float delay;  // as game code holds it, single precision
    float frame;
    int firingFrame;
};

class DelayTimerTable : public DelayTimerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(DelayTimerTable, FiresOnceInTheFrameItsTimeHasPassed) {
    Start(GetParam().delay);
    // 80 frames run well past the latest case, frame 50, so a second firing would show up in the
    // list.
    EXPECT_EQ(RunFrames(GetParam().frame, 80), std::vector<int>{GetParam().firingFrame})
        << "delay " << GetParam().delay << " with frames of " << GetParam().frame;
}

INSTANTIATE_TEST_SUITE_P(Spans, DelayTimerTable,
                         ::testing::Values(TimerCase{0.5f, 0.1f, 5}, TimerCase{0.3f, 0.1f, 3},
                                           TimerCase{0.05f, 0.1f, 1}, TimerCase{1.0f, 0.02f, 50},
                                           TimerCase{0.2f, 0.02f, 10}, TimerCase{0.5f, 0.016f, 32},
                                           TimerCase{0.00005f, 0.016f, 1},
                                           TimerCase{3.0f, 0.25f, 12}, TimerCase{0.0f, 0.1f, 1}));

TEST_F(DelayTimerTest, CountsFromWhenItWasStarted) {
    runtime->Step(0.1f);
    runtime->Step(0.1f);
    Start(0.3f);
    // Frame numbers start again at 1 here, so 3 means the two earlier steps did not count.
    EXPECT_EQ(RunFrames(0.1f, 6), std::vector<int>{3});
}

TEST_F(DelayTimerTest, EndedBeforeItsTimeNeverFires) {
    Subscription s = Start(0.2);
    runtime->Step(0.1f);
    s.End();
    EXPECT_TRUE(RunFrames(0.1f, 5).empty());
}

TEST_F(DelayTimerTest, TiedToANodeDestroyedFirstNeverFires) {
    Node* node = runtime->CreateNode("n");
    Start(0.5, *node);
    runtime->Destroy(node, 0.2f);
    EXPECT_TRUE(RunFrames(0.1f, 10).empty());
}

TEST_F(DelayTimerTest, FiresWhileItsNodeIsInactive) {
    Node* node = runtime->CreateNode("popup");
    Start(0.2, *node);
    node->SetActive(false);
    EXPECT_EQ(RunFrames(0.1f, 4), std::vector<int>{2});
}

TEST_F(DelayTimerTest, TimersDueTogetherFireInStartOrder) {
    std::vector<std::string> order;
    runtime->Timer(0.2).Subscribe(timers, [&](const Unit&) { order.push_back("late-start"); });
    runtime->Timer(0.1).Subscribe(timers, [&](const Unit&) { order.push_back("early-due"); });
    runtime->Timer(0.2).Subscribe(timers, [&](const Unit&) { order.push_back("second"); });
    // One long frame passes all three times, so order goes by due time first and start order
    // second.
    runtime->Step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"early-due", "late-start", "second"}));
}

}  // namespace
