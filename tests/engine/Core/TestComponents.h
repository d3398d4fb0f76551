#pragma once
// Shared by the engine core tests: small components and a fixture over tests/fixtures.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/FieldsJson.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "support/engine/EngineRuntime.h"

namespace CoreTests {

using Hooks = std::vector<std::string>;

// Where recorders write; each test points it at its own list.
inline Hooks* g_hooks = nullptr;

inline void Record(const std::string& line) {
    if (g_hooks) g_hooks->push_back(line);
}

// Writes every hook it hears as "tag:hook" (physics steps only when asked).
class HookRecorder : public Engine::Component {
public:
    std::string tag = "r";
    bool physics = false;
    void Describe(Engine::Fields& f) override { f("tag", tag); }
    void OnCreate() override { Record(tag + ":create"); }
    void OnEnable() override { Record(tag + ":enable"); }
    void OnStart() override { Record(tag + ":start"); }
    void OnFrame() override { Record(tag + ":frame"); }
    void OnPhysicsStep() override {
        if (physics) Record(tag + ":physics");
    }
    void OnDisable() override { Record(tag + ":disable"); }
    void OnDestroy() override { Record(tag + ":destroy"); }
};

// Holds one of each kind of reference a scene setting can be.
class Linker : public Engine::Component {
public:
    Engine::Ref<Engine::Node> _target;
    Engine::Ref<HookRecorder> _recorder;
    Engine::Ref<Engine::NodeTemplate> _template;
    int _value = 0;
    std::array<Engine::Ref<Engine::Node>, 2> _pair;
    void Describe(Engine::Fields& f) override {
        f("_target", _target)("_recorder", _recorder)("_template", _template)("_value", _value);
        f("_pair", _pair);
    }
};

inline void RegisterTestComponents(Engine::Runtime& runtime) {
    runtime.Registry().Register<HookRecorder>("HookRecorder");
    runtime.Registry().Register<Linker>("Linker");
}

// A headless runtime over tests/fixtures with the test components registered.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_hooks = &hooks;
        runtime = TestSupport::MakeEngineRuntime({}, TestSupport::FixturesDir());
        RegisterTestComponents(*runtime);
    }
    void TearDown() override {
        runtime.reset();  // its shutdown hooks still write into `hooks`
        g_hooks = nullptr;
    }
    // The hooks heard since the last call.
    Hooks Take() { return std::exchange(hooks, {}); }
    // The tag is set before attaching, so the hooks heard at once carry it.
    HookRecorder* AddRecorder(Engine::Node* node, const std::string& tag) {
        auto r = std::make_unique<HookRecorder>();
        r->tag = tag;
        return static_cast<HookRecorder*>(node->AttachComponent(std::move(r)));
    }
    std::string LastLine() const {
        auto& lines = runtime->GetLog().Lines();
        return lines.empty() ? std::string() : std::string(lines.back().text);
    }
    int ErrorLines() const {
        int n = 0;
        for (auto& line : runtime->GetLog().Lines()) n += line.level == Engine::Log::Level::Error;
        return n;
    }

    Hooks hooks;
    std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace CoreTests
