/*
 * Checks that a log under a memory limit keeps an unbroken run of its newest lines, with text and
 * level intact, and that clearing and text search work. The first test writes numbered lines,
 * reads back what the log still holds and compares it with the end of its own full list, so it
 * does not depend on how many lines were dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Log.h"

namespace {

std::vector<std::string> Texts(const Engine::Log& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines()) out.emplace_back(line.text);
    return out;
}

std::string LineNumber(int i, size_t width) {
    std::string text = "line " + std::to_string(i) + " ";
    text.resize(width, static_cast<char>('a' + i % 26));
    return text;
}

}  // namespace

// The kept text moves when the store grows and when the oldest half goes: every line kept
// must still read as written, in order, whatever the line lengths.
TEST(LogTest, KeptLinesReadAsWrittenThroughGrowthAndTrimming) {
    struct Case {
        size_t limit;
        size_t width;
        int lines;
    };
    const Case cases[] = {{100000, 40, 3000}, {8, 30, 50}, {1000, 5000, 40}, {3, 0, 10}};
    for (const auto& c : cases) {
        Engine::Log log;
        log.SetMemoryLimit(c.limit);
        std::vector<std::string> written;
        for (int i = 0; i < c.lines; ++i) {
            written.push_back(LineNumber(i, c.width));
            log.Write(i % 3 == 0 ? Engine::Log::Level::Warning : Engine::Log::Level::Info,
                      written.back());
        }
        const auto kept = Texts(log);
        ASSERT_LE(kept.size(), c.limit) << c.width;
        ASSERT_FALSE(kept.empty());
        const std::vector<std::string> tail(written.end() - static_cast<long>(kept.size()),
                                            written.end());
        EXPECT_EQ(kept, tail) << c.limit << " " << c.width;
        const size_t first = written.size() - kept.size();
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(log.Lines()[i].level == Engine::Log::Level::Warning, (first + i) % 3 == 0);
    }
}

TEST(LogTest, ClearStartsAgainAndCountsFindParts) {
    Engine::Log log;
    log.Info("Set rotation (Wheel)0");
    log.Info("Set rotation (Wheel)-90");
    // Both lines hold this part although their endings differ, so the count goes by substring.
    EXPECT_EQ(log.Count("Set rotation (Wheel)"), 2);
    EXPECT_TRUE(log.Contains("-90"));
    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    log.Error("after");
    EXPECT_EQ(Texts(log), std::vector<std::string>{"after"});
}
