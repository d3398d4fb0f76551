#pragma once
#include <string>

#include "engine/Core/Fields.h"

namespace Engine::Storage {

// Saved records as compact JSON: the record's described fields as keys in declaration
// order. Decoding ignores unknown keys, leaves missing fields as constructed, and reports
// text it cannot decode as false (nothing is thrown into the game).
class RecordJson {
public:
    template <class T>
    static std::string Encode(const T& record) {
        Json j = Json::object();
        T copy = record;
        Fields f(Fields::Mode::Write, j);
        copy.Describe(f);
        // Text that is not UTF-8 is written with replacement characters rather than throwing.
        return j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    template <class T>
    static bool Decode(const std::string& text, T& out) {
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return false;
        T decoded = out;
        try {
            Fields f(Fields::Mode::Read, j);
            decoded.Describe(f);
        } catch (const ContentError&) {
            return false;
        }
        out = std::move(decoded);
        return true;
    }
};

}  // namespace Engine::Storage
