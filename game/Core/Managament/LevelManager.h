#pragma once
#include <array>
#include <map>
#include <set>

#include "Details/ObstacleType.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/ObservableValue.h"

namespace New::Player {
class Player;
}
namespace Obstacles {
class ObstacleData;
}

namespace Core::Managament {

// Progress and the state of the level being played. Lives in the shared Data.
class LevelManager {
public:
    // Course obstacles and enemies by their world z; one entry per z.
    using ObstacleMap = std::map<float, Engine::Ref<::Obstacles::ObstacleData>>;

    bool IsWin = false;
    bool IsTutor = false;
    Engine::Reactive::ObservableValue<int> Level{0};
    float StartPos = 0.0f;
    float EndPos = 0.0f;
    ObstacleMap Obstacles;
    // What each entry of Obstacles is, by the same z: the part kind that clears it is shown.
    std::map<float, Details::ObstacleType> ObstacleKinds;
    // Entries of Obstacles already met by the car (cleared or paid for): nothing to warn of.
    std::set<float> Decided;
    // Weak: the vehicle lives in the level scene, this object for the whole run.
    Engine::Reactive::ObservableValue<Engine::Ref<::New::Player::Player>> Player;
    Engine::Reactive::ObservableValue<int> Money{0};
    int InventoryLevel = 0;

    // prices[i] buys tray level i (entry 0 is never charged); countItems[i] is its capacity.
    static constexpr std::array<int, 5> prices{0, 150, 250, 350, 550};
    static constexpr std::array<int, 5> countItems{5, 8, 10, 12, 15};
    static constexpr int MaxInventoryLevel = static_cast<int>(prices.size()) - 1;
};

}  // namespace Core::Managament
