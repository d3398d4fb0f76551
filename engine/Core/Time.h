#pragma once
#include <cstdint>

namespace Engine {

// Frame and physics timing, owned by the Runtime.
struct Time {
    float deltaTime = 0.0f;          // length of the current frame
    float fixedDeltaTime = 0.02f;    // physics step length
    float maximumDeltaTime = 0.25f;  // frames longer than this run at most this much physics
    double time = 0.0;       // game time up to the end of the current frame (its length included)
    double fixedTime = 0.0;  // game time of the current physics step
    int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as vertical sync allows
    int vSyncCount = 1;
    bool inPhysicsStep = false;
    // Game time stands still (frames of length 0) while set: a pause popup, a hidden window.
    bool paused = false;

    // Frame lengths and delays are single precision, so "0.3 s have passed" after three
    // 0.1 s frames can miss by a rounding error; anything due within this much counts as due.
    static constexpr double dueTolerance = 1e-5;
};

}  // namespace Engine
