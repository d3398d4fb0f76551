#include "engine/UI/CanvasDrawSource.h"

#include "engine/Core/Runtime.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasRegistry.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layout.h"
#include "engine/UI/Mask.h"
#include "engine/UI/TextLabel.h"

namespace Engine::UI {

void CanvasDrawSource::CollectQuads(Render::DrawList2D& out) {
    _canvases.LayOut();
    // Nodes come before their children, so the masks that clip a node are the tail of the
    // ones still open: those it is not below are closed first.
    _maskNodes.clear();
    _clip.Clear();
    // A member, not a capture: the walk's callback stays small enough to need no allocation.
    _roots = &_canvases.RootCanvases();
    Layout::ForEachVisible(_canvases, [&](Node& node) {
        // Each canvas its own group: its geometry is written only when it changes.
        for (const Canvas* root : *_roots)
            if (&root->GetNode() == &node) {
                out.BeginGroup();
                break;
            }
        while (!_maskNodes.empty() && !node.IsDescendantOf(_maskNodes.back())) {
            _maskNodes.pop_back();
            _clip.Pop();
        }
        if (Mask::ClippingOn(node)) {
            _maskNodes.push_back(&node);
            _clip.Push(Layout::ScreenCorners(node));
        }
        const size_t first = out.quads.size();
        for (auto& c : node.Components()) {
            if (c->IsDestroyPending()) continue;
            if (auto* image = dynamic_cast<Image*>(c.get()))
                image->CollectQuads(out);
            else if (auto* label = dynamic_cast<TextLabel*>(c.get()))
                label->CollectQuads(out);
        }
        if (_clip.Depth() > 0) _clip.Clip(out.quads, first);
    });
}

}  // namespace Engine::UI
