/*
 * Makes animation available to a runtime by installing the property table as a service and
 * registering the component and asset types; clips look up that table while loading, so this must
 * run before content loads.
 */
#include "engine/Animation/AnimationRegistration.h"

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimationProperties.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

namespace Engine::Animation {

void RegisterTypes(Runtime& runtime) {
    runtime.Services()
        .Install<AnimationProperties>();  // the built-in ones; other modules add theirs
    runtime.Registry().Register<AnimationStateMachine>();
    runtime.Assets().RegisterType<AnimatorController>();
    runtime.Assets().RegisterType<AnimationClip>();
}

}  // namespace Engine::Animation
