#pragma once
#include <vector>

namespace Engine {
class Fields;
}

namespace Construct {

// Part ids a tray starts with. Saved trays are read back into it (only `items` is taken).
struct StartDetail {
    std::vector<int> items;

    void Describe(Engine::Fields& f);
};

}  // namespace Construct
