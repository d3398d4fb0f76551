// The loop walks its systems several times a frame; nothing may grow that list under the
// walk. Under AddressSanitizer a system added mid-walk shows up as a use-after-free.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Core/Runtime.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderScene.h"

using Engine::RuntimeSystem;

namespace {

// Runs a callback once during input delivery, where the UI's event system delivers a click.
class InputHook : public RuntimeSystem {
public:
    std::function<void()> onDeliver;
    void DeliverInput() override {
        if (!onDeliver) return;
        auto fn = std::move(onDeliver);
        onDeliver = nullptr;
        fn();
    }
};

// Pads the systems list, after the hook, to a full power of two: one more system then moves
// the list in memory while the walk still has systems to visit.
void FillToCapacity(Engine::Runtime& runtime) {
    for (;;) {
        const size_t n = runtime.GetSystems<RuntimeSystem>().size();
        if (n >= 2 && (n & (n - 1)) == 0) return;
        runtime.AddSystem(std::make_unique<RuntimeSystem>());
    }
}

}  // namespace

// A runtime that never registered the render module: a renderer enabled by a click finds no
// render scene and adds none.
TEST(SystemWalk, RendererEnabledDuringInputOnRuntimeWithoutRenderScene) {
    Engine::Runtime runtime;
    runtime.Registry().Register<Engine::Render::MeshRenderer>("MeshRenderer");
    Engine::Node* box = runtime.CreateNode("Box");
    box->SetActive(false);
    auto* renderer = box->AddComponent<Engine::Render::MeshRenderer>();
    auto* hook = runtime.AddSystem(std::make_unique<InputHook>());
    FillToCapacity(runtime);
    hook->onDeliver = [box] { box->SetActive(true); };

    runtime.Step(0.02f);
    runtime.Step(0.02f);

    EXPECT_TRUE(renderer->IsActiveAndEnabled());
    EXPECT_EQ(runtime.GetSystem<Engine::Render::RenderScene>(), nullptr);
    EXPECT_FALSE(runtime.Failed());
}

TEST(SystemWalk, AddingASystemDuringAStepIsRefusedAndNamesTheFix) {
    Engine::Runtime runtime;
    auto* hook = runtime.AddSystem(std::make_unique<InputHook>());
    FillToCapacity(runtime);
    const size_t before = runtime.GetSystems<RuntimeSystem>().size();
    RuntimeSystem* added = hook;
    hook->onDeliver = [&] { added = runtime.AddSystem(std::make_unique<RuntimeSystem>()); };

    runtime.Step(0.02f);

    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(runtime.GetSystems<RuntimeSystem>().size(), before);
    EXPECT_TRUE(runtime.Failed());
    EXPECT_TRUE(runtime.GetLog().Contains("register systems before the first Step"));
    // Between frames nothing walks the list.
    EXPECT_NE(runtime.AddSystem(std::make_unique<RuntimeSystem>()), nullptr);
}
