#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/Render/RenderScene.h"
#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace {

// Level 1's sand cleared: the coins of its flight burst out at random offsets.
const char* kCoinFlight = R"(wait 0.3
tap Canvas/Main/StartButton
wait 0.6
drag Player/Canvas/Construct/Tray/Viewport/Content/#0 Player/Canvas/Construct/Grid/Cell_3_3
tap Player/Canvas/Construct/DoneButton
wait 7.2
dump Canvas/CoinFlight/Coin0
dump Canvas/CoinFlight/Coin1
dump Canvas/CoinFlight/Coin2
)";

struct Flight {
    int code;
    std::string seedLine;
    std::string coins;  // the dumped coins' positions
};

Flight Fly(const TestSupport::TempDir& dir, const std::vector<std::string>& seed) {
    static int runs = 0;
    std::vector<std::string> args = {"--headless",
                                     "--log",
                                     "--reset-progress",
                                     "--data-dir",
                                     (dir / ("data" + std::to_string(++runs))).string(),
                                     "--script",
                                     (dir / "coins.txt").string()};
    args.insert(args.end(), seed.begin(), seed.end());
    auto run = TestSupport::RunApp(args);
    Flight flight{run.code, "", ""};
    std::smatch m;
    if (std::regex_search(run.out, m, std::regex("Seed: [^\n]*"))) flight.seedLine = m.str();
    const std::regex position("\"position\":\\[[^\\]]*\\]");
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), position);
         it != std::sregex_iterator(); ++it)
        flight.coins += it->str() + " ";
    return flight;
}

}  // namespace

// A run without --seed takes one from the device and logs it; --seed with that number plays
// the same game again, to the random offsets of a coin flight; another seed flies otherwise.
TEST(SeedTest, TheLoggedSeedPlaysTheSameGameAgain) {
    TestSupport::TempDir dir;
    dir.Write("coins.txt", kCoinFlight);
    const Flight first = Fly(dir, {});
    ASSERT_EQ(first.code, 0);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        first.seedLine, m,
        std::regex("Seed: (\\d+) \\(from the device; --seed (\\d+) plays it again\\)")))
        << first.seedLine;
    EXPECT_EQ(m[1], m[2]);
    ASSERT_EQ(std::count(first.coins.begin(), first.coins.end(), ' '), 3) << first.coins;

    const Flight again = Fly(dir, {"--seed", m[1].str()});
    EXPECT_EQ(again.seedLine, "Seed: " + m[1].str());
    EXPECT_EQ(again.coins, first.coins);
    const std::string other = m[1].str() == "1" ? "2" : "1";
    EXPECT_NE(Fly(dir, {"--seed", other}).coins, first.coins);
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
    auto top = TestSupport::RunApp(
        {"--headless", "--frames", "1", "--log", "--seed", "18446744073709551615"});
    EXPECT_EQ(top.code, 0) << top.err;
    EXPECT_NE(top.out.find("Seed: 18446744073709551615\n"), std::string::npos);
}
