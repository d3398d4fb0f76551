/*
 * Names the four arrays for RecordJson; renaming a key would orphan saved grids.
 */
#include "Core/Managament/DetailsId.h"

#include "engine/Core/Fields.h"

namespace Core::Managament {

void DetailsId::Describe(Engine::Fields& f) {
    f("items", items)("angles", angles)("rows", rows)("cols", cols);
}

}  // namespace Core::Managament
