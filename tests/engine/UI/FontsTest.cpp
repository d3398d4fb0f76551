// Fonts are read from the content's Fonts/ folder where it has them (the web build packs them
// there), else from where Debian installs them.
#include <gtest/gtest.h>

#include "engine/UI/Fonts.h"
#include "support/engine/TempDir.h"

namespace {

using Engine::UI::Fonts;

TEST(FontsTest, TheContentsCopyComesBeforeTheSystemsAndEachFontIsLookedForApart) {
    TestSupport::TempDir content;
    const std::filesystem::path system(Fonts::kSystemFolder);
    EXPECT_EQ(Fonts::FileFor(content.Path(), true), system / Fonts::kBoldName);
    EXPECT_EQ(Fonts::FileFor({}, false), system / Fonts::kRegularName);
    std::filesystem::create_directories(content / "Fonts");
    content.Write("Fonts/DejaVuSans-Bold.ttf", "not read here");
    EXPECT_EQ(Fonts::FileFor(content.Path(), true), content / "Fonts/DejaVuSans-Bold.ttf");
    EXPECT_EQ(Fonts::FileFor(content.Path(), false), system / Fonts::kRegularName);
    // A folder of that name is no font.
    std::filesystem::create_directories(content / "Fonts/DejaVuSans.ttf");
    EXPECT_EQ(Fonts::FileFor(content.Path(), false), system / Fonts::kRegularName);
}

}  // namespace
