#pragma once
#include <vector>

namespace Engine {
class Fields;
}

namespace Core::Managament {

// Saved parts: entry k is part items[k] at angles[k] in cell [rows[k], cols[k]]. The tray
// is saved in the same shape with only `items` filled.
struct DetailsId {
    std::vector<int> items;
    std::vector<int> angles;
    std::vector<int> rows;
    std::vector<int> cols;

    void Describe(Engine::Fields& f);
};

}  // namespace Core::Managament
