#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/Assets/Sprite.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DrawList2D.h"
#include "engine/Render/Light.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/UiAtlas.h"
#include "engine/Render/Window.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using namespace Engine::Render;

namespace {
// A UI layer stand-in: solid or textured quads at fixed places.
class TestQuads : public RuntimeSystem, public UiDrawSource {
public:
    TestQuads(int order, std::vector<UiQuad> quads) : _order(order), _quads(std::move(quads)) {}
    int DrawOrder() const override { return _order; }
    std::vector<UiQuad>& Quads() { return _quads; }
    void CollectQuads(DrawList2D& out) override {
        out.quads.insert(out.quads.end(), _quads.begin(), _quads.end());
    }

private:
    int _order;
    std::vector<UiQuad> _quads;
};

UiQuad Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, Assets::Sprite* sprite = nullptr) {
    return {{min, {max.x, min.y}, max, {min.x, max.y}},
            {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
            color,
            sprite};
}

void ExpectPixel(const FramePixels& f, int x, int y, glm::ivec3 rgb, const char* what) {
    const glm::u8vec4 p = f.At(x, y);
    EXPECT_NEAR(p.r, rgb.r, 2) << what;
    EXPECT_NEAR(p.g, rgb.g, 2) << what;
    EXPECT_NEAR(p.b, rgb.b, 2) << what;
}
// A 180x320 window through SDL's offscreen driver, with a renderer on an engine runtime.
class RendererTest : public ::testing::Test {
protected:
    virtual int Samples() const { return 0; }
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        runtime = TestSupport::MakeEngineRuntime();
        std::string error;
        WindowSettings settings;
        settings.offscreen = true;
        settings.width = 180;
        settings.height = 320;
        settings.samples = Samples();
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
        runtime->GetScreen().width = window->DrawableSize().x;
        runtime->GetScreen().height = window->DrawableSize().y;
        ASSERT_EQ(runtime->GetScreen().width, 180);
        renderer = runtime->AddSystem(std::make_unique<Renderer>(*runtime, window));
        ASSERT_TRUE(renderer->Init(error)) << error;
    }

    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<Window> window;
    Renderer* renderer = nullptr;
};
}  // namespace

// Through SDL's offscreen driver: a box in front of the camera, then the 2D quads over it.
TEST_F(RendererTest, DrawsTheSceneThenTheUiInDrawOrder) {
    // Half ambient, half a sun shining along the view: a face turned 30 degrees towards the
    // camera shows 0.5 + 0.5 cos 30 of its colour; the faces behind (drawn if the winding
    // were wrong) would show the ambient half alone.
    auto* light = runtime->CreateNode("Sun")->AddComponent<Light>();
    light->SetColor({1, 1, 1, 1});
    light->SetIntensity(0.5f);
    light->SetAmbient({0.5f, 0.5f, 0.5f, 1});
    const int lit = static_cast<int>(255.0f * (0.5f + 0.5f * std::cos(glm::radians(30.0f))));
    auto* camera = runtime->CreateNode("Camera")->AddComponent<Camera>();
    camera->SetClearColor({0.2f, 0.4f, 0.6f, 1});
    Node* boxNode = runtime->CreateNode("Box");
    boxNode->SetPosition({0, 0, 5});
    boxNode->SetEulerAngles({0, 30, 0});
    auto* box = boxNode->AddComponent<MeshRenderer>();
    box->SetMaterials({{{1, 0, 0, 1}, nullptr}});

    // Red on the left texel, blue on the right.
    auto owned = Assets::Sprite::FromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    Assets::Sprite* sprite = owned.get();
    runtime->Assets().Add("Sprites/split", std::move(owned));
    // Added first but drawn last: a higher draw order goes on top.
    runtime->AddSystem(std::make_unique<TestQuads>(
        100, std::vector<UiQuad>{Rect({100, 20}, {140, 60}, {1, 1, 0, 1})}));
    runtime->AddSystem(std::make_unique<TestQuads>(
        0, std::vector<UiQuad>{Rect({20, 250}, {60, 290}, {0, 1, 0, 1}),
                               Rect({100, 20}, {140, 60}, {1, 0, 1, 1}),
                               Rect({100, 250}, {180, 270}, {1, 1, 1, 1}, sprite)}));

    runtime->Step(1.0f / 60.0f);
    FramePixels frame = window->ReadPixels();
    ASSERT_EQ(frame.width, 180);
    ASSERT_EQ(frame.height, 320);
    ExpectPixel(frame, 2, 2, {51, 102, 153}, "clear colour in the corner");
    ExpectPixel(frame, 90, 160, {lit, 0, 0}, "the box's face in the middle");
    ExpectPixel(frame, 40, 270, {0, 255, 0}, "the solid UI quad");
    ExpectPixel(frame, 120, 40, {255, 255, 0}, "the later draw order on top");
    ExpectPixel(frame, 108, 260, {255, 0, 0}, "the sprite's left texel");
    ExpectPixel(frame, 172, 260, {0, 0, 255}, "the sprite's right texel");

    box->SetMaterials({{{0, 0, 1, 1}, nullptr}});
    sprite->SetPixels(1, 1, {0, 255, 255, 255});  // new pixels go up with the next frame
    runtime->Step(1.0f / 60.0f);
    frame = window->ReadPixels();
    ExpectPixel(frame, 90, 160, {0, 0, lit}, "the box after a material swap");
    ExpectPixel(frame, 108, 260, {0, 255, 255}, "the sprite after its pixels changed");

    boxNode->SetActive(false);
    runtime->Step(1.0f / 60.0f);
    frame = window->ReadPixels();
    ExpectPixel(frame, 90, 160, {51, 102, 153}, "an inactive node is not drawn");
}

// What lies wholly outside the view is left out; a mesh reaching in from outside is drawn.
TEST_F(RendererTest, LeavesOutOnlyMeshesWhollyOutsideTheView) {
    auto* camera = runtime->CreateNode("Camera")->AddComponent<Camera>();
    camera->SetClearColor({0.2f, 0.4f, 0.6f, 1});

    struct Case {
        const char* name;
        glm::vec3 position, size;
        bool drawn;
    };
    // At 5 ahead the view spans about 1.6 to each side and 2.9 up and down.
    const Case cases[] = {
        {"behind the camera", {0, 0, -5}, {1, 1, 1}, false},
        {"far to the left", {-20, 0, 5}, {1, 1, 1}, false},
        {"past the far plane", {0, 0, 1200}, {1, 1, 1}, false},
        {"middle outside, end inside", {3, 0, 5}, {4, 1, 1}, true},
        {"scaled up from above", {0, 6, 5}, {1, 8, 1}, true},
    };
    for (const Case& c : cases) {
        Node* node = runtime->CreateNode(c.name);
        node->SetPosition(c.position);
        auto* box = node->AddComponent<MeshRenderer>();
        box->SetSize(c.size);
        box->SetMaterials({{{1, 0, 0, 1}, nullptr}});
        runtime->Step(1.0f / 60.0f);
        EXPECT_EQ(renderer->LastFrame().meshes, c.drawn ? 1 : 0) << c.name;
        EXPECT_EQ(renderer->LastFrame().culled, c.drawn ? 0 : 1) << c.name;
        if (c.drawn) {
            const glm::u8vec4 p =
                window->ReadPixels().At(c.position.y > 0 ? 90 : 178, c.position.y > 0 ? 2 : 160);
            EXPECT_GT(p.r, 100) << c.name << ": its part inside the view shows";
        }
        runtime->DestroyNow(node);
    }
}

namespace {
// The same window with the 3D view drawn multisampled and resolved before the UI.
class MultisampledRendererTest : public RendererTest {
protected:
    int Samples() const override { return 4; }
};

UiQuad Outlined(glm::vec2 min, glm::vec2 max, glm::vec4 fill, glm::vec4 outline,
                Assets::Sprite* sprite) {
    UiQuad q = Rect(min, max, fill, sprite);
    q.kind = UiQuadKind::Outlined;
    q.outlineColor = outline;
    return q;
}
}  // namespace

// Sprites, plain quads and outlined text of one UI come from one atlas: one draw call, the
// vertices written once while nothing changes, each picture where its own texture would put it.
TEST_F(RendererTest, DrawsAWholeUiFromOneAtlasInOneCall) {
    auto red = Assets::Sprite::FromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    auto green = Assets::Sprite::FromPixels(1, 1, {0, 255, 0, 255});
    // Text and outline in one: letters' coverage in red, the outline's in alpha. Left texel:
    // letter over outline; middle: outline alone; right: nothing.
    auto text =
        Assets::Sprite::FromPixels(3, 1, {255, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 0});
    std::vector<UiQuad> quads;
    for (int i = 0; i < 4; ++i) {
        const float x = 10.0f + 40.0f * i;
        quads.push_back(Rect({x, 10}, {x + 30, 40}, {0, 0, 1, 1}));
        quads.push_back(Rect({x, 50}, {x + 30, 80}, {1, 1, 1, 1}, i % 2 ? green.get() : red.get()));
    }
    quads.push_back(Outlined({0, 100}, {180, 140}, {1, 1, 0, 1}, {0, 0, 0, 1}, text.get()));
    UiQuad shadow = Rect({0, 150}, {180, 190}, {1, 0, 1, 1}, text.get());
    shadow.kind = UiQuadKind::Silhouette;
    quads.push_back(shadow);
    runtime->AddSystem(std::make_unique<TestQuads>(0, quads));

    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(renderer->LastFrame().uiDrawCalls, 1);
    EXPECT_TRUE(renderer->LastFrame().uiUploaded);
    FramePixels frame = window->ReadPixels();
    ExpectPixel(frame, 25, 25, {0, 0, 255}, "a plain quad");
    ExpectPixel(frame, 12, 65, {255, 0, 0}, "the red sprite's left texel, not its neighbour's");
    ExpectPixel(frame, 38, 65, {0, 0, 255}, "the red sprite's right texel, not the gutter's");
    ExpectPixel(frame, 65, 65, {0, 255, 0}, "the green sprite");
    ExpectPixel(frame, 10, 120, {255, 255, 0}, "letters over their outline");
    ExpectPixel(frame, 90, 120, {0, 0, 0}, "the outline alone");
    ExpectPixel(frame, 175, 120, {20, 23, 28}, "neither: the window shows through");
    ExpectPixel(frame, 10, 170, {255, 0, 255}, "the shadow covers letters and outline alike");
    ExpectPixel(frame, 90, 170, {255, 0, 255}, "and the outline's part");

    runtime->Step(1.0f / 60.0f);
    EXPECT_FALSE(renderer->LastFrame().uiUploaded) << "an unchanged UI is not written again";
    red->SetPixels(1, 1, {255, 255, 255, 255});
    runtime->Step(1.0f / 60.0f);
    EXPECT_TRUE(renderer->LastFrame().uiUploaded);
    ExpectPixel(window->ReadPixels(), 38, 65, {255, 255, 255}, "new pixels in the atlas");
}

// Each source (a canvas) keeps its own geometry: a change in one writes that one alone, and
// the later group still draws over the earlier.
TEST_F(RendererTest, AChangeInOneCanvasWritesThatCanvasAlone) {
    auto* under = runtime->AddSystem(std::make_unique<TestQuads>(
        0, std::vector<UiQuad>{Rect({0, 0}, {100, 100}, {0, 0, 1, 1}),
                               Rect({120, 0}, {180, 40}, {0, 1, 0, 1})}));
    auto* over = runtime->AddSystem(std::make_unique<TestQuads>(
        1, std::vector<UiQuad>{Rect({50, 50}, {150, 150}, {1, 0, 0, 0.5f})}));
    struct Case {
        const char* what;
        void (*change)(TestQuads& under, TestQuads& over);
        int written;
        glm::ivec3 blend;  // where the two overlap
    };
    const Case cases[] = {
        {"first frame", [](TestQuads&, TestQuads&) {}, 2, {128, 0, 128}},
        {"nothing changed", [](TestQuads&, TestQuads&) {}, 0, {128, 0, 128}},
        {"the upper canvas",
         [](TestQuads&, TestQuads& o) {
             o.Quads()[0].color = {1, 1, 0, 0.5f};
         },
         1,
         {128, 128, 128}},
        {"the lower canvas",
         [](TestQuads& u, TestQuads&) {
             u.Quads()[0].color = {0, 0, 0, 1};
         },
         1,
         {128, 128, 0}},
    };
    for (const Case& c : cases) {
        c.change(*under, *over);
        renderer->Redraw();  // an unchanged frame is drawn too: its canvases are not written
        runtime->Step(1.0f / 60.0f);
        EXPECT_EQ(renderer->LastFrame().uiGroupsWritten, c.written) << c.what;
        EXPECT_EQ(renderer->LastFrame().uiDrawCalls, 2) << c.what;
        const FramePixels frame = window->ReadPixels();
        ExpectPixel(frame, 75, 75, c.blend, c.what);
        ExpectPixel(frame, 150, 20, {0, 255, 0}, c.what);
    }
}

// A frame that would look as the one drawn last is not drawn again (the window keeps showing
// it); a change in anything shown, or a redraw asked for, draws it.
TEST_F(RendererTest, AnUnchangedFrameIsNotDrawnAgain) {
    Node* cameraNode = runtime->CreateNode("Camera");
    cameraNode->AddComponent<Camera>();
    Node* boxNode = runtime->CreateNode("Box");
    boxNode->SetPosition({0, 0, 5});
    auto* box = boxNode->AddComponent<MeshRenderer>();
    box->SetMaterials({{{1, 0, 0, 1}, nullptr}});
    auto* quads = runtime->AddSystem(std::make_unique<TestQuads>(
        0, std::vector<UiQuad>{Rect({20, 250}, {60, 290}, {0, 1, 0, 1})}));
    auto text = Assets::Sprite::FromPixels(1, 1, {255, 255, 255, 255});
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const Case cases[] = {
        {"the first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"a mesh moved",
         [&] {
             boxNode->SetPosition({0.1f, 0, 5});
         },
         true},
        {"a mesh's colour",
         [&] {
             box->SetMaterials({{{0, 0, 1, 1}, nullptr}});
         },
         true},
        {"the camera moved",
         [&] {
             cameraNode->SetPosition({0, 0.1f, 0});
         },
         true},
        {"a UI quad's colour",
         [&] {
             quads->Quads()[0].color = {1, 1, 0, 1};
         },
         true},
        {"a UI picture", [&] { quads->Quads()[0].sprite = text.get(); }, true},
        {"its pixels",
         [&] {
             text->SetPixels(1, 1, {0, 0, 0, 255});
         },
         true},
        {"still nothing", [] {}, false},
        {"a redraw asked for", [&] { renderer->Redraw(); }, true},
        {"the screen's size", [&] { runtime->GetScreen().width = 170; }, true},
    };
    for (const Case& c : cases) {
        c.change();
        runtime->Step(1.0f / 60.0f);
        EXPECT_EQ(!renderer->LastFrame().unchanged, c.drawn) << c.what;
        EXPECT_EQ(renderer->LastFrame().drawCalls > 0, c.drawn) << c.what;
    }
}

// More pictures than the atlas holds: it is emptied and filled again, and what is too large
// for it is drawn from its own texture; every picture still shows.
TEST_F(RendererTest, APictureTooLargeForTheAtlasStillShows) {
    const int big = UiAtlas::kSize + 1;
    std::vector<uint8_t> px(static_cast<size_t>(big) * 2 * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i + 2] = 0;  // yellow
    auto wide = Assets::Sprite::FromPixels(big, 2, std::move(px));
    auto green = Assets::Sprite::FromPixels(1, 1, {0, 255, 0, 255});
    runtime->AddSystem(std::make_unique<TestQuads>(
        0, std::vector<UiQuad>{Rect({0, 0}, {180, 40}, {1, 1, 1, 1}, wide.get()),
                               Rect({0, 50}, {180, 90}, {1, 1, 1, 1}, green.get())}));
    runtime->Step(1.0f / 60.0f);
    const FramePixels frame = window->ReadPixels();
    ExpectPixel(frame, 90, 20, {255, 255, 0}, "the picture wider than the atlas");
    ExpectPixel(frame, 90, 70, {0, 255, 0}, "the one after it, from the atlas");
    EXPECT_EQ(renderer->LastFrame().uiDrawCalls, 2);
}

// Drawn multisampled and resolved, the view and the UI over it look as they do without.
TEST_F(MultisampledRendererTest, DrawsTheViewThenTheUiOverIt) {
    EXPECT_EQ(window->Samples(), 4);
    auto* camera = runtime->CreateNode("Camera")->AddComponent<Camera>();
    camera->SetClearColor({0.2f, 0.4f, 0.6f, 1});
    Node* boxNode = runtime->CreateNode("Box");
    boxNode->SetPosition({0, 0, 5});
    auto* box = boxNode->AddComponent<MeshRenderer>();
    box->SetMaterials({{{1, 0, 0, 1}, nullptr}});
    runtime->AddSystem(std::make_unique<TestQuads>(
        0, std::vector<UiQuad>{Rect({20, 250}, {60, 290}, {0, 1, 0, 1})}));
    runtime->Step(1.0f / 60.0f);
    const FramePixels frame = window->ReadPixels();
    ExpectPixel(frame, 2, 2, {51, 102, 153}, "clear colour in the corner");
    EXPECT_GT(frame.At(90, 160).r, 100) << "the box in the middle";
    EXPECT_EQ(frame.At(90, 160).g, 0);
    ExpectPixel(frame, 40, 270, {0, 255, 0}, "the UI quad over the view");
}
