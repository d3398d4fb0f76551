#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/UI/GuiStyle.h"

namespace Engine::UI {
class GuiPass;
}

// Draws the frame rate in the top left corner, in the immediate-mode GUI pass.
class ShowFPS : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("ShowFPS");

    void OnCreate() override;
    void OnStart() override;
    void OnGui() override;

    // The label for a frame of this length: "FPS: " and the rate truncated towards zero.
    static std::string LabelFor(float frameSeconds);

    // The rate computed at the latest drawing, shared by every instance.
    static inline float fps = 0.0f;
    Engine::UI::GuiStyle style;

private:
    Engine::UI::GuiPass* _pass = nullptr;  // looked up once; null headless without the UI module
};
