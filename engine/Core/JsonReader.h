#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

// The one way text from disk or a script becomes JSON: the size and the nesting are
// bounded before anything is built (deep values would overflow the stack when copied or
// walked), nothing may follow the document, numbers are finite. Ranges of single values
// are the field codecs' business.
class JsonReader {
public:
    // Our deepest file (a template of a car) nests 13 levels; 64 leaves room for designers.
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxBytes = size_t{16} << 20;

    // Empty when the raw text is within the limits, else what is wrong with it.
    static std::string CheckText(std::string_view text, int maxDepth = kMaxDepth,
                                 size_t maxBytes = kMaxBytes);

    // Parses into `out` (nlohmann::json or ordered_json); false with `problem` set otherwise.
    template <class J>
    static bool Parse(std::string_view text, J& out, std::string& problem) {
        problem = CheckText(text);
        if (!problem.empty()) return false;
        J parsed = J::parse(text.begin(), text.end(), nullptr, false);
        if (parsed.is_discarded()) {
            problem = "is not valid JSON";
            return false;
        }
        out = std::move(parsed);
        return true;
    }

    // Reads a whole regular file of at most `maxBytes` (through ReadRegularFile); false with
    // `problem` set otherwise.
    static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& problem,
                         size_t maxBytes = kMaxBytes);
};

}  // namespace Engine
