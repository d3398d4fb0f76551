/*
 * Scans raw text once, before any parsing, following only strings, escapes and bracket depth.
 * Parse calls CheckText first, so nlohmann never sees text past the limits.
 */
#include "engine/Core/JsonReader.h"

#include "engine/Core/ReadRegularFile.h"

namespace Engine {

std::string JsonReader::CheckText(std::string_view text, int maxDepth, size_t maxBytes) {
    if (text.size() > maxBytes) return "is larger than " + ByteLimitText(maxBytes);
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        // A NUL would end the parse early and let whatever follows it through.
        if (ch == '\0') return "holds a NUL byte";
        // Brackets within a string are plain text and must not count; the escape flag keeps \"
        // from ending the string early.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '{' || ch == '[') {
            if (++depth > maxDepth)
                return "nests deeper than " + std::to_string(maxDepth) + " levels";
        } else if (ch == '}' || ch == ']') {
            // Pairs are not matched, so "[}" passes here; the parser rejects it afterwards.
            --depth;
        }
    }
    return {};
}

bool JsonReader::ReadFile(const std::filesystem::path& file, std::string& text,
                          std::string& problem, size_t maxBytes) {
    return ReadRegularFile(file, maxBytes, text, problem);
}

}  // namespace Engine
