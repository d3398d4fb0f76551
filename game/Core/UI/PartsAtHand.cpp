/*
 * Gathers the ids of the parts a player holds or can still pick up. ForEachId is the one walk over
 * grid, tray and crates; Held filters it into a list and Signature hashes it, so the two cannot
 * disagree on sources or order. FindCrates must run first for crates to count, and Counters then
 * picks from the held ids those that fit an obstacle.
 */
#include "Core/UI/PartsAtHand.h"

#include <algorithm>

#include "Core/UI/CounterPart.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Player/PartFactory.h"
#include "New/Player/Player.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"

namespace Core::UI {

namespace {

// How far behind the car's centre a crate is out of its reach.
constexpr float kPassed = 5.0f;

// Zero stands for an empty place or a part without data; Held drops it, Signature keeps it.
int IdOf(const New::Detail::Detail* part) {
    return part && part->DetailData ? part->DetailData->ID() : 0;
}

}  // namespace

void PartsAtHand::FindCrates(Engine::Runtime& runtime) {
    // Starts afresh, so a second call does not list the same crates twice.
    _crates.clear();
    // Crates hide until the car nears them, so inactive ones count too.
    for (const auto& root : runtime.Scenes().ActiveScene().Roots())
        for (auto* crate : root->GetComponentsInChildren<Bonus::BonusBase>(true))
            _crates.emplace_back(crate);
}

// Empty grid cells are reported as 0 too, which lets Signature notice a part that only moved to
// another cell.
void PartsAtHand::ForEachId(const New::Player::Player& player,
                            const std::function<void(int)>& fn) const {
    if (auto* grid = player.gridInventory.Get())
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Columns(); ++c)
                if (auto* cell = grid->CellAt(r, c)) fn(IdOf(cell->detail.Get()));
    if (auto* tray = player.detailInventory.Get())
        for (const auto& part : tray->items) fn(IdOf(part.Get()));
    // A crate the car has passed without taking hands out nothing any more.
    const Engine::Node* car = player.carTransform.Get();
    // With the car at z 100, crates above 95 still count; without a car the limit is so low that
    // position rules none out.
    const float behind = car ? car->Position().z - kPassed : -1e9f;
    for (const auto& crate : _crates)
        if (const auto* c = crate.Get(); c && !c->IsTouch() && c->GetNode().Position().z > behind)
            fn(c->PartId());
}

std::vector<int> PartsAtHand::Held(const New::Player::Player& player) const {
    std::vector<int> ids;
    ForEachId(player, [&ids](int id) {
        if (id == 0 || New::Player::PartFactory::IsBody(id)) return;
        // A linear search keeps the order of first appearance: 4, 7, 4 becomes 4, 7.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    });
    return ids;
}

uint64_t PartsAtHand::Signature(const New::Player::Player& player) const {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a over the ids in order
    ForEachId(player, [&hash](int id) {
        // Multiplying after each id makes order matter, so 5, 0 and 0, 5 differ. The cast through
        // 32 bits keeps a negative id from being sign-extended over the upper half.
        hash = (hash ^ static_cast<uint64_t>(static_cast<uint32_t>(id))) * 1099511628211ull;
    });
    return hash;
}

std::vector<const Details::DetailData*> PartsAtHand::Counters(
    const std::vector<int>& held, const std::vector<Details::DetailData*>& catalogue,
    Details::ObstacleType kind, size_t max) {
    std::vector<const Details::DetailData*> shown;
    if (kind == Details::ObstacleType::Nothing) return shown;
    // With 4, 7 and 9 held, where 7 and 9 clear the obstacle, a max of 1 gives 7 and a max of 3
    // gives both. An id missing from the catalogue is skipped.
    for (int id : held) {
        if (shown.size() >= max) break;
        const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                        [id](const auto* d) { return d && d->ID() == id; });
        if (entry != catalogue.end() && (*entry)->ObstacleType() == kind) shown.push_back(*entry);
    }
    // Reached with nothing found when no held part fits; a max of 0 must stay empty, hence the
    // second test.
    if (shown.empty() && max > 0)
        if (const auto* first = CounterPart::For(catalogue, kind)) shown.push_back(first);
    return shown;
}

}  // namespace Core::UI
