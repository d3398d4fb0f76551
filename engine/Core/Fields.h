#pragma once
// Kept light on purpose: every component source includes it for its Describe body. A field
// becomes a pointer and its FieldType; all JSON work happens in Fields.cpp (loaders and codecs
// that need JSON include engine/Core/FieldsJson.h).
#include <string>
#include <vector>

#include "engine/Core/FieldType.h"

namespace Engine {

// A component's or record's settings, described once:
//   void Describe(Fields& f) { f("_speed", _speed); f("_rb", _rb); }
// The same description reads scene files, writes state dumps and drives RecordJson.
class Fields {
public:
    enum class Mode { Read, Write };

    template <class J>
    Fields(Mode mode, J& json, FieldContext* context = nullptr, std::string file = {},
           std::string prefix = {})
        : Fields(mode, Document{static_cast<typename FieldsDocument<J>::Type*>(&json)}, context,
                 std::move(file), std::move(prefix)) {}

    bool Reading() const { return _mode == Mode::Read; }
    bool Writing() const { return _mode == Mode::Write; }
    FieldContext* Context() const { return _context; }
    const std::string& File() const { return _file; }
    std::string FieldPath(const std::string& name) const {
        return _prefix.empty() ? name : _prefix + "." + name;
    }

    template <class T>
    Fields& operator()(const std::string& name, T& value) {
        Visit(name, &value, detail::kFieldType<T>);
        return *this;
    }

    // Keys present in the JSON that no field claimed (reading only).
    std::vector<std::string> UnvisitedKeys() const;

    [[noreturn]] void Fail(const std::string& name, const std::string& problem) const;

private:
    struct Document {
        void* json;
    };
    Fields(Mode mode, Document document, FieldContext* context, std::string file,
           std::string prefix);
    void Visit(const std::string& name, void* value, const detail::FieldType& type);

    Mode _mode;
    void* _json;
    FieldContext* _context;
    std::string _file;
    std::string _prefix;
    std::vector<std::string> _visited;
};

}  // namespace Engine
