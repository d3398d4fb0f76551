#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "app/Levels/LevelBuilder.h"

namespace App::Levels {

// A level as a short text safe in a URL (letters, digits, '-' and '_'): a version byte, the
// plan packed (title, look, finish, coins, and each item's kind, place in tenths, part and
// coins), and a check of all of it, in base64url. Scenery, names and crate heights stay out.
// A code is outside input: bounded, checked, and each fault one line.
class ShareCode {
public:
    static constexpr int kVersion = 1;
    static constexpr size_t kLongestCode = 512;
    static constexpr size_t kMostItems = 60;

    // The code of a checked plan; false with the reason when it cannot be coded.
    static bool Encode(const LevelBuilder::Json& plan, const LevelBuilder& builder,
                       std::string& code, std::string& error);
    // The plan a code holds, checked by the builder like any plan.
    static bool Decode(const std::string& code, const LevelBuilder& builder,
                       LevelBuilder::Json& plan, std::string& error);
    // Only the characters a code can hold, within its length: worth decoding.
    static bool LooksLikeCode(const std::string& text);
    // The packed bytes with their check, as text; and back, the check and bounds checked.
    static std::string Seal(const std::string& bytes);
    static bool Open(const std::string& code, std::string& bytes, std::string& error);

private:
    static std::string Base64(const std::string& bytes);
    static bool Unbase64(const std::string& text, std::string& bytes, bool& cleanEnd,
                         std::string& error);
    static bool Unpack(const std::string& bytes, const LevelBuilder& builder,
                       LevelBuilder::Json& plan, std::string& error);
};

}  // namespace App::Levels
