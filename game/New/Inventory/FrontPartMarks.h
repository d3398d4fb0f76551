#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace New::Inventory {

class GridInventory;

// Marks on the grid the part of each row that meets an obstacle first: the front-most part
// whose model is on the car (a detached part meets nothing). One mark a row, laid over that
// part's cell and drawn above the icons, so a player can see which part a wrong obstacle
// would cost before the run. Follows every move, placement and loss.
class FrontPartMarks : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("FrontPartMarks");

    void Describe(Engine::Fields& f) override;
    void OnFrame() override;

    // The column of the row's front-most part on the car; -1 when the row has none.
    int FrontColumn(int row) const;

private:
    void Mark(int row, int col);

    Engine::Ref<GridInventory> _grid;
    // One mark a row, from the top; under a node drawn after the part icons.
    std::vector<Engine::Ref<Engine::Node>> _marks;
};

}  // namespace New::Inventory
