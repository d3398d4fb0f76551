/*
 * Spreads the levels over forked children and gathers their answers through one pipe per child. A
 * child solves its share, writes each answer as a record and exits; the parent starts them all,
 * then drains the pipes in turn and decodes the records into a map. The pipe is the only way back,
 * since a fork works on its own copy of memory.
 */
#include "app/Solver/BodyWorkers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <vector>

namespace App::Solver {

namespace {

// Writes everything, through interrupted and partial writes.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

}  // namespace

// One record a level: "<level> <solved> <words bytes> <scenario bytes>\n" and the two texts.
std::string BodyWorkers::Encode(int level, const Result& r) {
    // The byte counts let both texts go raw, newlines included: level 3, solved, with "ok" and
    // "START" gives the line "3 1 2 5" and then "okSTART".
    return std::to_string(level) + " " + (r.solved ? "1" : "0") + " " +
           std::to_string(r.words.size()) + " " + std::to_string(r.scenario.size()) + "\n" +
           r.words + r.scenario;
}

void BodyWorkers::Decode(const std::string& text, std::map<int, Result>& out) {
    size_t at = 0;
    while (at < text.size()) {
        int level = 0, solved = 0;
        size_t words = 0, scenario = 0;
        int used = 0;
        // %n stores how many bytes the header took and is not counted in the result, so a full
        // header gives 4.
        if (std::sscanf(text.c_str() + at, "%d %d %zu %zu\n%n", &level, &solved, &words, &scenario,
                        &used) != 4 ||
            used <= 0)
            return;
        at += static_cast<size_t>(used);
        if (text.size() - at < words + scenario) return;  // cut short: the caller solves it
        Result r{solved == 1, text.substr(at, words), text.substr(at + words, scenario)};
        at += words + scenario;
        out[level] = std::move(r);
    }
}

std::map<int, BodyWorkers::Result> BodyWorkers::Run(int levels, int jobs, const SolveOne& solve) {
    std::map<int, Result> results;
    std::cout.flush();
    std::cerr.flush();
    std::vector<std::pair<pid_t, int>> workers;  // process, the read end of its pipe
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        // The levels of a worker that could not start stay out of the map.
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            bool ok = true;
            // Levels are dealt like cards: of 8 levels among 3 jobs, the first worker takes 1, 4
            // and 7, the second 2, 5 and 8, the third 3 and 6.
            for (int level = 1 + w; level <= levels && ok; level += jobs)
                ok = WriteAll(fds[1], Encode(level, solve(level)));
            close(fds[1]);
            _exit(ok ? 0 : 1);  // no destructors: the parent's streams and files stay its own
        }
        // While the parent held this end open, ReadAll would never meet the end of the pipe.
        close(fds[1]);
        workers.emplace_back(pid, fds[0]);
    }
    for (const auto& [pid, fd] : workers) {
        // Drained before the wait: a child blocked on a full pipe cannot exit until someone reads
        // it.
        Decode(ReadAll(fd), results);
        close(fd);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return results;
}

}  // namespace App::Solver
