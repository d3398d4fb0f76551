/*
 * Feeds a ViewResolution a run of equal frames on one screen and checks the fraction the last call
 * returns, so each table row pins where the value settles rather than its path there. A separate
 * test changes the screen size midway to show that a lowered fraction is not carried over.
 */
#include <gtest/gtest.h>

#include "engine/Render/ViewResolution.h"

using Engine::Render::ViewResolution;

namespace {

struct Case {
    const char* what;
    float chosen;
    float pointScale;
    double frameSeconds;
    bool adapt;
    int frames;
    float expected;
};

// The fraction after `frames` frames of the same length on the same 1170x2532 screen.
class ViewResolutionTest : public ::testing::TestWithParam<Case> {};

TEST_P(ViewResolutionTest, PicksTheFraction) {
    const Case& c = GetParam();
    ViewResolution view;
    view.Choose(c.chosen);
    float fraction = 0.0f;
    for (int i = 0; i < c.frames; ++i)
        fraction = view.Next(c.pointScale, c.frameSeconds, c.adapt, 1170, 2532);
    EXPECT_NEAR(fraction, c.expected, 1e-4f) << c.what;
}

constexpr double kQuick = 1.0 / 60.0;
constexpr double kSlow = 0.1;

// At scale 3, two pixels per point give 2/3. With adapt on, 30 frames of 0.1 s bring one step
// down, 0.8 * 2/3 = 0.533, and 600 reach the floor of one pixel per point, 1/3. A chosen 0.1 comes
// back as 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewResolutionTest,
    ::testing::Values(Case{"one pixel per point: all of them", ViewResolution::kAutomatic, 1.0f,
                           kQuick, true, 200, 1.0f},
                      Case{"device scale 3: two pixels per point", ViewResolution::kAutomatic, 3.0f,
                           kQuick, true, 200, 2.0f / 3.0f},
                      Case{"long frames, once lowered", ViewResolution::kAutomatic, 3.0f, kSlow,
                           true, 30, 0.8f * 2.0f / 3.0f},
                      Case{"long frames for long: one pixel per point", ViewResolution::kAutomatic,
                           3.0f, kSlow, true, 600, 1.0f / 3.0f},
                      Case{"long frames not paced by a host: kept", ViewResolution::kAutomatic,
                           3.0f, kSlow, false, 600, 2.0f / 3.0f},
                      Case{"at one pixel per point: never lower", ViewResolution::kAutomatic, 1.0f,
                           kSlow, true, 600, 1.0f},
                      Case{"chosen: kept whatever the frames", 0.5f, 3.0f, kSlow, true, 600, 0.5f},
                      Case{"chosen out of range: clamped", 0.1f, 1.0f, kQuick, true, 1, 0.25f}));

TEST(ViewResolution, ANewScreenSizeStartsAgainAtTheCap) {
    ViewResolution view;
    // The slow frames bring the fraction down to about 1/3. Swapping width and height is enough to
    // count as a new size, so the very next call returns 2/3.
    for (int i = 0; i < 600; ++i) view.Next(3.0f, kSlow, true, 1170, 2532);
    EXPECT_LT(view.Fraction(), 0.5f);
    EXPECT_NEAR(view.Next(3.0f, kQuick, true, 2532, 1170), 2.0f / 3.0f, 1e-4f);
}

}  // namespace
