/*
 * Keeps the list of canvases, derives the drawing order of the root ones from it, and lays out
 * those that are stale. Adding, removing or reordering only marks the order dirty; RefreshOrder
 * rebuilds it at the next RootCanvases or LayOut call, and also when a scene was swapped or its
 * hierarchy version moved. The order is held as indices into _entries, so after an Add or Remove
 * those indices mean nothing until RefreshOrder has run.
 */
#include "engine/UI/CanvasRegistry.h"

#include <algorithm>

#include "engine/Core/Runtime.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Layout.h"

namespace Engine::UI {

namespace {

int Depth(const Node* n) {
    int depth = 0;
    for (; n->Parent(); n = n->Parent()) ++depth;
    return depth;
}

// Depth-first order within one scene: an ancestor first, then siblings by index.
bool TreeBefore(const Node* a, const Node* b) {
    int da = Depth(a), db = Depth(b);
    const Node* x = a;
    const Node* y = b;
    // Lift the deeper node to the other's level; from there both can climb in step.
    for (; da > db; --da) x = x->Parent();
    for (; db > da; --db) y = y->Parent();
    // They met, so one node is an ancestor of the other and the shallower comes first. A node
    // compared with itself gives false.
    if (x == y) return Depth(a) < Depth(b);
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

}  // namespace

CanvasRegistry* CanvasRegistry::Of(Runtime& runtime) {
    return runtime.Services().Find<CanvasRegistry>();
}

void CanvasRegistry::Add(Canvas* canvas) {
    _entries.push_back({Ref<Canvas>(canvas)});
    _orderDirty = true;
}

void CanvasRegistry::Remove(Canvas* canvas) {
    // Entries whose canvas is already gone are swept out too.
    std::erase_if(_entries, [canvas](const Entry& e) { return !e.canvas || e.canvas == canvas; });
    _orderDirty = true;
}

bool CanvasRegistry::OrderCurrent() const {
    SceneManager& scenes = _runtime.Scenes();
    const Scene& active = scenes.ActiveScene();
    const Scene& kept = scenes.KeptScene();
    // Scenes are compared by address as well as by version, since two scenes can carry the same
    // version number.
    return !_orderDirty && &active == _activeScene && &kept == _keptScene &&
           active.HierarchyVersion() == _activeVersion && kept.HierarchyVersion() == _keptVersion;
}

void CanvasRegistry::RefreshOrder() {
    if (OrderCurrent()) return;
    SceneManager& scenes = _runtime.Scenes();
    const Scene* active = &scenes.ActiveScene();
    const Scene* kept = &scenes.KeptScene();
    _orderDirty = false;
    _activeScene = active;
    _keptScene = kept;
    _activeVersion = active->HierarchyVersion();
    _keptVersion = kept->HierarchyVersion();

    auto rank = [&](const Canvas& c) { return c.GetNode().GetScene() == active ? 0 : 1; };
    _roots.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        Canvas* c = _entries[i].canvas.Get();
        if (!c || !c->IsRootCanvas()) continue;
        const Scene* scene = c->GetNode().GetScene();
        if (scene != active && scene != kept) continue;
        // Insertion keeps equal keys in creation order and needs no scratch buffer.
        auto before = [&](size_t other) {
            const Canvas& o = *_entries[other].canvas.Get();
            if (c->SortingOrder() != o.SortingOrder()) return c->SortingOrder() < o.SortingOrder();
            if (rank(*c) != rank(o)) return rank(*c) < rank(o);
            return TreeBefore(&c->GetNode(), &o.GetNode());
        };
        // Insert before the first root that must be drawn later. Sorting orders 2, 0, 1 in
        // creation order build the indices [0], [1, 0], then [1, 2, 0].
        auto at = std::find_if(_roots.begin(), _roots.end(), before);
        _roots.insert(at, i);
    }
    _rootCanvases.clear();
    for (size_t i : _roots) _rootCanvases.push_back(_entries[i].canvas.Get());
}

const std::vector<Canvas*>& CanvasRegistry::RootCanvases() {
    RefreshOrder();
    return _rootCanvases;
}

void CanvasRegistry::LayOut() {
    RefreshOrder();
    const Screen& screen = _runtime.GetScreen();
    for (size_t i : _roots) {
        Entry* e = &_entries[i];
        Canvas* canvas = e->canvas.Get();
        // A skipped canvas keeps its old version and size, so a change made meanwhile still counts
        // as stale later.
        if (!canvas || !Layout::IsLaidOut(*canvas)) continue;
        Node& node = canvas->GetNode();
        const bool stale = !e->laidOut || node.SubtreeVersion() != e->version ||
                           screen.width != e->width || screen.height != e->height;
        canvas->PlaceOnScreen();
        if (stale) Layout::ApplySubtree(node);
        e->laidOut = true;
        // Read again after the layout, so that changes made by placing and laying out don't make
        // the canvas stale next frame.
        e->version = node.SubtreeVersion();
        e->width = screen.width;
        e->height = screen.height;
    }
}

}  // namespace Engine::UI
