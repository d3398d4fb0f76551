/*
 * Builds a JSON snapshot of a live node: its own state is read directly, and each component then
 * describes itself into an object of its own. Nothing here brings the UI layout up to date, so
 * callers run Layout::Update first when they need current bounds, as the page query and the dump
 * command do.
 */
#include "app/NodeDump.h"

#include <algorithm>

#include "engine/Core/Node.h"
#include "engine/UI/Layout.h"

namespace App {

namespace {
Engine::Json Vec(const glm::vec3& v) {
    return Engine::Json::array({v.x, v.y, v.z});
}

Engine::Json ScreenBounds(const Engine::Node& node) {
    const auto corners = Engine::UI::Layout::ScreenCorners(node);
    // The upright box around the corners, so a rotated node reports a box larger than itself.
    glm::vec2 low = corners[0], high = corners[0];
    for (const auto& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    return Engine::Json::array({low.x, low.y, high.x, high.y});
}
}  // namespace

Engine::Json DumpNode(Engine::Node& node) {
    Engine::Json j = Engine::Json::object();
    j["name"] = node.Name();
    j["path"] = node.Path();
    j["active"] = node.ActiveSelf();
    j["activeInHierarchy"] = node.ActiveInHierarchy();
    j["position"] = Vec(node.Position());
    if (Engine::UI::Layout::IsOnCanvas(node)) j["screenRect"] = ScreenBounds(node);
    Engine::Json components = Engine::Json::array();
    for (auto& c : node.Components()) {
        // A component marked for destruction can still be in the list.
        if (c->IsDestroyPending()) continue;
        Engine::Json cj = Engine::Json::object();
        cj["type"] = c->TypeName();
        cj["enabled"] = c->Enabled();
        Engine::Fields fields(Engine::Fields::Mode::Write, cj);
        c->Describe(fields);
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    return j;
}

}  // namespace App
