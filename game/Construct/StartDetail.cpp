/*
 * The key must match "items" in DetailsId, the shape Data saves trays in.
 */
#include "Construct/StartDetail.h"

#include "engine/Core/Fields.h"

namespace Construct {

void StartDetail::Describe(Engine::Fields& f) {
    f("items", items);
}

}  // namespace Construct
