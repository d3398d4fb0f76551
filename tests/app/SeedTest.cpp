#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/Render/RenderScene.h"
#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace {

const std::string kThreeWins =
    std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/screens-three-wins.txt";

// The run's log and dumps without its seed line.
std::string WithoutSeed(const std::string& out) {
    return std::regex_replace(out, std::regex("Seed: [^\n]*\n"), "");
}

}  // namespace

// A run without --seed takes one from the device and logs it; --seed with that number plays
// the same game again, frame for frame; past the last level, the same random level.
TEST(SeedTest, TheLoggedSeedPlaysTheSameGameAgain) {
    TestSupport::TempDir dir;
    auto first = TestSupport::RunApp({"--headless", "--log", "--reset-progress", "--data-dir",
                                      (dir / "a").string(), "--script", kThreeWins});
    ASSERT_EQ(first.code, 0) << first.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first.out, m,
                                  std::regex("Seed: (\\d+) \\(from the device; --seed (\\d+) plays it again\\)")))
        << first.out.substr(0, 300);
    EXPECT_EQ(m[1], m[2]);
    auto again = TestSupport::RunApp({"--headless", "--log", "--reset-progress", "--data-dir",
                                      (dir / "b").string(), "--seed", m[1].str(), "--script", kThreeWins});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_NE(again.out.find("Seed: " + m[1].str() + "\n"), std::string::npos);
    EXPECT_EQ(WithoutSeed(again.out), WithoutSeed(first.out));
    EXPECT_EQ(dir.Read("b/settings.json"), dir.Read("a/settings.json"));

    // A save past the last level boots into a level drawn from the run's seed.
    std::string drawn[2];
    for (int k = 0; k < 2; ++k) {
        const std::string data = (dir / ("past" + std::to_string(k))).string();
        dir.Write("past" + std::to_string(k) + "/settings.json", R"({"ints":{"Level":40}})");
        const auto past = TestSupport::RunApp({"--headless", "--log", "--frames", "3", "--seed",
                                               m[1].str(), "--data-dir", data});
        ASSERT_EQ(past.code, 0) << past.err;
        std::smatch level;
        ASSERT_TRUE(std::regex_search(past.out, level, std::regex("Scene loaded: ([1-9]\\d*)")));
        drawn[k] = level[1];
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

// Effects draw from sources of their own, made from the run's seed.
TEST(SeedTest, EffectsFollowTheRunsSeed) {
    auto one = TestSupport::MakeRuntime({}, SCRAPDASH_CONTENT_DIR, 1);
    auto same = TestSupport::MakeRuntime({}, SCRAPDASH_CONTENT_DIR, 1);
    auto other = TestSupport::MakeRuntime({}, SCRAPDASH_CONTENT_DIR, 2);
    auto seed = [](Engine::Runtime& r) {
        return r.GetSystem<Engine::Render::RenderScene>()->NextEffectSeed();
    };
    const uint64_t first = seed(*one);
    EXPECT_EQ(seed(*same), first);
    EXPECT_NE(seed(*other), first);
    EXPECT_NE(seed(*one), first);  // the next effect gets another
}

// A seed is a whole number that fits 64 bits.
TEST(SeedTest, RefusesSeedsThatAreNotWholeNumbers) {
    for (const char* bad : {"-1", "x", "1.5", "18446744073709551616", ""}) {
        auto run = TestSupport::RunApp({"--headless", "--frames", "1", "--seed", bad});
        EXPECT_EQ(run.code, 2) << bad;
    }
    auto top = TestSupport::RunApp({"--headless", "--frames", "1", "--log", "--seed", "18446744073709551615"});
    EXPECT_EQ(top.code, 0) << top.err;
    EXPECT_NE(top.out.find("Seed: 18446744073709551615\n"), std::string::npos);
}
