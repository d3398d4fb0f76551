#include "ShowFPS.h"

#include "engine/Core/Runtime.h"
#include "engine/UI/Gui.h"
#include "engine/UI/GuiPass.h"

void ShowFPS::OnCreate() {
    _pass = GetRuntime().GetSystem<Engine::UI::GuiPass>();
}

void ShowFPS::OnStart() {
    style = Engine::UI::GuiStyle{};
    style.fontSize = 50;
    style.bold = true;
}

namespace {
// A frame of no length has no rate to show: 0, rather than a division by zero.
float RateOf(float frameSeconds) {
    return frameSeconds > 0.0f ? 1.0f / frameSeconds : 0.0f;
}
}  // namespace

std::string ShowFPS::LabelFor(float frameSeconds) {
    const float rate = RateOf(frameSeconds);
    // Past what an int holds (a frame of a few picoseconds) the conversion is not defined.
    if (!(rate < 2147483647.0f)) return "FPS: 0";
    return "FPS: " + std::to_string(static_cast<int>(rate));
}

void ShowFPS::OnGui() {
    const float frameSeconds = GetRuntime().GetTime().deltaTime;
    fps = RateOf(frameSeconds);
    if (auto* gui = _pass ? _pass->Current() : nullptr) gui->Label(LabelFor(frameSeconds), style);
}
