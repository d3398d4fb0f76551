// A component destroyed on its own, while its node lives on, must leave nothing behind
// that runs its code: no message handler, no frame or physics tick, no routine. Under
// AddressSanitizer a leftover callback shows up as a use-after-free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Core/Notify/GameMessages.h"
#include "New/Detail/Detail2D.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/UI/Button.h"
#include "support/TestRuntime.h"

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

namespace {

// Types that need more than a bare node to reach their subscriptions: one node holding the
// component under test and what it uses, started by a RUN. Every other registered type gets a
// node of its own and nothing else.
const std::map<std::string, const char*> kRicherNodes = {
    {"CarMove",
     R"({"name":"Car","components":[{"type":"RigidBody","isKinematic":true},{"type":"BoxCollider"},
                    {"type":"CarMove","_rb":".","_stopTime":0.5}]})"},
    {"RotationDetail",
     R"({"name":"Rotor","components":[{"type":"RotationDetail","dirOfRotation":[0,0,1]}]})"},
    {"Speedometer",
     R"({"name":"Dial","components":[{"type":"RigidBody","isKinematic":true},{"type":"RectTransform"},
                        {"type":"Speedometer","_rb":".","_arrow":".","_maxSpeed":10,"_rotateSpeed":5}]})"},
    {"ClickLogger",
     R"({"name":"Start","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"},
                        {"type":"ClickLogger","_button":"."}]})"},
    {"RotateUI",
     R"({"name":"Glow","components":[{"type":"RectTransform"},{"type":"RotateUI","dirOfRotation":[0,0,1]}]})"},
    {"Detail2D", R"({"name":"Icon","components":[{"type":"RectTransform"},{"type":"Image"},
                     {"type":"Detail2D","_view":".","_scaleTime":0.5}]})"},
};

std::string NodeFor(const std::string& type) {
    auto it = kRicherNodes.find(type);
    if (it != kRicherNodes.end()) return it->second;
    return R"({"name":"Host","components":[{"type":")" + type + R"("}]})";
}

// Asked of the registry itself, so a new component is covered the day it is registered.
std::vector<std::string> RegisteredComponentTypes() {
    return TestSupport::MakeRuntime()->Registry().Names();
}

class ComponentAloneDestroyed : public ::testing::TestWithParam<std::string> {};

Engine::Component* FindByType(Engine::Node& node, const std::string& type) {
    for (auto& c : node.Components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}

}  // namespace

TEST_P(ComponentAloneDestroyed, NothingRunsOnItAfterwards) {
    const std::string& type = GetParam();
    auto runtime = TestSupport::MakeRuntime();
    Engine::NodeTemplate tmpl(Engine::Json::parse(NodeFor(type)));
    Engine::Node* node = runtime->Instantiate(tmpl);
    ASSERT_NE(node, nullptr);
    Engine::Ref<Engine::Node> host(node);
    Engine::Ref<Engine::Component> target(FindByType(*node, type));
    ASSERT_TRUE(target);
    runtime->Step(0.02f);  // start steps subscribe
    GameMessages::Publish(*runtime, StateGame::RUN);
    if (auto* icon = host ? host->GetComponent<New::Detail::Detail2D>() : nullptr)
        icon->HideWithAnimation();
    runtime->Step(0.02f);

    // A few types go by themselves first (the boot scene moves on, a hint leaves for good):
    // what they leave behind is heard all the same.
    if (target) {
        runtime->Destroy(target.Get());
        runtime->Step(0.02f);
        ASSERT_FALSE(target);
        ASSERT_TRUE(host) << "the node lives on";
    }

    GameMessages::Publish(*runtime, StateGame::RUN);
    GameMessages::Publish(*runtime, StateGame::STOP_GAME);
    if (auto* button = host ? host->GetComponent<Engine::UI::Button>() : nullptr) button->Click();
    for (int i = 0; i < 10; ++i) runtime->Step(0.02f);  // frames and physics steps
    if (host) {
        EXPECT_EQ(runtime->Routines().Count(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredType, ComponentAloneDestroyed,
                         ::testing::ValuesIn(RegisteredComponentTypes()), [](const auto& info) {
                             std::string name = info.param;  // "UI.Cell" -> "UI_Cell"
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

TEST(ComponentAloneDestroyedSetups, NameOnlyRegisteredTypes) {
    const auto registered = RegisteredComponentTypes();
    for (const auto& [type, json] : kRicherNodes)
        EXPECT_NE(std::find(registered.begin(), registered.end(), type), registered.end())
            << type << " has a setup but is no registered component type";
}
