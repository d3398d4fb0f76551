#pragma once
#include "engine/Core/Component.h"

namespace Core::UI {

// One screen of a level's canvas. The screen controller calls Initialize once; Show and
// Hide switch the screen's node.
class UIElementBase : public Engine::Component {
public:
    virtual void Show();
    virtual void Hide();
    virtual void Initialize() = 0;
};

}  // namespace Core::UI
