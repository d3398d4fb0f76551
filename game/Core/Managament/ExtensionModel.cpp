/*
 * Clears the whole settings store, not just the keys Data writes, and logs it.
 */
#include "Core/Managament/ExtensionModel.h"

#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::Managament {

void ExtensionModel::DeleteAllData() {
    GetRuntime().Settings().DeleteAll();
    GetRuntime().GetLog().Info("<color=#FF9700>DELETED</color>");
}

}  // namespace Core::Managament
