/*
 * Ties a material's colour and texture to their data field names.
 */
#include "engine/Render/Material.h"

#include "engine/Core/Fields.h"

namespace Engine::Render {

void Material::Describe(Fields& f) {
    f("color", color)("texture", texture);
}

}  // namespace Engine::Render
