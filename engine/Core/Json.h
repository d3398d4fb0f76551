#pragma once
// The declaration alone: a header that only names Json in signatures or behind a pointer
// stays light; code that reads or builds JSON includes <nlohmann/json.hpp> (FieldsJson.h does).
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine {

// Content and dumps keep their keys in file order.
using Json = nlohmann::ordered_json;

class Fields;
template <class J>
struct FieldsDocument;
template <class T>
struct FieldCodec;

// Fields read and write this JSON type.
template <>
struct FieldsDocument<Json> {
    using Type = Json;
};

// Raw JSON, for data kept as it stands (template node trees).
template <>
struct FieldCodec<Json> {
    static void Write(const Json& value, Json& out, Fields&, const std::string&);
    static void Read(const Json& in, Json& value, Fields&, const std::string&);
};

}  // namespace Engine
