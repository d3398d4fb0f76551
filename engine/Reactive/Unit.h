#pragma once

namespace Engine::Reactive {
// The value of a stream whose events carry nothing.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};
}  // namespace Engine::Reactive
