#pragma once
#include "Construct/ConstructController3d.h"
#include "Construct/ConstructControllerUI.h"
#include "Construct/Inventory.h"
#include "Details/Detail.h"
#include "Details/ObstacleType.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Core::Managament {
class Data;
}
namespace Details {
class Detail3DView;
}

namespace Player {

// The first construction set's player: it hides the construction screen when the run
// ends, and holds this set's damage rules. A hit part is lost; a hit on the driver (a
// People part) ends the run.
class PlayerBase : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("PlayerBase");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

    bool IsDie() const { return _isDie; }
    // True when no shown part counters `type`.
    bool SetDamage(Details::ObstacleType type);
    // A hit on the part whose model is `detail3d`.
    void SetDamage(Details::Detail3DView* detail3d);
    // A hit that costs the car its last-made part that can be lost.
    void SetDamage();

    Engine::Ref<Construct::ConstructController3d> construct;
    Engine::Ref<Construct::ConstructControllerUI> constructUI;
    Engine::Ref<Construct::Inventory> inventory;

private:
    void DisableDetail(Details::Detail* detail);
    void SendMessage();
    static bool Shown(const Details::Detail& detail);

    Engine::Ref<Engine::Node> _fx;
    bool _isDie = false;
    Engine::Ref<Core::Managament::Data> _data;
};

}  // namespace Player
