#pragma once
#include <cstdint>
#include <vector>

#include "engine/Core/Ref.h"

namespace Engine {
class Node;
class Runtime;
class Scene;
}  // namespace Engine

namespace Engine::UI {

class Canvas;

// The runtime's canvases, kept by the canvases themselves (each enters at creation and leaves
// when destroyed), so no frame walks the scene to find them. It lays out a root canvas only
// when something below it changed (its node's subtree version moved on), when the screen's
// size changed, or when it was never laid out; an unchanged UI costs a few compares a frame.
class CanvasRegistry {
public:
    explicit CanvasRegistry(Runtime& runtime) : _runtime(runtime) {}
    // The runtime's registry; null when the UI types were not registered.
    static CanvasRegistry* Of(Runtime& runtime);

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // Sorting order or root status may have changed: sort again before the next use.
    void OrderChanged() { _orderDirty = true; }

    // Root canvases in drawing order (sorting order, then scene order: the active scene first,
    // then the kept one), active or not; kept between frames.
    const std::vector<Canvas*>& RootCanvases();
    // Places the root canvases on the screen and lays out those that changed.
    void LayOut();

private:
    struct Entry {
        Ref<Canvas> canvas;
        bool laidOut = false;
        uint64_t version = 0;  // the canvas node's subtree version after its last layout
        int width = 0;         // the screen it was laid out for
        int height = 0;
    };
    void RefreshOrder();
    bool OrderCurrent() const;

    Runtime& _runtime;
    std::vector<Entry> _entries;  // every canvas, in creation order
    std::vector<size_t> _roots;   // indices of the root ones, in drawing order
    std::vector<Canvas*> _rootCanvases;
    bool _orderDirty = true;
    const Scene* _activeScene = nullptr;
    const Scene* _keptScene = nullptr;
    uint64_t _activeVersion = 0;
    uint64_t _keptVersion = 0;
};

}  // namespace Engine::UI
