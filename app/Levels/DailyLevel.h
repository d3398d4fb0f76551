#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/Levels/LevelBuilder.h"

namespace App::Levels {

// The level of the day: candidates drawn from a seed of the date alone (the same on every
// machine and build), tried in a fixed order; the first the proof accepts is the day's.
class DailyLevel {
public:
    static constexpr int kMostCandidates = 12;

    // Whether a candidate is the day's: winnable from the body alone in enough moves.
    using Proof = std::function<bool(const LevelBuilder::Json& plan)>;

    // "YYYY-MM-DD", a real day from 2000 to 2999; false with the reason otherwise.
    static bool ParseDate(const std::string& text, int& year, int& month, int& day,
                          std::string& error);
    static uint64_t Seed(const std::string& date, int candidate);
    // The candidate plan of that seed: crates, then the obstacles they clear, in order.
    static LevelBuilder::Json Candidate(const std::string& date, uint64_t seed);
    // The day's plan, or false when no candidate was proven (the error says so).
    static bool Find(const std::string& date, const Proof& proof, LevelBuilder::Json& plan,
                     std::string& error);
};

}  // namespace App::Levels
