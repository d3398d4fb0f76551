/*
 * Runs small coroutines on the runtime's routine scheduler and checks in which frame each one goes
 * on. The helper Frames raises a counter and then steps the runtime; routines that record a frame
 * read that counter through a pointer, so a recorded 0 means before any frame. Endless routines
 * are checked by their step count instead, including those started from component hooks or stopped
 * early.
 */
#include "../Core/TestComponents.h"

using namespace Engine;
using namespace Engine::Reactive;
using namespace CoreTests;

namespace {

// Routines are named coroutine functions: their parameters live in the coroutine frame.
FrameRoutine CountFrames(int* steps) {
    for (;;) {
        // Counts before it waits, so the total is one from the start plus one for each later
        // frame.
        ++*steps;
        co_await NextFrame{};
    }
}

FrameRoutine WaitThenMark(double seconds, int* doneInFrame, const int* frame) {
    // The frame number is read through the pointer after the wait, so it is that of the frame the
    // routine went on in.
    co_await WaitSeconds{seconds};
    *doneInFrame = *frame;
}

FrameRoutine WaitForFlag(const bool* flag, int* doneInFrame, const int* frame) {
    co_await WaitUntil{[flag] { return *flag; }};
    *doneInFrame = *frame;
}

FrameRoutine Child(std::vector<std::string>* log, const int* frame) {
    log->push_back("child begins " + std::to_string(*frame));
    co_await NextFrame{};
    log->push_back("child step " + std::to_string(*frame));
    co_await WaitSeconds{0.3};
    log->push_back("child ends " + std::to_string(*frame));
}

FrameRoutine Parent(std::vector<std::string>* log, const int* frame) {
    log->push_back("parent begins " + std::to_string(*frame));
    co_await Child(log, frame);
    log->push_back("parent goes on " + std::to_string(*frame));
    co_await NextFrame{};
    log->push_back("parent ends " + std::to_string(*frame));
}

FrameRoutine Quick() {
    co_return;
}

FrameRoutine AwaitsQuick(std::vector<std::string>* log) {
    co_await Quick();
    log->push_back("after quick");
}

class FrameRoutineTest : public CoreTest {
protected:
    void Frames(int count, float length = 0.1f) {
        for (int i = 0; i < count; ++i) {
            // Raised first so that routines resumed inside Step see the number of the frame in
            // progress.
            ++frame;
            runtime->Step(length);
        }
    }
    int frame = 0;
};

TEST_F(FrameRoutineTest, RunsItsFirstStepAtOnceThenOneStepPerFrame) {
    int steps = 0;
    runtime->Routines().Start(CountFrames(&steps));
    EXPECT_EQ(steps, 1);
    Frames(3);
    EXPECT_EQ(steps, 4);
}

// Starts a routine from one of its hooks.
class Starter : public Component {
public:
    int steps = 0;
    bool fromFrame = false;
    void OnStart() override {
        if (!fromFrame) GetRuntime().StartRoutine(NodePtr(), CountFrames(&steps));
    }
    void OnFrame() override {
        // The second flag keeps this to one start, though the hook runs again in later frames.
        if (fromFrame && !_started) {
            _started = true;
            GetRuntime().StartRoutine(NodePtr(), CountFrames(&steps));
        }
    }

private:
    bool _started = false;
};

TEST_F(FrameRoutineTest, StartedDuringAFrameTakesItsNextStepNextFrame) {
    for (bool fromFrame : {false, true}) {
        auto* starter = runtime->CreateNode("starter")->AddComponent<Starter>();
        // Set before the first frame, because OnStart reads it when that frame starts the
        // component.
        starter->fromFrame = fromFrame;
        Frames(1);
        EXPECT_EQ(starter->steps, 1) << (fromFrame ? "started in OnFrame" : "started in OnStart");
        Frames(2);
        EXPECT_EQ(starter->steps, 3) << (fromFrame ? "started in OnFrame" : "started in OnStart");
    }
}

struct WaitCase {
    float seconds;
    float frame;
    // 0 means it went on inside Start, without a frame.
    int doneInFrame;
};

class WaitSecondsTest : public FrameRoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTest, GoesOnInTheFrameTheTimeHasPassed) {
    int done = -1;
    runtime->Routines().Start(WaitThenMark(GetParam().seconds, &done, &frame));
    Frames(60, GetParam().frame);
    EXPECT_EQ(done, GetParam().doneInFrame)
        << GetParam().seconds << " s in frames of " << GetParam().frame;
}

// A wait ends in the first frame that reaches its time: 0.05 s still takes a whole 0.1 s frame.
INSTANTIATE_TEST_SUITE_P(Waits, WaitSecondsTest,
                         ::testing::Values(WaitCase{0.0f, 0.1f, 0}, WaitCase{0.05f, 0.1f, 1},
                                           WaitCase{0.3f, 0.1f, 3}, WaitCase{0.5f, 0.1f, 5},
                                           WaitCase{0.2f, 0.02f, 10}, WaitCase{1.0f, 0.25f, 4}));

TEST_F(FrameRoutineTest, WaitUntilGoesOnInTheFrameTheConditionHolds) {
    bool flag = false;
    int done = -1;
    runtime->Routines().Start(WaitForFlag(&flag, &done, &frame));
    Frames(3);
    EXPECT_EQ(done, -1);
    flag = true;
    Frames(1);
    EXPECT_EQ(done, 4);
}

TEST_F(FrameRoutineTest, ChainedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    std::vector<std::string> log;
    runtime->Routines().Start(Parent(&log, &frame));
    Frames(6);
    // The child's 0.3 s wait begins in frame 1 and takes frames 2 to 4. Its caller goes on within
    // frame 4, then waits for frame 5.
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins 0", "child begins 0", "child step 1",
                                             "child ends 4", "parent goes on 4", "parent ends 5"}));
    log.clear();
    runtime->Routines().Start(AwaitsQuick(&log));
    // Quick ends without waiting, so its caller is expected to finish inside Start, with no frame
    // run.
    EXPECT_EQ(log, std::vector<std::string>{"after quick"});
    EXPECT_EQ(runtime->Routines().Count(), 0u);
}

TEST_F(FrameRoutineTest, StopEndsItWithoutAnotherStep) {
    int steps = 0;
    auto id = runtime->Routines().Start(CountFrames(&steps));
    Frames(1);
    EXPECT_TRUE(runtime->Routines().IsRunning(id));
    runtime->Routines().Stop(id);
    EXPECT_FALSE(runtime->Routines().IsRunning(id));
    Frames(2);
    // One step from the start and one from the first frame; the two frames after Stop add none.
    EXPECT_EQ(steps, 2);
}

}  // namespace
