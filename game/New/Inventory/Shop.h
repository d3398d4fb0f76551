#pragma once
#include <array>
#include <string>

#include "New/Detail/Detail.h"
#include "engine/Animation/AnimationEventReceiver.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Assets/Sprite.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Core::Managament {
class Data;
}

namespace New::Inventory {

class DetailInventory;
class GridInventory;

// The sell area of the construction canvas. It lights while a dragged part is held over it;
// a part released there leaves the tray or the grid, its icon shrinks away and the coins
// grow by its catalogue price. The drag handler drives it.
class Shop : public Engine::Component, public Engine::Animation::AnimationEventReceiver {
public:
    SCRAPDASH_TYPE_NAME("Shop");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;
    // The sale animation ends with the event "DisableAnimation", which switches it off.
    void OnAnimationEvent(const std::string& name) override;

    void Sell(New::Detail::Detail* detail);
    // The dragged part is over the area.
    void Entered();
    // The dragged part is elsewhere, or the drag ended.
    void Exited();

    bool IsActive() const { return _isActive; }

private:
    void EnableAnimation();
    void DisableAnimation();
    void ShowSprite(int index);
    bool FetchData();

    Engine::Ref<GridInventory> _grid;
    Engine::Ref<DetailInventory> _inventory;
    // [0] idle, [1] while a part is held over the area.
    std::array<Engine::Ref<Engine::Assets::Sprite>, 2> _sprites;
    Engine::Ref<Engine::UI::Image> _dollar_i;
    Engine::Ref<Engine::Animation::AnimationStateMachine> _animator;
    Engine::Ref<Core::Managament::Data> _data;
    bool _isActive = false;
    Engine::Ref<Engine::Audio::Sound> _sellSound;
};

}  // namespace New::Inventory
