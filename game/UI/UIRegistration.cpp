#include "UI/UIRegistration.h"

#include "UI/Cell.h"
#include "UI/ClickLogger.h"
#include "UI/CoinCounter.h"
#include "UI/DetailGrid.h"
#include "UI/DetailIconDrag.h"
#include "UI/DetailIconView.h"
#include "UI/DetailScore.h"
#include "UI/MoveAndDrop.h"
#include "UI/PointerFinger.h"
#include "UI/RotateUI.h"
#include "UI/Tutor.h"
#include "engine/Core/Runtime.h"

namespace UI {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<ClickLogger>();
    components.Register<RotateUI>();
    components.Register<PointerFinger>();
    components.Register<Cell>();
    components.Register<DetailGrid>();
    components.Register<DetailIconView>();
    components.Register<DetailIconDrag>();
    components.Register<MoveAndDrop>();
    components.Register<CoinCounter>();
    components.Register<DetailScore>();
    components.Register<Tutor>();
}

}  // namespace UI
