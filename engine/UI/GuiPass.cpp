#include "engine/UI/GuiPass.h"

#include "engine/Core/Runtime.h"
#include "engine/UI/Fonts.h"

namespace Engine::UI {

GuiPass::GuiPass(Runtime& runtime) : _runtime(runtime), _fonts(Fonts::Of(runtime)) {}

void GuiPass::CollectQuads(Render::DrawList2D& out) {
    if (_current || !_fonts) return;  // an OnGui that asked for another pass, or no fonts
    Gui gui(*_fonts, _slots, out);
    _current = &gui;
    _runtime.ForEachComponent([](Component& c) { c.OnGui(); });
    _current = nullptr;
    _lastLabels = gui.Labels();
    if (_slots.size() > _lastLabels.size()) _slots.resize(_lastLabels.size());
}

}  // namespace Engine::UI
