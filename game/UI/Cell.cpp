/*
 * Binds a cell's grid place, icon and car position to field names.
 */
#include "UI/Cell.h"

#include "UI/DetailIconView.h"
#include "engine/Core/Fields.h"

namespace UI {

void Cell::Describe(Engine::Fields& f) {
    f("row", row)("col", col)("detailView", detailView)("position", position);
}

}  // namespace UI
