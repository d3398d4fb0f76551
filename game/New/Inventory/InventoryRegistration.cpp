#include "New/Inventory/InventoryRegistration.h"

#include "New/Inventory/Cell.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/FrontPartMarks.h"
#include "New/Inventory/GridInventory.h"
#include "New/Inventory/Shop.h"
#include "engine/Core/Runtime.h"

namespace New::Inventory {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<Cell>();
    components.Register<GridInventory>();
    components.Register<DetailInventory>();
    components.Register<Shop>();
    components.Register<FrontPartMarks>();
}

}  // namespace New::Inventory
