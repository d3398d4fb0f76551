/*
 * Keeps log lines as views into one character buffer. Write echoes the text, thins the list at its
 * limit, has MakeRoom secure the space and then appends. The views are raw pointers into _store,
 * so whatever moves its bytes must rebase every line in the same step.
 */
#include "engine/Core/Log.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace Engine {

namespace {
constexpr size_t kFirstStore = 16 * 1024;
// The store is bounded with the lines: past this many bytes a line, the oldest half goes.
constexpr size_t kBytesPerLine = 160;
}  // namespace

void Log::Write(Level level, std::string_view text) {
    if (_echo) (*_echo) << text << '\n' << std::flush;
    if (level == Level::Error && _echo != &std::cerr) std::cerr << text << '\n';
    if (_lines.size() >= _limit) DropOldestHalf();
    MakeRoom(text.size());
    char* at = _store.data() + _used;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    _used += text.size();
    _lines.push_back({level, std::string_view(at, text.size())});
}

void Log::Clear() {
    _lines.clear();
    _used = 0;
}

// Doubles the store up to the bound and from there drops old lines instead. With the default limit
// the bound is 16,000,000 bytes, so doubling from 16,384 stops at 16,777,216. A text too long even
// with no lines left still grows the store to hold it.
void Log::MakeRoom(size_t bytes) {
    if (!_store.empty() && _used + bytes <= _store.size()) return;
    const size_t bound = std::max(kFirstStore, _limit * kBytesPerLine);
    while (!_lines.empty() && _store.size() >= bound && _used + bytes > _store.size())
        DropOldestHalf();
    if (!_store.empty() && _used + bytes <= _store.size()) return;
    if (_lines.capacity() < kFirstStore / 32) _lines.reserve(kFirstStore / 32);
    std::vector<char> grown(std::max({kFirstStore, _store.size() * 2, _used + bytes}));
    MoveStore(grown);
}

void Log::MoveStore(std::vector<char>& to) {
    if (_used) std::memcpy(to.data(), _store.data(), _used);
    // Offsets are taken against the old buffer, so the swap has to come last.
    for (auto& line : _lines)
        line.text =
            std::string_view(to.data() + (line.text.data() - _store.data()), line.text.size());
    _store.swap(to);
}

void Log::DropOldestHalf() {
    const size_t dropped = std::max<size_t>(1, _lines.size() / 2);
    if (dropped >= _lines.size()) {
        Clear();
        return;
    }
    // Texts lie in line order without gaps, so the first kept line's offset is the number of bytes
    // to discard. Of five lines, two go and three slide down.
    const size_t from = static_cast<size_t>(_lines[dropped].text.data() - _store.data());
    std::memmove(_store.data(), _store.data() + from, _used - from);
    _used -= from;
    _lines.erase(_lines.begin(), _lines.begin() + static_cast<std::ptrdiff_t>(dropped));
    for (auto& line : _lines)
        line.text = std::string_view(line.text.data() - from, line.text.size());
}

bool Log::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int Log::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines)
        if (line.text.find(text) != std::string_view::npos) ++n;
    return n;
}

}  // namespace Engine
