#pragma once
#include <functional>
#include <optional>

namespace TestSupport {

// How a forked piece of work ended: its exit code, or none when it had to be killed at the
// limit. The faults these tests look for are hangs, so the limit is wall-clock time.
struct ForkedEnd {
    std::optional<int> code;
    double seconds = 0;
};

// Runs `work` in a child process (its return value is the exit code) and waits at most
// `limitSeconds` for it; with `terminateAfter` >= 0 the child is sent SIGTERM that long
// after it started.
ForkedEnd RunForked(const std::function<int()>& work, double limitSeconds,
                    double terminateAfter = -1);

}  // namespace TestSupport
