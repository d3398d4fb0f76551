#pragma once
// For loaders, dumpers and custom codecs: Fields with the whole JSON library and the checks
// codecs share.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/Core/ContentError.h"
#include "engine/Core/FieldContext.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Json.h"

namespace Engine::detail {

// Whether a JSON whole number has a value of T, so reading it never wraps.
template <class T>
bool IntegerFits(const Json& j) {
    if (j.is_number_unsigned())
        return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    const int64_t v = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>)
        return v >= 0 &&
               static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    else
        return v >= static_cast<int64_t>(std::numeric_limits<T>::lowest()) &&
               v <= static_cast<int64_t>(std::numeric_limits<T>::max());
}

// Whether a JSON number is finite and within T's range (1e39 is no float).
template <class T>
bool NumberFits(const Json& j) {
    if (!j.is_number_float()) return true;
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
}

// "wheels[2]": the name a bad entry of an array or list field is reported under.
inline std::string EntryName(const std::string& field, size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

}  // namespace Engine::detail
