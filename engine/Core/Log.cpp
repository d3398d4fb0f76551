#include "engine/Core/Log.h"

#include <iostream>

namespace Engine {

void Log::Write(Level level, std::string text) {
    if (_echo) (*_echo) << text << '\n' << std::flush;
    if (level == Level::Error && _echo != &std::cerr) std::cerr << text << '\n';
    if (_lines.size() >= _limit) _lines.erase(_lines.begin(), _lines.begin() + _limit / 2);
    _lines.push_back({level, std::move(text)});
}

bool Log::Contains(const std::string& text) const {
    return Count(text) > 0;
}

int Log::Count(const std::string& text) const {
    int n = 0;
    for (const auto& line : _lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace Engine
