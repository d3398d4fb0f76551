/*
 * Looks up the shared Data through the runtime's asset loader; the overload without arguments uses
 * the fixed path and forwards to the other.
 */
#include "Core/Managament/DataController.h"

#include "Core/Managament/Data.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

namespace Core::Managament {

Data* DataController::GetData() {
    return GetData(_connectionString);
}

Data* DataController::GetData(const std::string& connectionString) {
    return _runtime.Assets().Load<Data>(connectionString);
}

}  // namespace Core::Managament
