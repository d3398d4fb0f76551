#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Details/DetailData.h"
#include "Details/ObstacleType.h"
#include "New/Detail/Detail.h"
#include "New/Player/PartFactory.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
namespace Physics {
class RigidBody;
}
namespace UI {
class Button;
class Canvas;
}  // namespace UI
}  // namespace Engine

namespace Car {
class CarMove;
}
namespace Core::Managament {
class Data;
}
namespace New::Detail {
class Detail2D;
class Detail3D;
class LossMark;
}  // namespace New::Detail
namespace New::Inventory {
class DetailInventory;
class GridInventory;
}  // namespace New::Inventory

namespace New::Player {

// The player vehicle, on the root of its template: it owns the car's construction. It makes
// every part, sets up the tray and the grid, fills them from saved progress once the level
// starts, puts the skin's body in the middle of the grid, starts the run on Done, and takes
// the damage of obstacles and enemies.
class Player : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Player");

    void Describe(Engine::Fields& f) override;

    // Called once by the game manager right after cloning.
    void Init();
    // A new part of the catalogue entry with this id (the first entry when none has it), in
    // neither the tray nor the grid.
    New::Detail::Detail* CreateDetail(int id);

    // True when no attached part counters `type` (falls ask this); changes nothing.
    bool SetDamage(Details::ObstacleType type);
    // An obstacle of kind `type` touches the part whose model is `detail3d`: false when that
    // part counters it, else the car pays (the part, or for the body any other part).
    bool SetDamage(const New::Detail::Detail3D* detail3d, Details::ObstacleType type);
    // One hit that costs the car a part, or the run when only the body is left.
    void SetDamage();
    // Marks on the grid the part the next hit would cost (a monster about to strike), until
    // it goes or ClearLossMark; a part marked already stays marked.
    void MarkNextLoss();
    void ClearLossMark();
    // Marks the part on the grid as the one about to go; UnmarkLoss takes the mark away
    // again unless the part has gone since.
    void MarkLoss(New::Detail::Detail& part);
    void UnmarkLoss(New::Detail::Detail& part);
    // The part a touch of the world box [lo, hi] would cost, when the car's first part to
    // enter it is at most `seconds` away at the car's speed; null when none would go (the
    // first part counters `type`) or the car is not that near. Reads the car, changes nothing.
    New::Detail::Detail* ForeseeTouch(const glm::vec3& lo, const glm::vec3& hi,
                                      Details::ObstacleType type, float seconds) const;

    bool IsDie() const { return _isDie; }
    const std::vector<Details::DetailData*>& Catalogue() const;

    Engine::Ref<Engine::Node> carTransform;
    Engine::Ref<New::Inventory::DetailInventory> detailInventory;
    Engine::Ref<New::Inventory::GridInventory> gridInventory;

    // The main screen's skin choice: the car before START shown again in the skin now worn.
    // Nothing once the parts are made.
    void RefreshPreview();

private:
    void StartGame();
    void Fill();
    void Run();
    void FillInventory();
    void FillGrid();
    void AddMainSkin();
    // The saved build shown on the car until START makes its parts.
    void ShowPreview();
    void RemoveDetail(New::Detail::Detail& detail);
    // The part's loss mark, on the cell it stands on now.
    New::Detail::LossMark* MarkOnGrid(New::Detail::Detail& part);
    void SendMessage();
    // The first part on the grid, row by row, for which `pick` says yes.
    New::Detail::Detail* FindOnGrid(
        const std::function<bool(const New::Detail::Detail&)>& pick) const;
    // The part one hit costs: the first part on the grid that is not the body.
    New::Detail::Detail* NextLoss() const;
    // Whether a saved id may be made into a part; logs one line when not.
    bool Restorable(int id, const char* where);

    Engine::Ref<Engine::UI::Canvas> _canvas;
    Engine::Ref<Car::CarMove> _car;
    Engine::Ref<Engine::Node> _detailsContainer;
    Engine::Ref<New::Detail::Detail2D> _template2d;
    Engine::Ref<Engine::Physics::RigidBody> _rb;
    Engine::Ref<Engine::UI::Button> _doneBtn;
    Engine::Ref<Engine::Node> _fx;
    Core::Managament::Data* _data = nullptr;
    std::unique_ptr<PartFactory> _factory;
    Engine::Ref<Engine::Audio::Sound> _partLostSound;
    Engine::Ref<Engine::Node> _preview;
    Engine::Ref<New::Detail::Detail> _nextLoss;
    int _losses = 0;
    bool _isDie = false;
    bool _filled = false;
};

}  // namespace New::Player
