#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace Engine {

// The engine log. Lines are kept in memory (tests read them) and optionally echoed.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void Info(std::string text) { Write(Level::Info, std::move(text)); }
    void Warning(std::string text) { Write(Level::Warning, std::move(text)); }
    void Error(std::string text) { Write(Level::Error, std::move(text)); }
    void Write(Level level, std::string text);

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear() { _lines.clear(); }

    // Echo every line to this stream (the --log flag); errors also go to stderr.
    void EchoTo(std::ostream* out) { _echo = out; }
    // Keep at most this many lines in memory so a long run cannot grow without bound.
    void SetMemoryLimit(size_t lines) { _limit = lines; }

private:
    std::vector<Line> _lines;
    std::ostream* _echo = nullptr;
    size_t _limit = 100000;
};

}  // namespace Engine
