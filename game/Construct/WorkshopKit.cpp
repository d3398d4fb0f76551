#include "Construct/WorkshopKit.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"

namespace Construct {

void WorkshopKit::OnCreate() {
    if (auto* data = Core::Managament::DataController(GetRuntime()).GetData())
        data->SetStartDetailsInventory(_items);
}

}  // namespace Construct
