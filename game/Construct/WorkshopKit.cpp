/*
 * Passes the kit's part ids to the shared Data by value, so _items itself stays unchanged; without
 * Data nothing happens.
 */
#include "Construct/WorkshopKit.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Fields.h"

namespace Construct {

void WorkshopKit::OnCreate() {
    if (auto* data = Core::Managament::DataController(GetRuntime()).GetData())
        data->SetStartDetailsInventory(_items);
}

void WorkshopKit::Describe(Engine::Fields& f) {
    f("_items", _items);
}

}  // namespace Construct
