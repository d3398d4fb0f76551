#include "engine/Core/JsonReader.h"

#include <fstream>

namespace Engine {

std::string JsonReader::CheckText(std::string_view text, int maxDepth, size_t maxBytes) {
    if (text.size() > maxBytes) return "is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        // A NUL would end the parse early and let whatever follows it through.
        if (ch == '\0') return "holds a NUL byte";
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
            --depth;
        }
    }
    return {};
}

bool JsonReader::ReadFile(const std::filesystem::path& file, std::string& text,
                          std::string& problem, size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        problem = "cannot be read";
        return false;
    }
    if (static_cast<size_t>(size) > maxBytes) {
        problem = "is larger than " + std::to_string(maxBytes >> 20) + " MiB";
        return false;
    }
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), size);
    if (in.gcount() != size) {
        problem = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace Engine
