#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"

namespace Engine::Input {
class Pointer;
}

namespace UI {

// Keeps its node (a finger on a screen canvas) where the pointer is, every frame: the
// game playing itself shows where it presses and drags.
class PointerFinger : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("PointerFinger");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;
    void OnFrame() override;

private:
    glm::vec2 _offset{0.0f};
    Engine::Input::Pointer* _pointer = nullptr;  // the runtime's, lives as long as it
};

}  // namespace UI
