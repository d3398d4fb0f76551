#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine::Reactive {

// A routine that runs one step per frame. Write it as a named coroutine function
// (not a capturing lambda: its captures would die with the lambda) and hand it to a
// RoutineRunner. Inside, co_await NextFrame{}, WaitSeconds{s}, WaitUntil{pred} or
// another FrameRoutine, which runs to its end before this one goes on.
class FrameRoutine {
public:
    struct promise_type {
        double wakeAt = 0.0;                        // game time before which it stays asleep
        std::function<bool()> until;                // or a condition it waits for
        std::coroutine_handle<promise_type> child;  // a routine it is waiting on
        bool skipFrame = false;                     // asked for the next frame

        FrameRoutine get_return_object() {
            return FrameRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameRoutine() = default;
    explicit FrameRoutine(Handle h) : _handle(h) {}
    FrameRoutine(FrameRoutine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    FrameRoutine& operator=(FrameRoutine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    FrameRoutine(const FrameRoutine&) = delete;
    FrameRoutine& operator=(const FrameRoutine&) = delete;
    ~FrameRoutine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }

    // Advances the routine by one frame step at game time `now`. Returns true when done.
    bool Tick(double now) { return Tick(_handle, now, false); }

    // co_await on a routine runs it at once up to its first wait, then waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent) {
        Handle child = std::exchange(_handle, {});
        if (Tick(child, parent.promise().wakeAt, true)) {
            child.destroy();
            return false;
        }
        parent.promise().child = child;
        return true;
    }
    void await_resume() const noexcept {}

private:
    static bool Tick(Handle h, double now, bool firstStep);
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameRoutine::Handle h) const noexcept { h.promise().skipFrame = true; }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return seconds <= 0.0; }
    void await_suspend(FrameRoutine::Handle h) const noexcept {
        h.promise().wakeAt = h.promise().wakeAt + seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(FrameRoutine::Handle h) { h.promise().until = std::move(condition); }
    void await_resume() const noexcept {}
};

}  // namespace Engine::Reactive
