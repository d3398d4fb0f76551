#include "app/DemoScriptCommands.h"

#include "app/ScriptRunner.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"

namespace App {

namespace {

constexpr const char* kFinger = "Templates/DemoFinger";

// Shows a finger where the pointer goes, over every screen, for the rest of the run.
ScriptRunner::Command Finger() {
    return {0, 0, "", nullptr, [](ScriptRunner::Context& ctx, const ScriptLine&) {
                auto* tmpl =
                    dynamic_cast<Engine::NodeTemplate*>(ctx.runtime.Assets().LoadAny(kFinger));
                Engine::Node* finger = tmpl ? ctx.runtime.Instantiate(*tmpl) : nullptr;
                if (!finger) {
                    ctx.Fail(std::string("no finger template \"") + kFinger + "\"");
                    return;
                }
                ctx.runtime.KeepAcrossLoads(finger);
            }};
}

}  // namespace

void AddDemoScriptCommands(ScriptRunner& script) {
    script.AddCommand("finger", Finger());
}

}  // namespace App
