#pragma once
#include <vector>

#include "engine/Core/Fields.h"

namespace Core::Managament {

// The tray's own record shape. The tray is saved as a DetailsId and read back as a
// StartDetail, so nothing uses this one yet.
struct DetailInInventory {
    std::vector<int> items;

    void Describe(Engine::Fields& f) { f("items", items); }
};

}  // namespace Core::Managament
