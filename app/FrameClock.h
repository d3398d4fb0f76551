#pragma once

namespace App {

// The wall clock the frame loop catches up with. The window reads SDL's performance counter;
// tests hand in frame lengths of their own, so pacing is tested without sleeping.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since some fixed moment; never goes back.
    virtual double Seconds() = 0;
};

}  // namespace App
