#include "engine/UI/CanvasDrawSource.h"

#include "engine/Core/Runtime.h"
#include "engine/UI/CanvasRegistry.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layout.h"
#include "engine/UI/TextLabel.h"

namespace Engine::UI {

void CanvasDrawSource::CollectQuads(Render::DrawList2D& out) {
    _canvases.LayOut();
    Layout::ForEachVisible(_canvases, [&](Node& node) {
        for (auto& c : node.Components()) {
            if (c->IsDestroyPending()) continue;
            if (auto* image = dynamic_cast<Image*>(c.get()))
                image->CollectQuads(out);
            else if (auto* label = dynamic_cast<TextLabel*>(c.get()))
                label->CollectQuads(out);
        }
    });
}

}  // namespace Engine::UI
