#pragma once
#include <vector>

#include "app/InputEvent.h"

namespace App {

// Something that follows the fixed frames one by one: a recording writes down what each
// frame was given, a replay hands each frame what was recorded and checks what came of it.
class FrameWatcher {
public:
    virtual ~FrameWatcher() = default;
    // Before fixed frame `frame` (from 1): `input` holds what the platform queued for it, and
    // may be replaced.
    virtual void BeforeFrame(long frame, std::vector<InputEvent>& input) = 0;
    // After it ran, with what it was given.
    virtual void AfterFrame(long frame, const std::vector<InputEvent>& delivered) = 0;
    // True once the run should end (a replay at its last frame, or diverged).
    virtual bool Done() const = 0;
};

}  // namespace App
