/*
 * Runs work in a forked child and polls for its end, so a hang costs the test a bounded wait.
 */
#include "support/engine/Forked.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace TestSupport {

ForkedEnd RunForked(const std::function<int()>& work, double limitSeconds, double terminateAfter) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream flushing inherited from the parent.
    if (child == 0) ::_exit(work());
    ForkedEnd end;
    // A failed fork reports no code and 0 seconds.
    if (child < 0) return end;
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    bool terminated = false;
    for (;;) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            end.seconds = elapsed();
            // Death by signal becomes 128 plus its number: SIGTERM, 15, gives 143.
            end.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return end;
        }
        if (!terminated && terminateAfter >= 0 && elapsed() >= terminateAfter) {
            ::kill(child, SIGTERM);
            terminated = true;
        }
        if (elapsed() >= limitSeconds) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now, and `code` stays empty to mark the kill.
    end.seconds = elapsed();
    return end;
}

}  // namespace TestSupport
