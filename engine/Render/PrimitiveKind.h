/*
 * Defines the primitive shapes and, by specialising EnumNames, a compile-time table that pairs
 * each of them with its spelling as text.
 */
#pragma once
#include <array>
#include <utility>

#include "engine/Core/EnumNames.h"

namespace Engine::Render {

// The shapes that meshes are made of: low-poly primitives, sized by their renderer.
enum class PrimitiveKind { Box, Cylinder, Sphere, Cone, Wedge, Plane };

}  // namespace Engine::Render

template <>
struct Engine::EnumNames<Engine::Render::PrimitiveKind> {
    static constexpr bool defined = true;
    using E = Engine::Render::PrimitiveKind;
    // The count is written by hand: a row beyond it fails to compile, while a count left too large
    // pads the table with a null name.
    static constexpr std::array<std::pair<E, const char*>, 6> table{{{E::Box, "Box"},
                                                                     {E::Cylinder, "Cylinder"},
                                                                     {E::Sphere, "Sphere"},
                                                                     {E::Cone, "Cone"},
                                                                     {E::Wedge, "Wedge"},
                                                                     {E::Plane, "Plane"}}};
};
