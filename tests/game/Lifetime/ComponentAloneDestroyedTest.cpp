// A component destroyed on its own, while its node lives on, must leave nothing behind
// that runs its code: no message handler, no frame or physics tick, no routine. Under
// AddressSanitizer a leftover callback shows up as a use-after-free.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Core/Notify/GameMessages.h"
#include "New/Detail/Detail2D.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/UI/Button.h"
#include "support/TestRuntime.h"

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

namespace {

struct AloneCase {
    const char* name;
    const char* json;  // one node holding the component under test, started by a RUN
};

const AloneCase kCases[] = {
    {"CarMove", R"({"name":"Car","components":[{"type":"RigidBody","isKinematic":true},{"type":"BoxCollider"},
                    {"type":"CarMove","_rb":".","_stopTime":0.5}]})"},
    {"RotationDetail", R"({"name":"Rotor","components":[{"type":"RotationDetail","dirOfRotation":[0,0,1]}]})"},
    {"Speedometer", R"({"name":"Dial","components":[{"type":"RigidBody","isKinematic":true},{"type":"RectTransform"},
                        {"type":"Speedometer","_rb":".","_arrow":".","_maxSpeed":10,"_rotateSpeed":5}]})"},
    {"ClickLogger", R"({"name":"Start","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"},
                        {"type":"ClickLogger","_button":"."}]})"},
    {"RotateUI", R"({"name":"Glow","components":[{"type":"RectTransform"},{"type":"RotateUI","dirOfRotation":[0,0,1]}]})"},
    {"Detail2D", R"({"name":"Icon","components":[{"type":"RectTransform"},{"type":"Image"},
                     {"type":"Detail2D","_view":".","_scaleTime":0.5}]})"},
};

class ComponentAloneDestroyed : public ::testing::TestWithParam<AloneCase> {};

Engine::Component* FindByType(Engine::Node& node, const std::string& type) {
    for (auto& c : node.Components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}

}  // namespace

TEST_P(ComponentAloneDestroyed, NothingRunsOnItAfterwards) {
    const AloneCase& param = GetParam();
    auto runtime = TestSupport::MakeRuntime();
    Engine::NodeTemplate tmpl(Engine::Json::parse(param.json));
    Engine::Node* node = runtime->Instantiate(tmpl);
    ASSERT_NE(node, nullptr);
    runtime->Step(0.02f);  // start steps subscribe
    GameMessages::Publish(*runtime, StateGame::RUN);
    if (auto* icon = node->GetComponent<New::Detail::Detail2D>()) icon->HideWithAnimation();
    runtime->Step(0.02f);

    Engine::Ref<Engine::Component> target(FindByType(*node, param.name));
    ASSERT_TRUE(target);
    runtime->Destroy(target.Get());
    runtime->Step(0.02f);
    ASSERT_FALSE(target);
    ASSERT_EQ(runtime->Scenes().ActiveScene().Roots().size(), 1u) << "the node lives on";

    GameMessages::Publish(*runtime, StateGame::RUN);
    GameMessages::Publish(*runtime, StateGame::STOP_GAME);
    if (auto* button = node->GetComponent<Engine::UI::Button>()) button->Click();
    for (int i = 0; i < 10; ++i) runtime->Step(0.02f);  // frames and physics steps
    EXPECT_EQ(runtime->Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryCallSite, ComponentAloneDestroyed, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
