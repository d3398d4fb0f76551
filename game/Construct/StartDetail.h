#pragma once
#include <vector>

#include "engine/Core/Fields.h"

namespace Construct {

// Part ids a tray starts with. Saved trays are read back into it (only `items` is taken).
struct StartDetail {
    std::vector<int> items;

    void Describe(Engine::Fields& f) { f("items", items); }
};

}  // namespace Construct
