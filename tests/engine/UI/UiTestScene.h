#pragma once
// A headless runtime with one root canvas and helpers that build UI nodes in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasDrawSource.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layout.h"
#include "engine/UI/RectTransform.h"
#include "support/engine/EngineRuntime.h"

namespace UiTests {

constexpr float kFrame = 1.0f / 60.0f;

struct UiScene {
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Node* canvas = nullptr;

    // At 1080x1920 a canvas unit is a screen pixel, which keeps expected numbers plain.
    explicit UiScene(int width = 1080, int height = 1920)
        : runtime(TestSupport::MakeEngineRuntime()) {
        SetScreen(width, height);
        canvas = AddCanvas("Canvas");
    }

    void SetScreen(int width, int height) {
        runtime->GetScreen().width = width;
        runtime->GetScreen().height = height;
    }

    Engine::Node* AddCanvas(const std::string& name, Engine::Node* parent = nullptr) {
        Engine::Node* n = runtime->CreateNode(name, parent);
        n->AddComponent<Engine::UI::Canvas>();
        return n;
    }

    // A node anchored at its parent's centre with a centred pivot.
    Engine::Node* Rect(const std::string& name, Engine::Node* parent, glm::vec2 at,
                       glm::vec2 size) {
        Engine::Node* n = runtime->CreateNode(name, parent ? parent : canvas);
        auto* rect = n->AddComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return n;
    }

    Engine::Node* Box(const std::string& name, Engine::Node* parent, glm::vec2 at, glm::vec2 size) {
        Engine::Node* n = Rect(name, parent, at, size);
        n->AddComponent<Engine::UI::Image>();
        return n;
    }

    Engine::Input::Pointer& Pointer() { return *runtime->GetSystem<Engine::Input::Pointer>(); }
    void Step() { runtime->Step(kFrame); }

    // What the canvases would draw now, in drawing order.
    Engine::Render::DrawList2D DrawList() {
        Engine::Render::DrawList2D list;
        runtime->GetSystem<Engine::UI::CanvasDrawSource>()->CollectQuads(list);
        return list;
    }
};

}  // namespace UiTests
