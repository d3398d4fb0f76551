/*
 * Gives the record's only list the key "items".
 */
#include "Core/Managament/DetailInInventory.h"

#include "engine/Core/Fields.h"

namespace Core::Managament {

void DetailInInventory::Describe(Engine::Fields& f) {
    f("items", items);
}

}  // namespace Core::Managament
