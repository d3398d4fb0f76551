// Fonts are read from the content's Fonts/ folder where it has them (the web build packs them
// there), else from the file fontconfig names.
#include <gtest/gtest.h>

#include "engine/UI/Fonts.h"
#include "support/engine/TempDir.h"

namespace {

using Engine::UI::Fonts;

TEST(FontsTest, TheContentsCopyComesBeforeTheSystemsAndEachFontIsLookedForApart) {
    TestSupport::TempDir content;
    const std::filesystem::path systemBold = Fonts::FileFor({}, true);
    const std::filesystem::path systemRegular = Fonts::FileFor({}, false);
    // fonts-dejavu-core is installed with the game's libraries.
    ASSERT_TRUE(std::filesystem::is_regular_file(systemBold)) << systemBold;
    ASSERT_TRUE(std::filesystem::is_regular_file(systemRegular)) << systemRegular;
    EXPECT_NE(systemBold, systemRegular);
    EXPECT_EQ(Fonts::FileFor(content.Path(), true), systemBold);
    std::filesystem::create_directories(content / "Fonts");
    content.Write("Fonts/DejaVuSans-Bold.ttf", "not read here");
    EXPECT_EQ(Fonts::FileFor(content.Path(), true), content / "Fonts/DejaVuSans-Bold.ttf");
    EXPECT_EQ(Fonts::FileFor(content.Path(), false), systemRegular);
    // A folder of that name is no font.
    std::filesystem::create_directories(content / "Fonts/DejaVuSans.ttf");
    EXPECT_EQ(Fonts::FileFor(content.Path(), false), systemRegular);
}

}  // namespace
