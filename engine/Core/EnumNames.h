#pragma once

namespace Engine {

// Names for an enumeration's values in content files; specialise with a table:
// `defined` true and a `table` of {value, name} pairs (see Details::ObstacleType).
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

}  // namespace Engine
