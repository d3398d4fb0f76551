/*
 * Defines the pool's object kinds with fixed integer values and, through the EnumNames
 * specialization, pairs each with its text name.
 */
#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "engine/Core/EnumNames.h"

namespace Enviroment {

// Kinds of pooled course objects.
enum class EnviromentType : int32_t {
    Bullet = 0,
};

}  // namespace Enviroment

template <>
struct Engine::EnumNames<Enviroment::EnviromentType> {
    static constexpr bool defined = true;
    using E = Enviroment::EnviromentType;
    // The array size is part of the type, so another enumerator needs both a new pair and a larger
    // count.
    static constexpr std::array<std::pair<E, const char*>, 1> table{{{E::Bullet, "Bullet"}}};
};
