#pragma once
#include <cstdint>

namespace Construct {

// The four sides of a part of the first construction set, clockwise from the top.
enum class SidePoint : int32_t {
    up = 0,
    right = 1,
    bottom = 2,
    left = 3,
};

}  // namespace Construct
