#pragma once
#include <string>

#include "engine/Core/FieldsJson.h"
#include "engine/Core/JsonReader.h"

namespace Engine::Storage {

// Saved records as compact JSON: the record's described fields as keys in declaration
// order. Decoding ignores unknown keys, leaves missing fields as constructed, and reports
// text it cannot decode as false (nothing is thrown into the game). A number outside the
// range of its field fails the decode: it never wraps into another value.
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

    // Bounded like every stored text (depth, size, number ranges of each field); `problem`
    // says what was wrong, naming the field.
    template <class T>
    static bool Decode(const std::string& text, T& out, std::string* problem = nullptr) {
        std::string what;
        Json j;
        if (!JsonReader::Parse(text, j, what)) return Refuse(problem, what);
        if (!j.is_object()) return Refuse(problem, "is not a JSON object");
        T decoded = out;
        try {
            Fields f(Fields::Mode::Read, j);
            decoded.Describe(f);
        } catch (const ContentError& e) {
            return Refuse(problem, "field '" + e.field + "': " + e.problem);
        }
        out = std::move(decoded);
        return true;
    }

private:
    static bool Refuse(std::string* problem, const std::string& what) {
        if (problem) *problem = what;
        return false;
    }
};

}  // namespace Engine::Storage
