#pragma once
#include <string>
#include <vector>

#include "engine/Core/RuntimeSystem.h"
#include "engine/Render/DrawList2D.h"
#include "engine/UI/Gui.h"

namespace Engine {
class Runtime;
}

namespace Engine::UI {

// The immediate-mode GUI pass (draw order 100, over the canvases): each time the renderer
// collects it, every live component's OnGui runs with a fresh Gui context. Headless runs
// have no renderer and so no GUI pass; tests call CollectQuads themselves.
class GuiPass : public RuntimeSystem, public Render::UiDrawSource {
public:
    explicit GuiPass(Runtime& runtime);
    int DrawOrder() const override { return 100; }
    void CollectQuads(Render::DrawList2D& out) override;

    Gui* Current() const { return _current; }
    // The label texts of the latest pass.
    const std::vector<std::string>& LastLabels() const { return _lastLabels; }

private:
    Runtime& _runtime;
    Fonts* _fonts;  // made before the pass, in the UI module's registration
    Gui* _current = nullptr;
    // Label sprites kept by position in the pass, so an unchanged label is not rendered again.
    std::vector<Gui::Slot> _slots;
    std::vector<std::string> _lastLabels;
};

}  // namespace Engine::UI
