#pragma once
#include "engine/Core/RuntimeSystem.h"
#include "engine/Render/DrawList2D.h"
#include "engine/UI/ClipRegion.h"

namespace Engine {
class Node;
class Runtime;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class CanvasRegistry;

// The canvases' 2D draw list (draw order 0): lays out, then walks the active root canvases
// and gives the quads of every visible image (with its fill) and label (its shadow, outline
// and text), in drawing order. Slider fills are images of their fill nodes.
class CanvasDrawSource : public RuntimeSystem, public Render::UiDrawSource {
public:
    explicit CanvasDrawSource(CanvasRegistry& canvases) : _canvases(canvases) {}
    int DrawOrder() const override { return 0; }
    void CollectQuads(Render::DrawList2D& out) override;

private:
    CanvasRegistry& _canvases;
    ClipRegion _clip;
    std::vector<const Node*> _maskNodes;           // the nodes of the masks pushed on _clip
    const std::vector<Canvas*>* _roots = nullptr;  // the root canvases, during a collect
};

}  // namespace Engine::UI
