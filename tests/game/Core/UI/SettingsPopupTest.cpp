/*
 * Works the settings popup by taps, drags and the Back event, and compares what is saved, what the
 * rows show and what the mixer, the language and the fonts then use. The settings store is the
 * link between them: a control writes its key, and the rows and services follow the key. Several
 * tests write the store directly to show that a change made elsewhere is followed as well.
 * Following takes up to a frame, so one has to run between a change and the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/UI/UISettings.h"
#include "engine/Audio/Mixer.h"
#include "engine/Input/AppEvent.h"
#include "engine/Storage/SettingsStore.h"
#include "engine/Text/Language.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/Layout.h"
#include "engine/UI/Slider.h"
#include "engine/UI/TextLabel.h"
#include "support/LevelRig.h"

// The settings popup on the first level's screens, headless: what each control writes to
// saved progress, what it changes at once, and how it opens and closes.
namespace {

class SettingsPopupTest : public ::testing::Test {
protected:
    // Throws with the full path when the node is missing, so a renamed control is named in the
    // failure.
    Engine::Node& Node(const std::string& path) {
        Engine::Node* n = level.runtime->Scenes().Find("Canvas/" + path);
        if (!n) throw std::runtime_error("no node Canvas/" + path);
        return *n;
    }
    bool Active(const std::string& path) { return Node(path).ActiveInHierarchy(); }
    // Runs a frame after the tap, because the labels are brought up to date with the saved values
    // only then.
    void Tap(const std::string& path) {
        level.Tap(Node(path));
        level.Frames(1);
    }
    std::string Text(const std::string& path) {
        return Node(path).GetComponent<Engine::UI::TextLabel>()->Text();
    }
    // The level's live store, not a copy: a value set through it acts on the running level, but
    // shows only after a frame.
    Engine::Storage::SettingsStore& Saved() { return level.runtime->Settings(); }
    // Sends what Escape sends and lets a frame pass, so that each call closes one popup and the
    // next call meets the result.
    void Back() {
        level.runtime->Broker().Publish(
            Engine::Input::AppEvent{Engine::Input::AppEvent::Kind::Back});
        level.Frames(1);
    }

    TestSupport::LevelRig level;
};

// Relative to Canvas, which Node puts in front, and ending in a slash so that a control's name can
// be added directly.
const std::string kPanel = "Settings/Panel/";

TEST_F(SettingsPopupTest, OpensFromTheMainScreenAndEachSwitchWritesItsKey) {
    EXPECT_FALSE(Active("Settings"));
    Tap("Main/SettingsButton");
    ASSERT_TRUE(Active("Settings"));
    struct Case {
        const char* row;
        const char* key;
        const char* off;
        const char* on;
    };
    for (const Case& c :
         {Case{"FullscreenSwitch", "Fullscreen", "FULLSCREEN: OFF", "FULLSCREEN: ON"},
          Case{"MotionSwitch", "ReducedMotion", "REDUCED MOTION: OFF", "REDUCED MOTION: ON"},
          Case{"LargeTextSwitch", "LargeText", "LARGER TEXT: OFF", "LARGER TEXT: ON"}}) {
        const std::string row = kPanel + c.row;
        EXPECT_EQ(Text(row + "/Label"), c.off) << c.row;
        Tap(row);
        // The fallback of -1 is neither on nor off, so a switch that changed its label without
        // writing its key fails here.
        EXPECT_EQ(Saved().GetInt(c.key, -1), 1) << c.row;
        EXPECT_EQ(Text(row + "/Label"), c.on) << c.row;
        // Set elsewhere (F11 for fullscreen), the row follows.
        Saved().SetInt(c.key, 0);
        level.Frames(1);
        EXPECT_EQ(Text(row + "/Label"), c.off) << c.row;
    }
    Tap(kPanel + "CloseButton");
    EXPECT_FALSE(Active("Settings"));
    EXPECT_TRUE(Active("Main"));
}

TEST_F(SettingsPopupTest, VolumesStepByTenWithinTheRangeAndReachTheMixer) {
    auto* mixer = Engine::Audio::Mixer::Of(*level.runtime);
    ASSERT_NE(mixer, nullptr);
    Tap("Main/SettingsButton");
    const std::string sound = kPanel + "SoundVolume/";
    EXPECT_EQ(Text(sound + "Value"), "100");
    // Three steps of ten take the volume from 100 to 70.
    for (int i = 0; i < 3; ++i) Tap(sound + "DownButton");
    EXPECT_EQ(Saved().GetInt("SoundVolume"), 70);
    EXPECT_EQ(Text(sound + "Value"), "70");
    // The bar holds the volume as 0 to 100 while the mixer's gain is the same volume as 0 to 1,
    // hence 70 here and 0.7 below.
    EXPECT_FLOAT_EQ(Node(sound + "Bar").GetComponent<Engine::UI::Slider>()->Value(), 70.0f);
    EXPECT_FLOAT_EQ(mixer->Listener().Gain(false), 0.7f);
    // Gain takes true for music and false for sounds; lowering one must leave the other at full.
    EXPECT_FLOAT_EQ(mixer->Listener().Gain(true), 1.0f);
    // Already at the top, so one step up has to stay at 100. The fallback is 100 as well, so this
    // holds whether or not the key was written.
    Tap(kPanel + "MusicVolume/UpButton");
    EXPECT_EQ(Saved().GetInt("MusicVolume", 100), 100);
    // Ten steps reach 0 from 100; the two beyond them would give -20 if the range did not hold.
    for (int i = 0; i < 12; ++i) Tap(kPanel + "MusicVolume/DownButton");
    EXPECT_EQ(Saved().GetInt("MusicVolume"), 0);
    EXPECT_FLOAT_EQ(mixer->Listener().Gain(true), 0.0f);
    // The switches are a mute over the volume.
    mixer->Listener().SetSoundOn(false);
    EXPECT_FLOAT_EQ(mixer->Listener().Gain(false), 0.0f);
    // The mute is lifted again, or the last gain below would be 0 whatever the volume.
    mixer->Listener().SetSoundOn(true);
    // A saved volume out of range counts as its nearest end.
    Saved().SetInt("SoundVolume", 250);
    level.Frames(1);
    // The saved 250 is shown as 100 and played at a gain of 1.
    EXPECT_EQ(Text(sound + "Value"), "100");
    EXPECT_FLOAT_EQ(mixer->Listener().Gain(false), 1.0f);
}

// The bar itself follows a drag: the value under the pointer, held at the ends past them.
TEST_F(SettingsPopupTest, DraggingTheBarSetsTheVolumeUnderThePointer) {
    Tap("Main/SettingsButton");
    Engine::Node& bar = Node(kPanel + "MusicVolume/Bar");
    // The corners go round the box: 0 to 1 is its width and 0 to 3 its height, from which the
    // middle line and the target are worked out.
    const auto corners = Engine::UI::Layout::ScreenCorners(bar);
    const float y = (corners[0].y + corners[3].y) / 2.0f;
    const float width = corners[1].x - corners[0].x;
    // Three tenths of the width from the left end, which has to come out as a volume of 30.
    level.Drag(level.Center(bar), {corners[0].x + width * 0.3f, y});
    level.Frames(1);
    EXPECT_EQ(Saved().GetInt("MusicVolume", -1), 30);
    EXPECT_EQ(Text(kPanel + "MusicVolume/Value"), "30");
    // Let go 200 pixels past the right end, where the value has to stay at 100.
    level.Drag(level.Center(bar), {corners[1].x + 200.0f, y});
    level.Frames(1);
    EXPECT_EQ(Saved().GetInt("MusicVolume", -1), 100);
}

TEST_F(SettingsPopupTest, TheLanguageRowStepsThroughTheSystemsAndEachLanguageRound) {
    Tap("Main/SettingsButton");
    const std::string row = kPanel + "Language/";
    EXPECT_EQ(Text(row + "Value"), "SYSTEM");
    const std::vector<std::pair<std::string, std::string>> forward = {
        {"en", "English"},  {"de", "Deutsch"}, {"es", "Español"},
        {"fr", "Français"}, {"ru", "Русский"}, {"", "SYSTEM"}};
    // Six steps make one full round: the five languages in the table's order, then SYSTEM again.
    // The count at the end takes one off for SYSTEM, which is not a language of the table.
    for (const auto& [code, name] : forward) {
        Tap(row + "NextButton");
        EXPECT_EQ(Saved().GetString("Language", "?"), code);
        EXPECT_EQ(Text(row + "Value"), name);
    }
    // From SYSTEM one step back goes round to the last language.
    Tap(row + "PrevButton");
    EXPECT_EQ(Saved().GetString("Language"), "ru");
    // The row's languages are the one table the texts are read by.
    EXPECT_EQ(Engine::Text::Language::Of(*level.runtime)->Languages().size(), forward.size() - 1);
}

TEST_F(SettingsPopupTest, FromThePausePopupEscapeClosesTheCreditsThenTheSettingsThenThePause) {
    // The popups now stack up as pause, settings and credits, and each later Back may close only
    // the topmost one.
    Back();
    ASSERT_TRUE(Active("Pause"));
    Tap("Pause/Panel/SettingsButton");
    ASSERT_TRUE(Active("Settings"));
    Tap(kPanel + "CreditsButton");
    ASSERT_TRUE(Active("Credits"));
    // The whole text is read from the label, however much of it the view shows at a time.
    const std::string credits = Text("Credits/Panel/View/Content/Text");
    for (const char* named : {"MIT License", "SDL2_mixer", "FreeType", "Bullet", "glm",
                              "nlohmann-json", "stb", "libepoxy", "Bitstream"})
        EXPECT_NE(credits.find(named), std::string::npos) << named;
    Back();
    EXPECT_FALSE(Active("Credits"));
    EXPECT_TRUE(Active("Settings"));
    Back();
    EXPECT_FALSE(Active("Settings"));
    EXPECT_TRUE(Active("Pause"));
    Back();
    EXPECT_FALSE(Active("Pause"));
}

TEST_F(SettingsPopupTest, LargerTextScalesEveryLabelLive) {
    auto* fonts = Engine::UI::Fonts::Of(*level.runtime);
    ASSERT_NE(fonts, nullptr);
    EXPECT_FLOAT_EQ(fonts->TextScale(), 1.0f);
    // The popup is never opened in this test, so the text size has to follow the key while the
    // popup is closed.
    Saved().SetInt("LargeText", 1);
    level.Frames(1);
    // Compared with the popup's own constant, so a new scale needs no change here.
    EXPECT_FLOAT_EQ(fonts->TextScale(), Core::UI::UISettings::kLargeTextScale);
    Saved().SetInt("LargeText", 0);
    level.Frames(1);
    EXPECT_FLOAT_EQ(fonts->TextScale(), 1.0f);
}

}  // namespace
