#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/UI/Fonts.h"
#include "support/AppRun.h"
#include "support/engine/Forked.h"
#include "support/engine/TempDir.h"

// With no font in the content and none the system can name, the game says so in one line
// and exits 1, rather than showing screens without a word. The system's fonts are hidden in
// a mount namespace of the child's own: nothing outside it sees a change.
namespace {

namespace fs = std::filesystem;

bool HideSystemFonts() {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) return false;
    }
    return true;
}

TEST(MissingFontsTest, NoFontAnywhereExitsOneWithOneLine) {
    if (::geteuid() != 0) GTEST_SKIP() << "a mount namespace needs root";
    TestSupport::TempDir dir;
    const fs::path errFile = dir / "err.txt";
    const auto end = TestSupport::RunForked(
        [&] {
            if (!HideSystemFonts()) return 90;
            // Fonts a user put in their home are hidden too.
            setenv("HOME", dir.Path().c_str(), 1);
            setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            if (!Engine::UI::Fonts::FileFor({}, true).empty()) return 91;
            const auto result =
                TestSupport::RunApp({"--content", SCRAPDASH_CONTENT_DIR, "--screenshot",
                                     (dir / "shot.png").string(), "--frames", "2", "--mute"});
            std::ofstream(errFile) << result.err;
            return result.code;
        },
        120);
    ASSERT_TRUE(end.code.has_value());
    ASSERT_NE(*end.code, 90) << "the fonts could not be hidden";
    ASSERT_NE(*end.code, 91) << "fontconfig still names a font";
    EXPECT_EQ(*end.code, 1);
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    EXPECT_EQ(err.str(), "Font DejaVuSans-Bold.ttf not found: not in " SCRAPDASH_CONTENT_DIR
                         "/Fonts and fontconfig knows no DejaVu Sans\n");
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

}  // namespace
