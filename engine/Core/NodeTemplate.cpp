#include "engine/Core/NodeTemplate.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneBuilder.h"

namespace Engine {

void NodeTemplate::OnLoaded(Runtime& runtime) {
    // A trial build (no hooks run) so that a broken template fails at load, naming its field.
    SceneBuilder builder(runtime, Path() + ".json", true);
    auto trial = builder.BuildOne(_node);
    builder.Finish();
}

std::unique_ptr<Node> NodeTemplate::BuildTrial(Runtime& runtime) const {
    try {
        SceneBuilder builder(runtime, Path() + ".json", true);
        auto trial = builder.BuildOne(_node);
        builder.Finish();
        return trial;
    } catch (const ContentError&) {
        return nullptr;
    }
}

}  // namespace Engine
