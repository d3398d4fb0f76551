#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/UI/UiRect.h"

namespace Engine {
class Node;
class Runtime;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class CanvasRegistry;

// Rect geometry and the layout pass over the canvases. Every rect setter lays out the
// subtree it changes at once; the pass (before input delivery and before drawing) catches
// what changes by itself: the screen's size, nodes enabled, moved or re-parented since, a
// layout group's children. It lays out only the root canvases in which something changed.
class Layout {
public:
    // A node's rect in its own local space: a root canvas's is the screen, a RectTransform's
    // follows its anchors; a node with neither inside a canvas spans its parent's rect (a plain
    // grouping node), and anything else has an empty rect.
    static UiRect LocalRectOf(const Node& node);
    // Places the root canvases on the screen and applies the rects below those in which
    // something changed since their last layout (see CanvasRegistry).
    static void Update(Runtime& runtime);
    // Applies the rect transforms and layout groups of a node and its active descendants.
    static void ApplySubtree(Node& node);

    // Active root canvases in drawing order (sorting order, then scene order: the active
    // scene first, then the kept one).
    static std::vector<Canvas*> RootCanvases(Runtime& runtime);
    // A root canvas the layout and drawing take: live, on an active node, its scene root live.
    static bool IsLaidOut(const Canvas& canvas);
    // Every node that can draw or take hits, in drawing order: active, below an enabled
    // root canvas, not below a switched-off nested canvas. A node comes before its children.
    static void ForEachVisible(Runtime& runtime, const std::function<void(Node&)>& visit);
    static void ForEachVisible(CanvasRegistry& canvases, const std::function<void(Node&)>& visit);
    static bool IsOnCanvas(const Node& node);

    // The node's rect corners on screen: top-left, top-right, bottom-right, bottom-left.
    static std::array<glm::vec2, 4> ScreenCorners(const Node& node);
    static glm::vec2 ScreenCenter(const Node& node);
    // The screen point seen in the node's local space, through its rotation and scale
    // (a ray along the view axis meets the node's plane); false when the node is edge-on.
    static bool ScreenToLocal(const Node& node, glm::vec2 screen, glm::vec2& local);
    static bool ContainsScreenPoint(const Node& node, glm::vec2 screen);
};

}  // namespace Engine::UI
