/*
 * Drives the first level's pointing finger and hint texts from game messages subscribed to in
 * OnStart. Texts go through ShowHint; the finger is moved by one looping coroutine, Chain, which
 * Move starts and StopMove ends, with its id kept in _chain. OnFrame adds what no message tells:
 * the pause state and the first press. _isStarted stops presses from hiding the finger again, and
 * _gone closes ShowHint for good.
 */
#include "UI/Tutor.h"

#include <algorithm>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/Canvas.h"

namespace UI {

using Core::Notify::StateGame;

void Tutor::Describe(Engine::Fields& f) {
    f("_finger", _finger)("_speed", _speed)("_wait", _wait)("_text", _text)("_animator", _animator)(
        "to", to)("from", from)("buttonNode", buttonNode)("_buttonPath", _buttonPath);
}

void Tutor::OnStart() {
    // The hints belong to the first play of the first level; a scene replayed later has none.
    auto* data = Core::Managament::DataController(GetRuntime()).GetData();
    // Leaves before anything is subscribed; when there is no data at all, the hints do run.
    if (data && !data->LevelManager().IsTutor) {
        GetRuntime().Destroy(NodePtr());
        return;
    }
    _pointer = GetRuntime().GetSystem<Engine::Input::Pointer>();
    _canvas = Engine::Ref<Engine::UI::Canvas>(GetNode().GetComponent<Engine::UI::Canvas>());
    Core::Notify::GameMessages::Receive(GetRuntime(), StateGame::START_GAME)
        .Subscribe(*this, [this](const auto&) { ShowHint("tutor.build"); });
    // The run is over: the win or lose popup comes and no hint may cover it.
    Core::Notify::GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME)
        .Subscribe(*this, [this](const auto&) {
            // Destroy alone leaves the text and finger on screen until the node goes, so both are
            // hidden first. PICKUP skips this, and its last hint stays for that time.
            HideText();
            Hide();
            Destroy();
        });
    Core::Notify::GameMessages::Receive(GetRuntime(), StateGame::UNDONE)
        .Subscribe(*this, [this](const auto&) { Hide(); });
    Core::Notify::GameMessages::Receive(GetRuntime(), StateGame::RUN)
        .Subscribe(*this, [this](const auto&) {
            Hide();
            ShowHint("tutor.drive");
            GetRuntime().Timer(3.0).Subscribe(
                *this, [this](const Engine::Reactive::Unit&) { ShowHint("tutor.pickup"); });
        });
    Core::Notify::GameMessages::Receive(GetRuntime(), StateGame::PICKUP)
        .Subscribe(*this, [this](const auto&) { Destroy(); });
    Core::Notify::GameMessages::Receive(GetRuntime(), StateGame::DONE)
        .Subscribe(*this, [this](const auto&) {
            // Set before Move so that a press timer still pending from OnFrame returns early and
            // does not hide the finger now shown on the button.
            _isStarted = true;
            if (!buttonNode && !_buttonPath.empty())
                buttonNode = Engine::Ref<Engine::Node>(GetRuntime().Scenes().Find(_buttonPath));
            // With both ends on one node the finger stands still there, and the chain only
            // alternates between resting and tapping.
            to = buttonNode;
            from = buttonNode;
            Move();
        });
}

void Tutor::OnFrame() {
    // Under the pause popup (game time stands still) the hints are not drawn.
    const bool paused = GetRuntime().GetTime().paused;
    // Acts only when the canvas state and the pause disagree, so SetEnabled is called on a change
    // and not every frame.
    if (_canvas && _canvas->Enabled() == paused) _canvas->SetEnabled(!paused);
    if (_isStarted || !_pointer || !_pointer->PressedThisFrame()) return;
    // Several presses within the half second each start a timer; the first to fire sets _isStarted
    // and the rest do nothing.
    GetRuntime().Timer(0.5).Subscribe(*this, [this](const Engine::Reactive::Unit&) {
        if (_isStarted) return;
        _isStarted = true;
        Hide();
    });
}

void Tutor::ShowHint(const std::string& key) {
    if (!_text || _gone) return;
    if (!_text->Enabled()) _text->SetEnabled(true);
    _text->SetKey(key);
}

void Tutor::HideText() {
    if (_text && _text->Enabled()) _text->SetEnabled(false);
}

void Tutor::SetTarget(Engine::Node* fromNode, Engine::Node* toNode) {
    to = Engine::Ref<Engine::Node>(toNode);
    from = Engine::Ref<Engine::Node>(fromNode);
}

void Tutor::Move() {
    if (_finger && !_finger->ActiveInHierarchy()) _finger->SetActive(true);
    if (_animator && !_animator->Enabled()) _animator->SetEnabled(true);
    // Two chains would both write the finger's position each frame, so the old one ends before the
    // new one starts.
    if (_chain != 0) StopMove();
    _chain = StartRoutine(Chain());
}

void Tutor::StopMove() {
    if (_animator) _animator->SetEnabled(false);
    if (_chain != 0) GetRuntime().Routines().Stop(_chain);
    _chain = 0;
}

// Leaves the text alone: RUN hides the finger and then shows its next hint.
void Tutor::Hide() {
    StopMove();
    _isStarted = true;
    if (_finger) _finger->SetActive(false);
}

void Tutor::Destroy() {
    _gone = true;
    StopMove();
    GetRuntime().Destroy(NodePtr(), 0.5f);
}

float Tutor::Delta() const {
    return GetRuntime().GetTime().deltaTime;
}

Engine::Reactive::FrameRoutine Tutor::Chain() {
    for (;;) {
        co_await MovingTo();
        co_await Waiting();
        co_await MovingBack();
        co_await Waiting();
        // What a new Move does after a finished chain: the finger shown, the tap off.
        if (_finger && !_finger->ActiveInHierarchy()) _finger->SetActive(true);
        if (_animator) _animator->SetEnabled(false);
    }
}

// The ends are read when a leg begins, so a SetTarget made during a leg counts from the next one.
Engine::Reactive::FrameRoutine Tutor::MovingTo() {
    return Moving(from.Get(), to.Get());
}

Engine::Reactive::FrameRoutine Tutor::MovingBack() {
    return Moving(to.Get(), from.Get());
}

// _speed is the length of a leg in time, not a rate: with _speed 2, t = 0.5 puts the finger a
// quarter of the way. Positions are read again each frame, so the finger follows ends that move,
// and a missing finger or end finishes the leg at once.
Engine::Reactive::FrameRoutine Tutor::Moving(Engine::Node* a, Engine::Node* b) {
    if (_finger) _finger->SetLocalScale(glm::vec3(1.0f));
    Engine::Ref<Engine::Node> start(a), end(b);
    float t = 0.0f;
    while (t < _speed) {
        if (!_finger || !start || !end) co_return;
        const glm::vec3 p = start->Position(), q = end->Position();
        _finger->SetPosition(p + (q - p) * std::clamp(t / _speed, 0.0f, 1.0f));
        co_await Engine::Reactive::NextFrame{};
        t += Delta();
    }
}

Engine::Reactive::FrameRoutine Tutor::Waiting() {
    float timer = 0.0f;
    if (_animator) _animator->SetEnabled(true);
    for (;;) {
        timer += Delta();
        // The current frame counts before the first suspension and the limit must be exceeded:
        // with _wait 1 and frames of 0.25, the timer reaches 1.0 and still waits, then ends at
        // 1.25 after four suspensions.
        if (timer > _wait) {
            if (_animator) _animator->SetEnabled(false);
            co_return;
        }
        co_await Engine::Reactive::NextFrame{};
    }
}

}  // namespace UI
