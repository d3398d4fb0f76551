#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Window.h"
#include "engine/UI/ScrollView.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;

namespace {

glm::ivec3 Rgb(float r, float g, float b) {
    return glm::ivec3(glm::vec3(r, g, b) * 255.0f + 0.5f);
}

const glm::ivec3 kBackground = Rgb(0.1f, 0.15f, 0.3f), kStrip = Rgb(0.5f, 0.5f, 0.5f),
                 kSquare0 = Rgb(0.9f, 0.2f, 0.2f), kSquare4 = Rgb(0.2f, 0.8f, 0.8f),
                 kSquare7 = Rgb(0.9f, 0.4f, 0.7f);

void ExpectPixel(const Render::FramePixels& f, int x, int y, glm::ivec3 rgb, const char* what) {
    const glm::u8vec4 p = f.At(x, y);
    EXPECT_NEAR(p.r, rgb.r, 3) << what;
    EXPECT_NEAR(p.g, rgb.g, 3) << what;
    EXPECT_NEAR(p.b, rgb.b, 3) << what;
}

// Set SCRAPDASH_TEST_SHOTS to a folder to keep the frames as PNGs and look at them.
void Keep(const Render::FramePixels& frame, const char* name) {
    const char* dir = std::getenv("SCRAPDASH_TEST_SHOTS");
    if (!dir || !*dir) return;
    std::string error;
    EXPECT_TRUE(frame.WritePng(std::filesystem::path(dir) / name, error)) << error;
}

}  // namespace

// Eight squares in a masked strip (fixtures UI/Scenes/ScrollStrip), drawn at 540x960, half
// a canvas unit per pixel: the strip spans x [120, 420) and y [442.5, 517.5) on screen, and
// square i starts 15 + 150 i units into the content.
TEST(ScrollStripRender, SquaresOutsideTheStripAreNotDrawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto runtime = TestSupport::MakeEngineRuntime({}, SCRAPDASH_FIXTURES_DIR "/UI");
    std::string error;
    Render::WindowSettings settings;
    settings.offscreen = true;
    auto window = Render::Window::Open(settings, error);
    ASSERT_TRUE(window) << error;
    runtime->GetScreen().width = window->DrawableSize().x;
    runtime->GetScreen().height = window->DrawableSize().y;
    ASSERT_EQ(runtime->GetScreen().width, 540);
    auto* renderer = runtime->AddSystem(std::make_unique<Render::Renderer>(*runtime, window));
    ASSERT_TRUE(renderer->Init(error)) << error;
    runtime->Scenes().SetBuildList({"Scenes/ScrollStrip"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    Node* strip = runtime->Scenes().ActiveScene().Find("Canvas/Strip");
    ASSERT_NE(strip, nullptr);
    auto* scroll = strip->GetComponent<UI::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->Content(), nullptr);

    // 60 units in: square 0 is cut by the left edge, square 4 by the right one.
    scroll->ScrollTo({0.1f, 0});
    runtime->Step(1.0f / 60.0f);
    Render::FramePixels frame = window->ReadPixels();
    Keep(frame, "scroll-strip-start.png");
    ExpectPixel(frame, 140, 480, kSquare0, "square 0's visible part");
    ExpectPixel(frame, 110, 480, kBackground, "square 0 cut at the strip's left edge");
    ExpectPixel(frame, 165, 480, kStrip, "the strip between two squares");
    ExpectPixel(frame, 410, 480, kSquare4, "square 4's visible part");
    ExpectPixel(frame, 430, 480, kBackground, "square 4 cut at the strip's right edge");
    ExpectPixel(frame, 500, 480, kBackground, "square 5 wholly outside");

    scroll->ScrollTo({1, 0});
    runtime->Step(1.0f / 60.0f);
    frame = window->ReadPixels();
    Keep(frame, "scroll-strip-end.png");
    ExpectPixel(frame, 380, 480, kSquare7, "the last square at the end");
    ExpectPixel(frame, 150, 480, kSquare4, "square 4 first in view");
    ExpectPixel(frame, 110, 480, kBackground, "nothing left of the strip");

    // A drag on the strip's edge, 150 pixels (300 units) to the right: halfway back.
    auto& pointer = *runtime->GetSystem<Input::Pointer>();
    pointer.QueuePress({124, 446});
    runtime->Step(1.0f / 60.0f);
    pointer.QueueMove({274, 446});
    pointer.QueueRelease({274, 446});
    runtime->Step(1.0f / 60.0f);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.5f, 1e-3f);
    frame = window->ReadPixels();
    Keep(frame, "scroll-strip-dragged.png");
    ExpectPixel(frame, 110, 480, kBackground, "still nothing left of the strip");
}
