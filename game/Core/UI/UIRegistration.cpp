/*
 * Adds the component types of twelve screens and HUD parts to the runtime's component registry in
 * one pass. Each is named by template argument alone, with no instance passed, which is why the
 * headers of all twelve are included here.
 */
#include "Core/UI/UIRegistration.h"

#include "Core/UI/LoadErrorScreen.h"
#include "Core/UI/ObstacleWarning.h"
#include "Core/UI/SaveToast.h"
#include "Core/UI/SoundToggle.h"
#include "Core/UI/UIController.h"
#include "Core/UI/UIFinale.h"
#include "Core/UI/UILose.h"
#include "Core/UI/UIMain.h"
#include "Core/UI/UIPause.h"
#include "Core/UI/UIProgress.h"
#include "Core/UI/UIWin.h"
#include "Core/UI/UIWorkshopEnd.h"
#include "engine/Core/Runtime.h"

namespace Core::UI {

void RegisterTypes(Engine::Runtime& runtime) {
    // Held by reference, so the types land in the runtime's own registry and not in a copy.
    auto& components = runtime.Registry();
    components.Register<UIController>();
    components.Register<UIMain>();
    components.Register<UIProgress>();
    components.Register<UIWin>();
    components.Register<UILose>();
    components.Register<UIPause>();
    components.Register<UIFinale>();
    components.Register<UIWorkshopEnd>();
    components.Register<ObstacleWarning>();
    components.Register<LoadErrorScreen>();
    components.Register<SaveToast>();
    components.Register<SoundToggle>();
}

}  // namespace Core::UI
