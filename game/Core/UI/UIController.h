#pragma once
#include "Core/Notify/StateGame.h"
#include "Core/UI/UIElementBase.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Core::Managament {
class Data;
}

namespace Core::UI {

// Owns the four screens of a level: main screen first, the HUD while the car drives, then
// the win screen or the lose popup. Every scene unload brings back the main screen.
class UIController : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("UIController");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

private:
    void Init();
    void InitPopup();
    void Subscribe();
    void OnSceneUnloaded();
    void StartOrStopGame(Notify::StateGame state);
    void ShowFinalPopup(bool isWin);

    Engine::Ref<UIElementBase> _main;
    Engine::Ref<UIElementBase> _progress;
    Engine::Ref<UIElementBase> _win;
    Engine::Ref<UIElementBase> _lose;
    Managament::Data* _data = nullptr;
};

}  // namespace Core::UI
