#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace App {

// FNV-1a over 64 bits: small, the same on every machine, and plenty to tell two game states
// or two content folders apart (it is no defence against a forger, nor meant to be).
class Hash64 {
public:
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            _value ^= c;
            _value *= 0x100000001B3ull;
        }
    }
    // A value bit for bit (floats included: -0 and 0 differ, as they may in the game).
    template <class T>
    void AddBits(const T& value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        Add(std::string_view(bytes, sizeof(T)));
    }
    uint64_t Value() const { return _value; }
    // 16 lower-case hex digits.
    static std::string Hex(uint64_t value) {
        static const char* digits = "0123456789abcdef";
        std::string text(16, '0');
        for (int i = 15; i >= 0; --i, value >>= 4)
            text[static_cast<size_t>(i)] = digits[value & 15];
        return text;
    }

private:
    uint64_t _value = 0xCBF29CE484222325ull;
};

}  // namespace App
