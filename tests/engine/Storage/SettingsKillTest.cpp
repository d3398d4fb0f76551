#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Storage/SettingsStore.h"

using Engine::Log;
using Engine::Storage::SettingsStore;
namespace fs = std::filesystem;

namespace {

// One saved state: every key follows from the level, so a torn mix of two states shows.
void WriteState(SettingsStore& store, int level) {
    store.SetInt("Level", level);
    store.SetInt("Money", level * 10);
    store.SetFloat("LastFillValue", static_cast<float>(level % 5) * 0.2f);
    store.SetString("inventory", "{\"items\":[" + std::to_string(level) + ",200]}");
}

bool IsState(const SettingsStore& store, int level) {
    if (level == 0) {  // nothing saved yet: an empty store
        Log log;
        return store.ToJson() == SettingsStore(log, {}).ToJson();
    }
    return store.GetInt("Level", -1) == level && store.GetInt("Money", -1) == level * 10 &&
           store.GetFloat("LastFillValue", -1.0f) == static_cast<float>(level % 5) * 0.2f &&
           store.GetString("inventory") == "{\"items\":[" + std::to_string(level) + ",200]}";
}

// The child: loads the store as a start does, then saves state after state, telling the
// parent through the pipe after each save has returned.
[[noreturn]] void SaveForever(const fs::path& folder, int report) {
    Log log;
    SettingsStore store(log, folder);
    store.Load();
    for (int level = store.GetInt("Level", 0) + 1;; ++level) {
        WriteState(store, level);
        store.Flush();
        if (::write(report, &level, sizeof level) != sizeof level) ::_exit(3);
    }
}

// A kill loses no page cache, so what it tests is the order of write, rename and load, not
// the disk: memory-backed /dev/shm, where there is one, keeps hundreds of kills quick.
struct KillFolder {
    KillFolder() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("scrapdash-kill-" + std::to_string(::getpid()));
        fs::remove_all(path, ec);
        fs::create_directories(path);
    }
    ~KillFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    const fs::path& Path() const { return path; }
    fs::path path;
};

// Killed at any moment, the store holds the last saved state or the one being saved:
// never a torn file, never one moved aside, never a lost state.
TEST(SettingsKill, AKilledSaveLeavesTheOldOrTheNewState) {
    KillFolder dir;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    int saved = 0;  // the last state known to be complete
    constexpr int kKills = 300;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(dir.Path(), fds[1]);
        }
        ::close(fds[1]);
        // Let it finish 0 to 3 saves, then kill it somewhere inside the next few.
        const int saves = std::uniform_int_distribution<int>(0, 3)(random);
        int level = 0;
        for (int i = 0; i < saves && ::read(fds[0], &level, sizeof level) == sizeof level; ++i)
            saved = level;
        for (volatile int spin = std::uniform_int_distribution<int>(0, 200000)(random); spin > 0;)
            spin = spin - 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own";
        // A report may have been on its way when the kill came.
        while (::read(fds[0], &level, sizeof level) == sizeof level) saved = level;
        ::close(fds[0]);

        Log log;
        SettingsStore store(log, dir.Path());
        store.Load();
        const bool old = IsState(store, saved), next = IsState(store, saved + 1);
        ASSERT_TRUE(old || next) << "after kill " << kill << ": level " << store.GetInt("Level", -1)
                                 << ", saved " << saved << "\n"
                                 << store.ToJson();
        ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        for (auto& e : fs::directory_iterator(dir.Path()))  // a cut write's leftover
            ASSERT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        if (next) saved += 1;
    }
    for (auto& e : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
    EXPECT_GT(saved, 0);
}

}  // namespace
