#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Bonus/BonusBase.h"
#include "Details/DetailData.h"
#include "Details/ObstacleType.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Runtime;
}
namespace New::Player {
class Player;
}

namespace Core::UI {

// The parts a player can meet the course with: those on the grid, in the tray, and in the
// level's crates not yet taken nor passed. What clears an obstacle is shown from these, so the HUD
// names a part the player can actually use.
class PartsAtHand {
public:
    // Collects the level's crates; called as a run's screens come up.
    void FindCrates(Engine::Runtime& runtime);
    // Catalogue ids, each once: the grid's parts row by row, then the tray's, then the
    // crates'. The body is left out. Changes whenever a part is taken, sold, lost or moved.
    std::vector<int> Held(const New::Player::Player& player) const;
    // A fingerprint of the same parts in the same places, made without allocating: watched
    // every frame, it changes whenever Held may have.
    uint64_t Signature(const New::Player::Player& player) const;
    // Up to `max` entries of `held` that counter `kind`, in that order; when the player has
    // none, the catalogue's first counter, so the bar still says what the obstacle wants.
    static std::vector<const Details::DetailData*> Counters(
        const std::vector<int>& held, const std::vector<Details::DetailData*>& catalogue,
        Details::ObstacleType kind, size_t max);

private:
    // Every catalogue id Held reads, in its order, duplicates and the body included.
    void ForEachId(const New::Player::Player& player, const std::function<void(int)>& fn) const;

    std::vector<Engine::Ref<Bonus::BonusBase>> _crates;
};

}  // namespace Core::UI
