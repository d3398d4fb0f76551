// One frame of a level-like scene: 60 low-poly meshes along the course, two flame effects, a
// sand heap that flattens, a follow camera on a driving car and a full construction canvas of
// 40 quads, at 540x960 through SDL's offscreen driver (Mesa's software renderer on servers).
// RenderFrame times the whole frame, drawing included; HeadlessStep the same frame without a
// renderer (what a headless run pays).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "engine/Assets/Sprite.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DrawList2D.h"
#include "engine/Render/FollowCamera.h"
#include "engine/Render/Light.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SkinnedMesh.h"
#include "engine/Render/Window.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

// Drives the course over and over, so every measured frame sees the level.
class Driver : public Component {
public:
    void OnFrame() override {
        glm::vec3 p =
            GetNode().Position() + glm::vec3(0, 0, 6.0f * GetRuntime().GetTime().deltaTime);
        if (p.z > 40.0f) p.z = -60.0f;
        GetNode().SetPosition(p);
    }
};

// The construction panel: a backdrop over the lower half, a 4x6 grid of cells, buttons, a
// tray of icons and a few labels, some of them textured.
class PanelQuads : public RuntimeSystem, public UiDrawSource {
public:
    PanelQuads() {
        std::vector<uint8_t> px(64 * 64 * 4, 200);
        _icon = Assets::Sprite::FromPixels(64, 64, std::move(px));
        Add({0, 480}, {540, 960}, {0.2f, 0.25f, 0.35f, 0.9f}, nullptr);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c) {
                const glm::vec2 at(30.0f + c * 80.0f, 510.0f + r * 80.0f);
                Add(at, at + glm::vec2(72, 72), {0.9f, 0.9f, 1.0f, 0.8f},
                    r < 2 ? _icon.get() : nullptr);
            }
        for (int i = 0; i < 8; ++i) {
            const glm::vec2 at(10.0f + i * 66.0f, 860.0f);
            Add(at, at + glm::vec2(60, 60), {1, 1, 1, 1}, _icon.get());
        }
        Add({380, 830}, {520, 850}, {0.3f, 0.8f, 0.3f, 1}, nullptr);  // Done
        Add({20, 830}, {160, 850}, {0.9f, 0.3f, 0.3f, 1}, nullptr);   // sell area
        for (int i = 0; i < 5; ++i)
            Add({20.0f + i * 100.0f, 20}, {110.0f + i * 100.0f, 60}, {1, 0.85f, 0.2f, 1},
                _icon.get());
    }
    void CollectQuads(DrawList2D& out) override {
        out.quads.insert(out.quads.end(), _quads.begin(), _quads.end());
    }
    size_t Count() const { return _quads.size(); }

private:
    void Add(glm::vec2 a, glm::vec2 b, glm::vec4 color, Assets::Sprite* sprite) {
        _quads.push_back(
            {{a, {b.x, a.y}, b, {a.x, b.y}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color, sprite});
    }
    std::unique_ptr<Assets::Sprite> _icon;
    std::vector<UiQuad> _quads;
};

void Mesh(Node* node, PrimitiveKind kind, glm::vec3 size, glm::vec4 color) {
    auto* r = node->AddComponent<MeshRenderer>();
    r->SetPrimitive(kind);
    r->SetSize(size);
    r->SetMaterials({{color, nullptr}});
}

// 60 renderers: ground, road, a car of six parts, and obstacles down the course.
void BuildLevel(Runtime& runtime) {
    auto* sun = runtime.CreateNode("Sun");
    sun->SetEulerAngles({50, -60, 0});
    sun->AddComponent<Light>();
    Mesh(runtime.CreateNode("Ground"), PrimitiveKind::Plane, {40, 1, 200},
         {0.45f, 0.78f, 0.35f, 1});
    Mesh(runtime.CreateNode("Road"), PrimitiveKind::Box, {4, 0.2f, 200}, {0.55f, 0.55f, 0.6f, 1});
    Node* car = runtime.CreateNode("Car");
    car->SetPosition({0, 0.6f, -60});
    car->AddComponent<Driver>();
    Mesh(car, PrimitiveKind::Box, {1.6f, 0.8f, 3}, {0.95f, 0.25f, 0.2f, 1});
    Mesh(runtime.CreateNode("Cabin", car), PrimitiveKind::Box, {1.3f, 0.6f, 1.4f},
         {0.3f, 0.7f, 0.95f, 1});
    for (int i = 0; i < 4; ++i) {
        Node* wheel = runtime.CreateNode("Wheel", car);
        wheel->SetLocalPosition({i < 2 ? 0.85f : -0.85f, -0.3f, i % 2 ? 1.0f : -1.0f});
        wheel->SetLocalEulerAngles({0, 0, 90});
        Mesh(wheel, PrimitiveKind::Cylinder, {0.8f, 0.3f, 0.8f}, {0.15f, 0.15f, 0.18f, 1});
    }
    const PrimitiveKind kinds[] = {PrimitiveKind::Sphere, PrimitiveKind::Wedge, PrimitiveKind::Box,
                                   PrimitiveKind::Cone, PrimitiveKind::Cylinder};
    for (int i = 0; i < 51; ++i) {
        Node* n = runtime.CreateNode("Obstacle" + std::to_string(i));
        n->SetPosition({(i % 3 - 1) * 3.0f, 0.7f, -55.0f + i * 2.0f});
        Mesh(n, kinds[i % 5], {1.4f, 1.2f, 1.4f}, {0.3f + 0.01f * i, 0.6f, 0.9f - 0.01f * i, 1});
    }
    auto* sand = runtime.CreateNode("Sand")->AddComponent<SkinnedMesh>();
    sand->GetNode().SetPosition({0, 0.6f, -40});
    sand->SetPrimitive(PrimitiveKind::Cone);
    sand->SetSize({2.6f, 1.2f, 2.6f});
    for (int i = 0; i < 2; ++i) {
        Node* fire = runtime.CreateNode("Fire" + std::to_string(i));
        fire->SetPosition({0, 0.1f, -50.0f + i * 6.0f});
        auto* ps = fire->AddComponent<ParticleSystem>();
        ps->Emission().rate = 60.0f;
        ps->Main().startLifetime = 0.8f;
    }
    Node* cam = runtime.CreateNode("Camera");
    cam->AddComponent<Camera>()->SetFieldOfView(50.0f);
    auto* follow = cam->AddComponent<FollowCamera>();
    follow->SetOffset({26, 7, 6});
    follow->SetFollowTarget(car);
    follow->SetLookAtTarget(car);
}

std::unique_ptr<Runtime> MakeLevel() {
    RuntimeOptions options;
    options.contentDir = SCRAPDASH_CONTENT_DIR;
    auto runtime = std::make_unique<Runtime>(options);
    App::RegisterGame(*runtime);
    BuildLevel(*runtime);
    runtime->AddSystem(std::make_unique<PanelQuads>());
    runtime->Step(1.0f / 60.0f);  // start steps are not what is measured
    return runtime;
}

void RenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto runtime = MakeLevel();
    std::string error;
    auto window = Window::Open(
        WindowSettings{true, 540, 960, "bench", static_cast<int>(state.range(0))}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    runtime->GetScreen().width = window->DrawableSize().x;
    runtime->GetScreen().height = window->DrawableSize().y;
    auto* renderer = runtime->AddSystem(std::make_unique<Renderer>(*runtime, window));
    if (!renderer->Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) runtime->Step(1.0f / 60.0f);  // warm caches
    for (auto _ : state) {
        runtime->Step(1.0f / 60.0f);
        window->Swap();
        window->Finish();
    }
    state.SetItemsProcessed(state.iterations());  // items per second = frames per second
    state.counters["meshes"] = renderer->LastFrame().meshes;
    state.counters["quads"] = renderer->LastFrame().quads;
    state.counters["drawCalls"] = renderer->LastFrame().drawCalls;
    state.counters["msaa"] = window->Samples();
}
// Argument: multisampling (4 is what the game asks for; 0 for comparison).
BENCHMARK(RenderFrame)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void HeadlessStep(benchmark::State& state) {
    auto runtime = MakeLevel();
    for (auto _ : state) runtime->Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HeadlessStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
