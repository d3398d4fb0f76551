#pragma once
#include <glm/glm.hpp>

#include "Details/ObstacleType.h"
#include "New/Detail/Detail.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Contact.h"
#include "engine/Reactive/Observable.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace Core::Managament {
class Data;
}
namespace New::Detail {
class Detail3D;
}

namespace Obstacles {

class ObstacleData;

// Every obstacle on the course: enters itself in the level's registry and reacts to the
// parts of the car in its trigger volume. The one-touch rule lives here: only the first
// part that enters counts; a countering part clears it for coins, any other costs the car.
class ObstacleBase : public Engine::Component {
public:
    void Describe(Engine::Fields& f) override;
    void OnStart() override;
    // Marks on the car's grid, for a moment before the touch, the part this obstacle will
    // cost (a look alone: the touch itself decides).
    void OnFrame() override;

    virtual void Triggered(New::Detail::Detail3D* detail);
    virtual void Die();

    Details::ObstacleType TypeOfObstacle() const { return _obstacleType; }
    bool IsDie() const { return _isDie; }

    float lifeTimeAfterDie = 5.0f;
    int money = 10;
    Core::Managament::Data* data = nullptr;

protected:
    ObstacleBase() = default;

    // Whether a touch that no part counters costs the car a part (a gap costs the run).
    virtual bool CostsParts() const { return true; }

    void SetIsDie(bool value) { _isDie = value; }
    // Each contact of `stream`, mapped to the part that touched, goes to Triggered, for as long
    // as this obstacle lives (and `bag`, when given, is not ended).
    void SubscribeParts(const Engine::Reactive::Observable<Engine::Physics::Contact>& stream,
                        Engine::Reactive::SubscriptionBag* bag = nullptr);
    void AddMoney();
    // The sound of this obstacle cleared (or passed), as its template chooses it.
    void PlayCleared();
    // The node goes `lifeTimeAfterDie` seconds from now.
    void ScheduleRemoval();

    Details::ObstacleType _obstacleType = Details::ObstacleType::Nothing;
    Engine::Ref<ObstacleData> _obstacleData;
    Engine::Ref<Engine::Audio::Sound> _clearedSound;
    Engine::Reactive::SubscriptionBag _disposobles;

private:
    void Register();
    void Unforesee();

    bool _isDie = false;
    Engine::Ref<New::Detail::Detail> _foreseen;
};

}  // namespace Obstacles
