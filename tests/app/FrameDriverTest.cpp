#include <gtest/gtest.h>

#include <vector>

#include "app/FrameClock.h"
#include "app/FrameDriver.h"
#include "app/Presentation.h"
#include "engine/Input/AppEvent.h"
#include "engine/Input/Pointer.h"
#include "support/TestRuntime.h"

namespace {

using Kind = App::InputEvent::Kind;

// A wall clock that moves only when told.
class StepClock : public App::FrameClock {
public:
    double Seconds() override { return now; }
    double now = 100.0;
};

// A window with no window: it hands over queued input and counts what it is asked to show.
class FakePresentation : public App::Presentation {
public:
    explicit FakePresentation(App::FrameClock* clock) : _clock(clock) {}
    bool Open(Engine::Runtime&, const App::Options&, std::string&) override { return true; }
    bool PumpEvents(std::vector<App::InputEvent>& input) override {
        input.insert(input.end(), queued.begin(), queued.end());
        queued.clear();
        return open;
    }
    App::FrameClock* Clock() override { return _clock; }
    void WaitForNextFrame() override {}
    void Present() override { ++presents; }
    bool SaveScreenshot(const std::filesystem::path&, std::string&) override { return true; }

    std::vector<App::InputEvent> queued;
    bool open = true;
    int presents = 0;

private:
    App::FrameClock* _clock;
};

struct Rig {
    Rig() : presentation(&clock), driver(*runtime, &presentation, &clock) {
        runtime->GetTime().targetFrameRate = 30;
        frames = runtime->EveryFrame().Subscribe(
            [this](int64_t) { lengths.push_back(runtime->GetTime().deltaTime); });
    }
    // One pass of the loop after `seconds` of wall clock; the frames it ran.
    size_t Tick(double seconds) {
        const size_t before = lengths.size();
        clock.now += seconds;
        EXPECT_TRUE(driver.Tick());
        return lengths.size() - before;
    }

    std::unique_ptr<Engine::Runtime> runtime = TestSupport::MakeRuntime();
    StepClock clock;
    FakePresentation presentation;
    App::FrameDriver driver;
    Engine::Reactive::ScopedSubscription frames;
    std::vector<float> lengths;
};

}  // namespace

// Wall-clock passes of any length run whole fixed frames of the target frame rate: as many
// as the clock asks, each drawn once per pass, never a frame of another length.
TEST(FrameDriverTest, RunsFixedFramesAsTheWallClockAsks) {
    Rig rig;
    EXPECT_EQ(rig.Tick(0.0), 1u);  // the first pass starts the game at once
    struct Case {
        double wall;
        size_t frames;
    };
    // 1/30 s a frame: leftovers carry over to the next pass.
    for (Case c : std::vector<Case>{{0.010, 0},
                                    {0.010, 0},
                                    {0.020, 1},
                                    {1.0 / 30, 1},
                                    {0.070, 2},
                                    {0.002, 0},
                                    {0.080, 2},
                                    {0.100, 3}})
        EXPECT_EQ(rig.Tick(c.wall), c.frames) << "a pass of " << c.wall << " s";
    for (float length : rig.lengths) EXPECT_EQ(length, 1.0f / 30.0f);
    // A pass that ran no frame has nothing new to show.
    EXPECT_EQ(rig.presentation.presents, 6);
    EXPECT_EQ(rig.driver.Frames(), static_cast<long>(rig.lengths.size()));
}

// A stall (a dragged window, a debugger) runs at most the catch-up cap in one pass, and the
// time beyond it is let go instead of bursting out over the next passes.
TEST(FrameDriverTest, AStallCatchesUpAtMostTheCap) {
    Rig rig;
    rig.Tick(0.0);
    const size_t cap = static_cast<size_t>(App::FrameDriver::kMaxCatchUpSeconds * 30.0);
    EXPECT_EQ(rig.Tick(1.0), cap);
    EXPECT_EQ(rig.Tick(0.010), 0u);
    EXPECT_EQ(rig.Tick(1.0 / 30), 1u);
}

// What the player did reaches the game at the start of the next fixed frame, in order: a pass
// that runs no frame keeps it; pointer positions are fractions of the screen.
TEST(FrameDriverTest, DeliversInputAtTheNextFixedFrameInOrder) {
    Rig rig;
    rig.Tick(0.0);
    auto* pointer = rig.runtime->GetSystem<Engine::Input::Pointer>();
    ASSERT_NE(pointer, nullptr);
    std::vector<Engine::Input::AppEvent::Kind> appEvents;
    auto sub = rig.runtime->Broker().Receive<Engine::Input::AppEvent>().Subscribe(
        [&](const Engine::Input::AppEvent& e) { appEvents.push_back(e.kind); });

    rig.presentation.queued = {{Kind::Press, 0.5, 0.25},
                               {Kind::Back},
                               {Kind::Move, 0.25, 0.5},
                               {Kind::FocusLost},
                               {Kind::Release, 0.25, 0.5}};
    EXPECT_EQ(rig.Tick(0.010), 0u);
    EXPECT_TRUE(appEvents.empty());
    EXPECT_FALSE(pointer->PressedThisFrame());

    EXPECT_EQ(rig.Tick(0.030), 1u);
    using AppKind = Engine::Input::AppEvent::Kind;
    EXPECT_EQ(appEvents, (std::vector<AppKind>{AppKind::Back, AppKind::FocusLost}));
    ASSERT_EQ(pointer->EventsThisFrame().size(), 3u);
    EXPECT_EQ(pointer->EventsThisFrame()[0].position, glm::vec2(270, 240));
    EXPECT_EQ(pointer->EventsThisFrame()[2].kind, Engine::Input::Pointer::Kind::Release);
    EXPECT_EQ(pointer->Position(), glm::vec2(135, 480));
    EXPECT_TRUE(pointer->PressedThisFrame());
    EXPECT_TRUE(pointer->ReleasedThisFrame());

    // Two frames due at once: the events all go to the first of them.
    rig.presentation.queued = {{Kind::Press, 0.1, 0.1}};
    EXPECT_EQ(rig.Tick(2.0 / 30), 2u);
    EXPECT_TRUE(pointer->EventsThisFrame().empty());
    EXPECT_TRUE(pointer->Held());
}

// A pause is a count of frames: they go on at the same beat with no length, and the game time
// stands still.
TEST(FrameDriverTest, APausedGameStillCountsFrames) {
    Rig rig;
    rig.Tick(0.0);
    rig.runtime->GetTime().paused = true;
    const double time = rig.runtime->GetTime().time;
    EXPECT_EQ(rig.Tick(0.1), 3u);
    EXPECT_EQ(rig.lengths.back(), 0.0f);
    EXPECT_EQ(rig.runtime->GetTime().time, time);
    EXPECT_EQ(rig.driver.Frames(), 4);
}

// Without a clock (headless, offscreen) every pass is one frame, as fast as the machine goes;
// the bounds and a closed window end the run.
TEST(FrameDriverTest, WithoutAClockEachPassIsOneFrameUntilABound) {
    auto runtime = TestSupport::MakeRuntime();
    FakePresentation presentation(nullptr);
    App::FrameDriver driver(*runtime, &presentation, nullptr);
    driver.SetBounds(5, std::nullopt);
    int passes = 0;
    while (driver.Tick()) ++passes;
    EXPECT_EQ(passes, 4);  // the fifth pass runs the last frame and says the run is over
    EXPECT_EQ(driver.Frames(), 5);
    EXPECT_FALSE(driver.Tick());
    EXPECT_EQ(driver.Frames(), 5);

    App::FrameDriver closing(*runtime, &presentation, nullptr);
    presentation.open = false;
    EXPECT_FALSE(closing.Tick());
    EXPECT_EQ(closing.Frames(), 0);
}
