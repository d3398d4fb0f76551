#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The engine log. Lines are kept in memory (tests read them) and optionally echoed.
// The kept text lives in one store of the log's own, so a line written once the store has
// grown to fit costs no allocation.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string_view text;  // in the log's store: valid until the next write or Clear
    };

    void Info(std::string_view text) { Write(Level::Info, text); }
    void Warning(std::string_view text) { Write(Level::Warning, text); }
    void Error(std::string_view text) { Write(Level::Error, text); }
    void Write(Level level, std::string_view text);

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

    // Echo every line to this stream (the --log flag); errors also go to stderr.
    void EchoTo(std::ostream* out) { _echo = out; }
    // Keep at most this many lines in memory so a long run cannot grow without bound.
    void SetMemoryLimit(size_t lines) { _limit = lines; }

private:
    void MakeRoom(size_t bytes);
    void DropOldestHalf();
    void MoveStore(std::vector<char>& to);

    std::vector<Line> _lines;
    std::vector<char> _store;
    size_t _used = 0;
    std::ostream* _echo = nullptr;
    size_t _limit = 100000;
};

}  // namespace Engine
