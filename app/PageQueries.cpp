/*
 * Answers a text question about the running game with JSON text, read from the runtime at the
 * moment of asking.
 */
#include "app/PageQueries.h"

#include "app/NodeDump.h"
#include "app/ScriptRunner.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneManager.h"
#include "engine/Render/Renderer.h"
#include "engine/Storage/SettingsStore.h"
#include "engine/UI/Layout.h"

namespace App {

// An unknown question, or a dump of a node that is not found, gives an empty string.
std::string AnswerPage(Engine::Runtime& runtime, const std::string& question) {
    const std::string dump = "dump ";
    // The space belongs to the prefix: "dump A/B" asks NodeAt for "A/B", and a bare "dump" is
    // unknown.
    if (question.rfind(dump, 0) == 0) {
        Engine::Node* node = ScriptRunner::NodeAt(runtime, question.substr(dump.size()));
        if (!node) return {};
        Engine::UI::Layout::Update(runtime);  // rects as the UI lays them out now
        return DumpNode(*node).dump();
    }
    if (question == "settings") return runtime.Settings().ToJson();
    if (question == "scene")
        return Engine::Json{{"buildIndex", runtime.Scenes().ActiveBuildIndex()}}.dump();
    if (question == "frames") {
        // Without a renderer system the count is 0.
        const auto* renderer = runtime.GetSystem<Engine::Render::Renderer>();
        return Engine::Json{{"drawn", renderer ? renderer->FramesDrawn() : 0}}.dump();
    }
    if (question == "screen")
        return Engine::Json{{"width", runtime.GetScreen().width},
                            {"height", runtime.GetScreen().height}}
            .dump();
    return {};
}

}  // namespace App
