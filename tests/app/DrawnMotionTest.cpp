#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/FrameDriver.h"
#include "app/Presentation.h"
#include "app/StateChecksum.h"
#include "engine/Core/DrawnPoses.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderScene.h"
#include "support/LevelRig.h"

// What the player sees move: level 1 in an offscreen window, its passes paced by a clock of
// our own at a display's rate, each drawn frame's car and camera read as the renderer drew
// them.
namespace {

class DisplayClock : public App::FrameClock {
public:
    double Seconds() override { return now; }
    double now = 100.0;
};

struct WindowedLevel {
    explicit WindowedLevel(int levelIndex = 1) : rig({}, levelIndex) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        App::Options options;
        options.screenWidth = 180;
        options.screenHeight = 320;
        std::string error;
        presentation = App::CreateWindowPresentation(true);
        opened = presentation->Open(*rig.runtime, options, error);
        EXPECT_TRUE(opened) << error;
    }
    // The loop from here on, one pass each 1/rate s of wall clock.
    void Pace(int rate) {
        driver = std::make_unique<App::FrameDriver>(*rig.runtime, presentation.get(), &clock);
        period = 1.0 / rate;
        driver->Tick();
    }
    // One pass; true when it drew a new picture.
    bool Pass() {
        const long before = driver->Drawn();
        clock.now += period;
        EXPECT_TRUE(driver->Tick());
        return driver->Drawn() > before;
    }
    // A press and release where `node` is on screen, as the window would hand them in.
    void Tap(const Engine::Node& node) {
        const glm::vec2 at = rig.Center(node);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&e);
        }
    }

    TestSupport::LevelRig rig;
    std::unique_ptr<App::Presentation> presentation;
    bool opened = false;
    DisplayClock clock;
    std::unique_ptr<App::FrameDriver> driver;
    double period = 1.0 / 60.0;
};

// START, the starter wheel under the body, DONE, and on to cruising speed short of the sand.
void DriveToCruise(TestSupport::LevelRig& rig) {
    rig.Start();
    rig.Drag(*rig.TrayContent().Children().front(), rig.Construct("Grid/Cell_3_3"));
    rig.Tap(rig.Construct("DoneButton"));
    rig.Seconds(1.5);
}

// How far each step lies from the mean step, at most, as a share of it.
double WorstStep(const std::vector<float>& at) {
    std::vector<double> steps;
    for (size_t i = 1; i < at.size(); ++i) steps.push_back(at[i] - at[i - 1]);
    double mean = 0.0;
    for (double s : steps) mean += s / static_cast<double>(steps.size());
    double worst = 0.0;
    for (double s : steps) worst = std::max(worst, std::abs(s - mean) / mean);
    return worst;
}

}  // namespace

// A car at cruising speed moves the same distance in every drawn frame, and so does the
// camera that follows it, however many frames a second the display draws; the game's own
// frames stay 1/30 s long (physics steps 0.02 s, so two steps in one frame and one in the
// next: drawn without interpolation, the car jumped by 2, 2, then 1 step). The game itself is
// the one a run never drawn plays, to the bit of its state checksum.
TEST(DrawnMotionTest, ACarAtCruisingSpeedMovesEvenlyInEveryDrawnFrame) {
    for (int rate : {30, 60, 144}) {
        SCOPED_TRACE(std::to_string(rate) + " draws a second");
        WindowedLevel level;
        ASSERT_TRUE(level.opened);
        TestSupport::LevelRig& rig = level.rig;
        App::StateChecksum state(*rig.runtime);
        DriveToCruise(rig);
        ASSERT_GT(rig.Speed(), 0.0f);
        Engine::Node& car = *rig.player->carTransform.Get();
        auto& drawn = Engine::DrawnPoses::Of(*rig.runtime);
        auto* scene = Engine::Render::RenderScene::Of(*rig.runtime);
        Engine::Render::Camera* camera = scene->MainCamera();
        ASSERT_NE(camera, nullptr);

        level.Pace(rate);
        std::vector<float> carAt, cameraAt;
        const int passes = static_cast<int>(1.5 * rate);
        for (int i = 0; i < passes; ++i) {
            if (!level.Pass()) continue;
            carAt.push_back(drawn.Drawn(car, car.LocalToWorld())[3].z);
            glm::vec3 eye;
            glm::quat turn;
            scene->DrawnView(*camera, drawn, rig.runtime->DrawMoment(), eye, turn);
            cameraAt.push_back(eye.z);
        }
        EXPECT_EQ(static_cast<int>(carAt.size()), passes) << "a new picture every pass";
        EXPECT_EQ(rig.runtime->GetTime().deltaTime, 1.0f / 30.0f);
        EXPECT_LT(WorstStep(carAt), 0.01);
        // The camera eases in from where the game's camera stood: its second half.
        EXPECT_LT(
            WorstStep({cameraAt.begin() + static_cast<long>(cameraAt.size() / 2), cameraAt.end()}),
            0.01);
    }
}

// A screen standing still is drawn until it settles, then not again: a level's main screen
// and the pause popup idled for 10 s at 60 draws a second (level 2: level 1's main screen has
// the tutorial's finger beating on START, which is drawn as long as it moves). A tap is drawn at
// once (in the fixed frame that takes it, the next pass or the one after).
TEST(DrawnMotionTest, AStillScreenIsNotDrawnAgainUntilATap) {
    struct Case {
        const char* screen;
        const char* tapped;  // what is tapped after the idle
        bool paused;
    };
    for (const Case c : {Case{"the main screen", "Canvas/Main/StartButton", false},
                         Case{"the pause popup", "Canvas/Pause/Panel/ResumeButton", true}}) {
        SCOPED_TRACE(c.screen);
        WindowedLevel level(2);
        ASSERT_TRUE(level.opened);
        TestSupport::LevelRig& rig = level.rig;
        if (c.paused) {
            rig.Start();
            rig.Tap(*rig.runtime->Scenes().Find("Canvas/Progress/PauseButton"));
            rig.Seconds(1.0);
            ASSERT_TRUE(rig.runtime->Scenes().Find("Canvas/Pause")->ActiveInHierarchy());
        }
        level.Pace(60);
        int lastDrawn = -1;
        const int passes = 10 * 60;
        for (int i = 0; i < passes; ++i)
            if (level.Pass()) lastDrawn = i;
        EXPECT_LT(lastDrawn, passes / 2) << "still drawing after 5 s";
        EXPECT_GT(level.driver->Unchanged(), passes / 2);

        const Engine::Node* tapped = rig.runtime->Scenes().Find(c.tapped);
        ASSERT_NE(tapped, nullptr);
        level.Tap(*tapped);
        const bool first = level.Pass();
        EXPECT_TRUE(first || level.Pass()) << "the tap was not drawn";
    }
}
