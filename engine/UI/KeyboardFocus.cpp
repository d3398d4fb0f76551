/*
 * Turns queued navigation keys into focus moves, button clicks, slider steps and drags that need
 * no pointer. DeliverInput lays the canvases out first, then passes the keys one by one to Handle,
 * which routes them by _carrying: to Carry while something is held, else to the focused node.
 * Candidates are gathered afresh for each key by Focusables or Targets, and Toward picks among
 * them by their screen centres. A carry goes through PickUp, DragOver and Drop, which send the
 * handler its begin, drag and end events. CollectQuads draws its frame from the same _focus and
 * _target.
 */
#include "engine/UI/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasRegistry.h"
#include "engine/UI/DragHandler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layout.h"
#include "engine/UI/ScrollView.h"
#include "engine/UI/Slider.h"

namespace Engine::UI {

namespace {

using Input::NavKey;

// Accepts null, so an empty reference can be passed straight in.
bool Live(const Component* c) {
    return c && !c->IsDestroyPending() && c->IsActiveAndEnabled();
}

// The first live handler in component order that agrees to be carried by keys wins.
DragHandler* DraggableOn(Node& node) {
    for (auto& c : node.Components())
        if (auto* handler = dynamic_cast<DragHandler*>(c.get());
            handler && Live(c.get()) && handler->KeyboardCarries())
            return handler;
    return nullptr;
}

Slider* SliderOn(Node& node) {
    for (Slider* slider : node.GetComponents<Slider>())
        if (Live(slider) && slider->Interactable()) return slider;
    return nullptr;
}

// Names the same three things that Handle and Confirm can act on, so a new kind of focusable node
// needs a branch there too, or keys would do nothing on it.
bool TakesFocus(Node& node) {
    for (Button* button : node.GetComponents<Button>())
        if (button->AcceptsClicks()) return true;
    return SliderOn(node) || DraggableOn(node);
}

// The scroll view a node scrolls in, if any: it may lie outside the viewport's mask for now.
ScrollView* ScrollerOf(const Node& node) {
    for (const Node* n = node.Parent(); n; n = n->Parent())
        if (ScrollView* view = n->GetComponent<ScrollView>()) return view;
    return nullptr;
}

// The root itself counts as within. Null gives false, so the result of a raycast that hit nothing
// can be passed in.
bool Within(const Node* node, const Node& root) {
    for (const Node* n = node; n; n = n->Parent())
        if (n == &root) return true;
    return false;
}

// Screen y grows downwards, so Up is negative. The default stands for Right: Toward deals with
// Next and Previous before it asks, and Confirm is taken out by its callers.
glm::vec2 Direction(NavKey key) {
    switch (key) {
        case NavKey::Up:
            return {0.0f, -1.0f};
        case NavKey::Down:
            return {0.0f, 1.0f};
        case NavKey::Left:
            return {-1.0f, 0.0f};
        default:
            return {1.0f, 0.0f};
    }
}

// Relies on the corner order of Layout::ScreenCorners: 0 to 1 runs along the width, 0 to 3 along
// the height. This is the full area only for an unrotated node; fabs keeps a mirrored one
// positive.
float Area(const Node& node) {
    const auto c = Layout::ScreenCorners(node);
    return std::fabs((c[1].x - c[0].x) * (c[3].y - c[0].y));
}

// Top to bottom, then left to right; centres within a few pixels count as one row.
bool ReadsBefore(const Node* a, const Node* b) {
    const glm::vec2 pa = Layout::ScreenCenter(*a), pb = Layout::ScreenCenter(*b);
    if (std::fabs(pa.y - pb.y) > 8.0f) return pa.y < pb.y;
    return pa.x < pb.x;
}

void Frame(Render::DrawList2D& out, glm::vec2 min, glm::vec2 max, float width, glm::vec4 color) {
    auto bar = [&](glm::vec2 a, glm::vec2 b) {
        Render::UiQuad q;
        q.corners[0] = a;
        q.corners[1] = {b.x, a.y};
        q.corners[2] = b;
        q.corners[3] = {a.x, b.y};
        q.color = color;
        out.quads.push_back(q);
    };
    bar(min, {max.x, min.y + width});
    bar({min.x, max.y - width}, max);
    // The side bars stop one width short at both ends, so no corner is covered twice, which would
    // show with a translucent colour. For a box from (0, 0) to (100, 50) at width 3 they run from
    // y 3 to y 47.
    bar({min.x, min.y + width}, {min.x + width, max.y - width});
    bar({max.x - width, min.y + width}, {max.x, max.y - width});
}

}  // namespace

Node* KeyboardFocus::Focused() const {
    return _focus.Get();
}

// The reference is cast back on each call, so a handler disabled or marked for destruction in
// mid-carry comes out as null, which every caller has to check.
DragHandler* KeyboardFocus::Handler() const {
    Component* c = _carried.Get();
    return Live(c) ? dynamic_cast<DragHandler*>(c) : nullptr;
}

// Casts a ray at the node's centre and accepts a hit on the node or on a descendant, such as a
// picture on a button. `target` swaps the allowance for scrolled-out nodes for the one for
// occupied drop places.
bool KeyboardFocus::Reachable(Node& node, bool target) const {
    const Image* top = _events.Raycast(Layout::ScreenCenter(node));
    const Node* hit = top ? top->NodePtr() : nullptr;
    if (Within(hit, node)) return true;
    // Scrolled out of its viewport: it can be reached when the viewport can.
    if (ScrollView* scroller = ScrollerOf(node); scroller && !target) {
        const Image* view = _events.Raycast(Layout::ScreenCenter(scroller->GetNode()));
        if (view && Within(view->NodePtr(), scroller->GetNode())) return true;
    }
    // A drop target may hold another part's icon, which the pointer would see first.
    return target && hit && EventSystem::DragHandlerFor(const_cast<Node*>(hit));
}

std::vector<Node*> KeyboardFocus::Focusables() const {
    std::vector<Node*> nodes;
    Layout::ForEachVisible(_canvases, [&](Node& node) {
        if (TakesFocus(node)) nodes.push_back(&node);
    });
    // Raycasting comes last, so it runs only for nodes that can take the focus at all.
    std::erase_if(nodes, [&](Node* n) { return !Reachable(*n, false); });
    return nodes;
}

std::vector<Node*> KeyboardFocus::Targets() const {
    std::vector<Node*> nodes;
    DragHandler* handler = Handler();
    if (!handler) return nodes;
    // A node without a live image that takes pointer hits is no drop place, and the handler is not
    // asked about it.
    auto accepts = [&](const Node& node) {
        for (const Image* image : node.GetComponents<Image>())
            if (Live(image) && image->RaycastTarget()) return handler->AcceptsDropOn(node);
        return false;
    };
    Layout::ForEachVisible(_canvases, [&](Node& node) {
        if (!accepts(node)) return;
        // A target inside another (the tray's viewport in the tray) is the same place.
        for (const Node* p = node.Parent(); p; p = p->Parent())
            if (accepts(*p)) return;
        nodes.push_back(&node);
    });
    std::erase_if(nodes, [&](Node* n) { return !Reachable(*n, true); });
    return nodes;
}

// Returns null only for an empty list. When nothing lies in the arrow's direction the result is
// `from` itself, so the focus stays put at an edge.
Node* KeyboardFocus::Toward(const std::vector<Node*>& nodes, Node* from, NavKey key) {
    if (nodes.empty()) return nullptr;
    if (!from) return FirstChoice(nodes);
    if (key == NavKey::Next || key == NavKey::Previous) {
        std::vector<Node*> order = nodes;
        std::stable_sort(order.begin(), order.end(), ReadsBefore);
        auto at = std::find(order.begin(), order.end(), from);
        const long n = static_cast<long>(order.size());
        // A `from` missing from the list gets -1, so Next starts at the first node and Previous at
        // the last. Both wrap: among 5 nodes, Next from 4 gives 0 and Previous from 0 gives 4.
        const long i = at == order.end() ? -1 : at - order.begin();
        const long next = key == NavKey::Next ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
        return order[static_cast<size_t>(next)];
    }
    const glm::vec2 dir = Direction(key);
    const glm::vec2 origin = Layout::ScreenCenter(*from);
    Node* best = nullptr;
    float bestScore = 0.0f;
    for (Node* n : nodes) {
        if (n == from) continue;
        const glm::vec2 d = Layout::ScreenCenter(*n) - origin;
        const float along = glm::dot(d, dir);
        // Drops nodes behind the origin or less than a pixel ahead of it.
        if (along < 1.0f) continue;
        // Straight on beats a shorter step aside.
        const float score = along + 2.0f * std::fabs(d.x * dir.y - d.y * dir.x);
        if (!best || score < bestScore) {
            best = n;
            bestScore = score;
        }
    }
    return best ? best : from;
}

// The list must not be empty, since the last line dereferences what min_element finds. Of equally
// large buttons the earlier one in the list stays.
Node* KeyboardFocus::FirstChoice(const std::vector<Node*>& nodes) {
    // The largest button is the screen's main action (START, DONE, NEXT, RESUME).
    Node* best = nullptr;
    for (Node* n : nodes) {
        bool button = false;
        for (Button* b : n->GetComponents<Button>()) button = button || b->AcceptsClicks();
        if (button && (!best || Area(*n) > Area(*best))) best = n;
    }
    if (best) return best;
    return *std::min_element(nodes.begin(), nodes.end(), ReadsBefore);
}

void KeyboardFocus::DeliverInput() {
    // Cleared even when no key is waiting, so KeysThisFrame does not repeat the previous frame's
    // keys. It also means the swap below leaves _queue empty, and a key queued while these are
    // handled waits for the next call.
    _handled.clear();
    if (_queue.empty()) return;
    _canvases.LayOut();
    _handled.swap(_queue);
    for (NavKey key : _handled) Handle(key);
}

void KeyboardFocus::Handle(NavKey key) {
    if (_carrying) {
        Node* over = _target.Get();
        // A popup that came over the places (the pause popup) ends the carry where it was,
        // so the keys work the popup.
        if (Handler() && over && over->ActiveInHierarchy() && Reachable(*over, true))
            return Carry(key);
        // The key that ended the carry is not used up: it goes on to act on the focus below.
        Drop();
    }
    const std::vector<Node*> nodes = Focusables();
    Node* focus = _focus.Get();
    // A first key, or one after the focus went away (a popup over it), only shows where it is.
    if (!focus || std::find(nodes.begin(), nodes.end(), focus) == nodes.end()) {
        _focus = Ref<Node>(nodes.empty() ? nullptr : FirstChoice(nodes));
        return;
    }
    if (key == NavKey::Confirm) return Confirm(*focus);
    // A focused slider keeps Left and Right for its value, so only the other keys lead away from
    // it.
    if (Slider* slider = SliderOn(*focus); slider && (key == NavKey::Left || key == NavKey::Right))
        return slider->Step(key == NavKey::Right ? 1 : -1);
    _focus = Ref<Node>(Toward(nodes, focus, key));
    // The new focus may be scrolled out of view, as Reachable allows, so its scroll view is told
    // to show it.
    if (Node* now = _focus.Get())
        if (ScrollView* scroller = ScrollerOf(*now)) scroller->ShowChild(*now);
}

// The first button that accepts the click ends the matter; a drag starts only when none does.
void KeyboardFocus::Confirm(Node& node) {
    for (Button* button : node.GetComponents<Button>())
        if (button->Click()) return;
    if (DragHandler* handler = DraggableOn(node)) PickUp(node, *handler);
}

void KeyboardFocus::PickUp(Node& node, DragHandler& handler) {
    const glm::vec2 at = Layout::ScreenCenter(node);
    PointerEvent event;
    event.position = event.pressPosition = at;
    event.nodeUnderPointer = Ref<Node>(&node);
    event.pressedNode = Ref<Node>(&node);
    // _carried has to be set before Targets runs below, because Targets finds the handler through
    // it and would return nothing.
    for (auto& c : node.Components())
        if (dynamic_cast<DragHandler*>(c.get()) == &handler) _carried = Ref<Component>(c.get());
    _carrying = true;
    handler.OnBeginDrag(event);
    // It starts over the place it was taken from: its cell, or the tray.
    const std::vector<Node*> targets = Targets();
    Node* start = nullptr;
    float nearest = 0.0f;
    for (Node* t : targets) {
        // Targets that contain the point score below zero and so beat those outside, which score
        // their distance. Among them the smallest wins: a 50 x 50 cell gives -1/2500 = -0.0004, a
        // 400 x 100 tray -1/40000 = -0.000025. The floor of 1 prevents a division by zero.
        const float d = Layout::ContainsScreenPoint(*t, at)
                            ? -1.0f / std::max(Area(*t), 1.0f)
                            : glm::length(Layout::ScreenCenter(*t) - at);
        if (!start || d < nearest) {
            start = t;
            nearest = d;
        }
    }
    // With no target this stays empty, and the next key makes Handle drop the thing.
    _target = Ref<Node>(start);
    if (start) DragOver(*start);
}

// _focus stays on the node that was picked up for the whole carry, so it serves as the pressed
// node.
void KeyboardFocus::DragOver(Node& target) {
    DragHandler* handler = Handler();
    if (!handler) return;
    PointerEvent event;
    event.position = Layout::ScreenCenter(target);
    event.pressPosition = _focus ? Layout::ScreenCenter(*_focus) : event.position;
    event.nodeUnderPointer = Ref<Node>(&target);
    event.pressedNode = _focus;
    handler->OnDrag(event);
}

void KeyboardFocus::Carry(NavKey key) {
    if (key == NavKey::Confirm) return Drop();
    const std::vector<Node*> targets = Targets();
    Node* from = _target.Get();
    // A target that no longer qualifies is forgotten, and Toward then chooses a fresh one instead
    // of measuring from it.
    if (from && std::find(targets.begin(), targets.end(), from) == targets.end()) from = nullptr;
    Node* to = Toward(targets, from, key);
    _target = Ref<Node>(to);
    // No drag event is sent when the key led nowhere.
    if (to && to != from) DragOver(*to);
}

void KeyboardFocus::Drop() {
    // Fetched before _carried is reset, since Handler reads it. The carry state is cleared before
    // OnEndDrag, so the handler's code already sees the carry as over. _target keeps its old
    // value, which is read only while carrying.
    DragHandler* handler = Handler();
    Node* target = _target.Get();
    _carrying = false;
    _carried.Reset();
    if (!handler) return;
    PointerEvent event;
    event.position = target ? Layout::ScreenCenter(*target) : glm::vec2(0.0f);
    event.pressPosition = event.position;
    event.nodeUnderPointer = Ref<Node>(target);
    event.pressedNode = _focus;
    handler->OnEndDrag(event);
}

void KeyboardFocus::CollectQuads(Render::DrawList2D& out) {
    Node* focus = _focus.Get();
    Node* shown = _carrying ? _target.Get() : focus;
    if (!shown || !shown->ActiveInHierarchy()) return;
    // A covered focus is hidden but not forgotten: its frame returns once the cover goes, unless a
    // key has moved the focus meanwhile.
    if (!_carrying && (!TakesFocus(*shown) || !Reachable(*shown, false))) return;
    const auto c = Layout::ScreenCorners(*shown);
    // Takes the upright box round the four corners, so a rotated node gets an unrotated frame.
    glm::vec2 min = c[0], max = c[0];
    for (const glm::vec2& p : c) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    const Screen& screen = _runtime.GetScreen();
    // Scales with the shorter screen side: 1080 gives 6.75 px, and 480 or less gives the minimum
    // of 3.
    const float width =
        std::max(3.0f, static_cast<float>(std::min(screen.width, screen.height)) / 160.0f);
    out.BeginGroup();
    // A dark frame round a light one reads on any colour; a carried part's place gets a
    // double frame, so the two states differ in shape and not in colour alone.
    Frame(out, min - width, max + width, width * 3.0f, {0.05f, 0.05f, 0.1f, 0.9f});
    // The dark frame reaches from one width outside the box to two inside, so this one, one width
    // thick, has a dark edge on both sides.
    Frame(out, min, max, width, {1.0f, 0.95f, 0.35f, 1.0f});
    if (_carrying)
        Frame(out, min + width * 2.0f, max - width * 2.0f, width, {1.0f, 0.95f, 0.35f, 1.0f});
}

}  // namespace Engine::UI
