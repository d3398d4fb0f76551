/*
 * Adds the pointer system itself, then passes the runtime to each module's own registration
 * function, in a fixed order from text to audio.
 */
#include "engine/EngineRegistration.h"

#include <memory>

#include "engine/Animation/AnimationRegistration.h"
#include "engine/Audio/AudioRegistration.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/Physics/PhysicsRegistration.h"
#include "engine/Render/RenderRegistration.h"
#include "engine/Text/TextRegistration.h"
#include "engine/UI/UIRegistration.h"

namespace Engine {

void RegisterModules(Runtime& runtime) {
    // The runtime takes over the pointer through the unique_ptr; nothing here keeps it.
    runtime.AddSystem(std::make_unique<Input::Pointer>());
    Text::RegisterTypes(runtime);
    Render::RegisterTypes(runtime);
    UI::RegisterTypes(runtime);
    Physics::RegisterTypes(runtime);
    Animation::RegisterTypes(runtime);
    Audio::RegisterTypes(runtime);
}

}  // namespace Engine
