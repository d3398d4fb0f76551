#pragma once
#include <cstddef>
#include <string>

namespace App::Solver {

// One drag the player makes during the run, once the car has reached `atZ`: a part (by its
// kind, which is its model's and icon's name) from the tray or a cell to a cell, back into
// the tray, or onto the sell area.
struct Move {
    // Sell takes a part off the grid, Discard out of the tray.
    enum class Kind { Place, Shift, Stow, Sell, Discard };
    Kind kind = Kind::Place;
    float atZ = 0.0f;
    std::string part;
    std::string cell;  // where it goes: "Cell_<row>_<col>" for Place and Shift
    // Where it comes from for Shift, Stow and Sell: the cell, whose centre the part's icon
    // covers (a sold icon keeps its name, so a name can point at one no longer there).
    std::string fromCell;
    // The course index of the obstacle the move makes the car ready for (or of the crate
    // it makes room for).
    size_t forItem = 0;
};

}  // namespace App::Solver
