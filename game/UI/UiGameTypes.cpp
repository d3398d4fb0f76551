/*
 * Adds component classes to the runtime's registry under names spelled out here. The string need
 * not match the class's bare name: Cell goes in as "UI.Cell", while the other UI classes carry no
 * prefix.
 */
#include "UI/UiGameTypes.h"

#include "ShowFPS.h"
#include "UI/Cell.h"
#include "UI/ClickLogger.h"
#include "UI/DetailGrid.h"
#include "UI/DetailIconDrag.h"
#include "UI/DetailIconView.h"
#include "UI/RotateUI.h"
#include "engine/Core/Runtime.h"

void RegisterUiGameTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<UI::RotateUI>("RotateUI");
    components.Register<ShowFPS>("ShowFPS");
    components.Register<UI::ClickLogger>("ClickLogger");
    components.Register<UI::Cell>("UI.Cell");
    components.Register<UI::DetailGrid>("DetailGrid");
    components.Register<UI::DetailIconView>("DetailIconView");
    components.Register<UI::DetailIconDrag>("DetailIconDrag");
}
