#pragma once
#include <string>

#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/FrameRoutine.h"
#include "engine/Reactive/RoutineRunner.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/TextLabel.h"

namespace Engine::Input {
class Pointer;
}

namespace UI {

// The first level's hints: a finger that goes away after the first press, texts while the
// car drives, the finger on the Done button; a picked-up part ends the tutorial.
class Tutor : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Tutor");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;
    void OnFrame() override;

    // Shows the string table's hint `key`.
    void ShowHint(const std::string& key);
    void SetTarget(Engine::Node* from, Engine::Node* to);
    void Move();
    void StopMove();

    Engine::Ref<Engine::Node> to;
    Engine::Ref<Engine::Node> from;
    Engine::Ref<Engine::Node> buttonNode;

private:
    void HideText();
    void Repeat() { Move(); }
    void Hide();
    void Destroy();
    Engine::Reactive::FrameRoutine Chain();
    Engine::Reactive::FrameRoutine MovingTo();
    Engine::Reactive::FrameRoutine Waiting();
    Engine::Reactive::FrameRoutine MovingBack();
    Engine::Reactive::FrameRoutine Moving(Engine::Node* a, Engine::Node* b);
    float Delta() const;

    Engine::Ref<Engine::Node> _finger;
    float _speed = 0.0f;
    float _wait = 0.0f;
    Engine::Ref<Engine::UI::TextLabel> _text;
    Engine::Ref<Engine::Animation::AnimationStateMachine> _animator;
    // The finger's running movement chain (0: none).
    Engine::Reactive::RoutineRunner::Id _chain = 0;
    bool _isStarted = false;
    // Set once the tutorial is on its way out: no hint shows again.
    bool _gone = false;
    // Where the Done button is found when the scene cannot name it (it lives on the vehicle).
    std::string _buttonPath;
    Engine::Input::Pointer* _pointer = nullptr;
    // The tutorial's own canvas, switched off while the game is paused.
    Engine::Ref<Engine::UI::Canvas> _canvas;
};

}  // namespace UI
