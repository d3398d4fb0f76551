#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/AppRun.h"
#include "support/engine/EngineRuntime.h"
#include "support/engine/Forked.h"
#include "support/engine/TempDir.h"

// Every file the game reads may turn out to be a FIFO (whose open waits for a writer for
// ever), a device that never ends (/dev/zero) or a folder. Each reader refuses it at once,
// naming the file and why, and the game goes on where it can.
namespace {

namespace fs = std::filesystem;
using TestSupport::TempDir;

const char* const kGood = R"({"ints":{"Level":3},"floats":{},"strings":{}})";

enum class Kind { Fifo, DevZero, Folder };

void Place(const fs::path& file, Kind kind) {
    fs::create_directories(file.parent_path());
    if (kind == Kind::Fifo) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else if (kind == Kind::DevZero) {
        fs::create_symlink("/dev/zero", file);
    } else {
        fs::create_directories(file / "inside");
    }
}

std::string Why(Kind kind) {
    switch (kind) {
        case Kind::Fifo:
            return "a FIFO, not a regular file";
        case Kind::DevZero:
            return "a device, not a regular file";
        case Kind::Folder:
            return "a folder, not a regular file";
    }
    return {};
}

std::string KindName(Kind kind) {
    return kind == Kind::Fifo ? "Fifo" : kind == Kind::DevZero ? "DevZero" : "Folder";
}

std::string LogText(const Engine::Log& log) {
    std::string out;
    for (auto& line : log.Lines()) out.append(line.text).append("\n");
    return out;
}

// A reader of the game: where the odd file goes in a fresh folder, and what reading says.
struct Reader {
    const char* name;
    const char* file;
    std::function<std::string(const TempDir&)> read;
    // What must hold afterwards (the folder as the reader left it).
    std::function<void(const TempDir&, Kind)> after;
};

const Reader kScript{"Script", "play.txt",
                     [](const TempDir& dir) {
                         App::ScriptRunner script;
                         std::string error;
                         EXPECT_FALSE(script.Load(dir / "play.txt", error));
                         return error;
                     },
                     [](const TempDir&, Kind) {}};

const Reader kSettings{
    "Settings", "settings.json",
    [](const TempDir& dir) {
        Engine::Log log;
        Engine::Storage::SettingsStore store(log, dir.Path());
        store.Load();
        return LogText(log);
    },
    [](const TempDir& dir, Kind) {
        // Kept aside, never deleted; a new game is written in its place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "settings.json")));
    }};

const Reader kBackup{
    "Backup", "settings.backup.json",
    [](const TempDir& dir) {
        dir.Write("settings.json", kGood);
        Engine::Log log;
        Engine::Storage::SettingsStore store(log, dir.Path());
        store.Load();
        EXPECT_EQ(store.GetInt("Level"), 3);
        return LogText(log);
    },
    [](const TempDir& dir, Kind kind) {
        // Replaced by the good load, so there is one good copy to fall back
        // on; a folder of that name cannot be renamed over and is left be.
        if (kind == Kind::Folder) return;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "settings.backup.json")));
        Engine::Log log;
        Engine::Storage::SettingsStore backup(log, {});
        EXPECT_TRUE(backup.FromJson(dir.Read("settings.backup.json")));
        EXPECT_EQ(backup.GetInt("Level"), 3);
    }};

const Reader kBuildList{"BuildList", "Scenes/BuildList.json",
                        [](const TempDir& dir) {
                            auto runtime = TestSupport::MakeEngineRuntime({}, dir.Path());
                            EXPECT_TRUE(runtime->Failed());
                            return LogText(runtime->GetLog());
                        },
                        [](const TempDir&, Kind) {}};

struct Case {
    const Reader* reader;
    Kind kind;
};

class NotARegularFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(NotARegularFileTest, IsRefusedWithinASecondNamingTheFileAndWhy) {
    const Reader& reader = *GetParam().reader;
    const Kind kind = GetParam().kind;
    {
        // First in a child process, so a reader that hangs is killed instead of the suite.
        TempDir dir("scrapdash-odd");
        Place(dir / reader.file, kind);
        const auto end =
            TestSupport::RunForked([&] { return reader.read(dir).empty() ? 1 : 0; }, 1.0);
        ASSERT_TRUE(end.code.has_value()) << "still reading after " << end.seconds << " s";
        ASSERT_EQ(*end.code, 0) << "refused without a word";
    }
    TempDir dir("scrapdash-odd");
    Place(dir / reader.file, kind);
    const std::string said = reader.read(dir);
    EXPECT_NE(said.find(fs::path(reader.file).filename().string()), std::string::npos) << said;
    EXPECT_NE(said.find(Why(kind)), std::string::npos) << said;
    reader.after(dir, kind);
    // The device the link named is still a device.
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

INSTANTIATE_TEST_SUITE_P(
    Readers, NotARegularFileTest,
    ::testing::Values(Case{&kScript, Kind::Fifo}, Case{&kScript, Kind::DevZero},
                      Case{&kScript, Kind::Folder}, Case{&kSettings, Kind::Fifo},
                      Case{&kSettings, Kind::DevZero}, Case{&kSettings, Kind::Folder},
                      Case{&kBackup, Kind::Fifo}, Case{&kBackup, Kind::DevZero},
                      Case{&kBackup, Kind::Folder}, Case{&kBuildList, Kind::Fifo},
                      Case{&kBuildList, Kind::DevZero}, Case{&kBuildList, Kind::Folder}),
    [](const auto& info) {
        return std::string(info.param.reader->name) + KindName(info.param.kind);
    });

}  // namespace
