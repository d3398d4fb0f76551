/*
 * Names the obstacle kinds shared by catalogue entries and the level's obstacle records, and pairs
 * each with its text.
 */
#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "engine/Core/EnumNames.h"

namespace Details {

// The kinds of obstacle on the course; a part counters exactly one.
enum class ObstacleType : int32_t {
    // The starting value of a new DetailData.
    Nothing = 0,
    Sand = 1,
    Fire = 2,
    Precipice = 3,
    Rock = 4,
    Monster = 5,
    Fall = 6,
};

}  // namespace Details

// A new kind needs a row here and a larger array size; raising the size alone would leave a last
// row with value 0 and a null name.
template <>
struct Engine::EnumNames<Details::ObstacleType> {
    static constexpr bool defined = true;
    using E = Details::ObstacleType;
    static constexpr std::array<std::pair<E, const char*>, 7> table{{{E::Nothing, "Nothing"},
                                                                     {E::Sand, "Sand"},
                                                                     {E::Fire, "Fire"},
                                                                     {E::Precipice, "Precipice"},
                                                                     {E::Rock, "Rock"},
                                                                     {E::Monster, "Monster"},
                                                                     {E::Fall, "Fall"}}};
};
