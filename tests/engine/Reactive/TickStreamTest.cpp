/*
 * Checks when the parts of a frame run. The physics cases feed frame lengths to Step and count the
 * fixed 0.02 s steps that result; unused time is kept for later frames. The order test hooks a
 * component, streams, a watcher, a timer and a routine into one frame and compares the log they
 * write. The last test checks the frame counter and the clock, which are not subject to the
 * physics limit.
 */
#include "../Core/TestComponents.h"
#include "engine/Reactive/SubscriptionBag.h"

using namespace Engine;
using namespace Engine::Reactive;
using namespace CoreTests;

namespace {

// The two lists run in parallel: entry i of ticksPerFrame is the number of steps expected in frame
// i. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct PhysicsCase {
    const char* name;
    std::vector<float> frames;
    std::vector<int> ticksPerFrame;
};

class PhysicsTicksTest : public CoreTest, public ::testing::WithParamInterface<PhysicsCase> {};

TEST_P(PhysicsTicksTest, StepsAsTheAccumulatedTimeAsks) {
    int ticks = 0;
    auto s = runtime->EveryPhysicsStep().Subscribe([&](const Unit&) { ++ticks; });
    std::vector<int> perFrame;
    for (float f : GetParam().frames) {
        ticks = 0;
        runtime->Step(f);
        perFrame.push_back(ticks);
    }
    EXPECT_EQ(perFrame, GetParam().ticksPerFrame);
}

// In ShortFrames the saved time goes 0.016 (no step), 0.032 (one step, 0.012 left), 0.028, 0.024,
// 0.020. The limit applies to the frame, not to the saved time: 0.3 counts as 0.25, giving 12
// steps with 0.01 left, and the next 0.25 makes 0.26 and so 13. Negative and NaN lengths add
// nothing and leave the saved time intact, so the 0.02 after them gives its one step.
INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicsTicksTest,
    ::testing::Values(
        PhysicsCase{"ShortFrames", {0.016f, 0.016f, 0.016f, 0.016f, 0.016f}, {0, 1, 1, 1, 1}},
        PhysicsCase{"ExactSteps", {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        PhysicsCase{"SeveralPerFrame", {0.05f, 0.05f, 0.1f}, {2, 3, 5}},
        PhysicsCase{"ZeroLength", {0.0f, 0.0f}, {0, 0}},
        // Long frames run at most 0.25 s of physics; the remainder carries on.
        PhysicsCase{"LongFrameIsCapped", {1.0f, 0.01f}, {12, 1}},
        PhysicsCase{"TwoLongFrames", {0.3f, 0.3f}, {12, 13}},
        PhysicsCase{"BrokenFrameLengths", {-1.0f, std::nanf(""), 0.02f}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class TickOrderTest : public CoreTest {};

// One of each per-frame stream, recording where in the frame it runs.
class OrderProbe : public Component {
public:
    void OnStart() override { Record("start"); }
    void OnPhysicsStep() override { Record("physics hook"); }
    void OnFrame() override { Record("frame hook"); }
};

Reactive::FrameRoutine RecordEachFrame() {
    for (;;) {
        // Waits before recording, so that Start itself logs nothing and the entry falls inside the
        // frame.
        co_await NextFrame{};
        Record("routine");
    }
}

TEST_F(TickOrderTest, OneFrameRunsInTheDesignedOrder) {
    runtime->CreateNode("probe")->AddComponent<OrderProbe>();
    SubscriptionBag bag;
    runtime->EveryPhysicsStep().Subscribe(bag, [](const Unit&) { Record("physics ticks"); });
    runtime->EveryFrame().Subscribe(bag, [](const int64_t&) { Record("frame ticks"); });
    int sample = 0;
    // The sampled number grows on every look, so the watcher has a change to report in this frame.
    runtime->WatchChanges<int>([&] { return ++sample; }).Subscribe(bag, [](const int&) {
        Record("watcher");
    });
    runtime->Timer(0.02).Subscribe(bag, [](const Unit&) { Record("timer"); });
    runtime->Routines().Start(RecordEachFrame());
    // Discards what the setup may have logged, so the comparison covers the one frame only.
    Take();
    // Just long enough for one physics step and for the timer to come due.
    runtime->Step(0.02f);
    EXPECT_EQ(Take(), (Hooks{"start", "physics hook", "physics ticks", "frame hook", "frame ticks",
                             "watcher", "timer", "routine"}));
}

TEST_F(TickOrderTest, FrameTicksCarryTheFrameCount) {
    std::vector<int64_t> frames;
    auto s = runtime->EveryFrame().Subscribe([&](const int64_t& n) { frames.push_back(n); });
    runtime->Step(0.01f);
    runtime->Step(0.0f);
    runtime->Step(0.5f);
    // A frame of length zero is counted too, and the 0.5 s frame is counted once and reaches the
    // clock uncut: 0.01 + 0 + 0.5 = 0.51.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_FLOAT_EQ(runtime->GetTime().deltaTime, 0.5f);
    EXPECT_NEAR(runtime->GetTime().time, 0.51, 1e-6);
}

}  // namespace
