#pragma once
#include <vector>

namespace Engine {
class Fields;
}

namespace Core::Managament {

// The tray's own record shape. The tray is saved as a DetailsId and read back as a
// StartDetail, so nothing uses this one yet.
struct DetailInInventory {
    std::vector<int> items;

    void Describe(Engine::Fields& f);
};

}  // namespace Core::Managament
