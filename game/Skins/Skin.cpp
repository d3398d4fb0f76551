/*
 * Binds a skin's id and its two sprites to their field names.
 */
#include "Skins/Skin.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"

namespace Skins {

void Skin::Describe(Engine::Fields& f) {
    f("_id", _id)("_background", _background)("_foreground", _foreground);
}

}  // namespace Skins
