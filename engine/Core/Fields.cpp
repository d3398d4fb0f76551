/*
 * Moves described fields between C++ values and JSON. Visit is the way in: it finds or creates the
 * key, then WriteValue or ReadValue switches on the field's kind and calls itself again for list
 * entries, while records get an inner Fields of their own. Bad input ends in Fail, which throws
 * with the full field path; fields read before that keep their new values. References to nodes are
 * handed to the context and filled in by a later callback.
 */
#include "engine/Core/Fields.h"

#include <algorithm>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Asset.h"
#include "engine/Core/FieldsJson.h"
#include "engine/Core/Node.h"

namespace Engine {

using detail::FieldKind;
using detail::FieldType;
using detail::RefKind;

// A missing asset becomes JSON null, which ReadRef takes as a reset.
Json FieldContext::AssetToJson(Asset* asset) {
    return asset ? Json(asset->Path()) : Json(nullptr);
}

// A field that is JSON itself passes through unchanged in both directions.
void FieldCodec<Json>::Write(const Json& value, Json& out, Fields&, const std::string&) {
    out = value;
}

void FieldCodec<Json>::Read(const Json& in, Json& value, Fields&, const std::string&) {
    value = in;
}

namespace {

// Declared ahead because list entries lead back to these two.
Json WriteValue(const FieldType& type, void* value, Fields& f, const std::string& n);
void ReadValue(const FieldType& type, const Json& j, void* value, Fields& f, const std::string& n);

// The fixed-width type of an integer or float field's size and sign.
template <class Visit>
void WithInteger(const FieldType& type, Visit&& visit) {
    // The visitor gets a zero whose type is all that matters: size 1 and signed gives int8_t.
    // Sizes other than 1, 2 and 4 are handled as eight bytes.
    switch (type.size) {
        case 1:
            return type.isSigned ? visit(int8_t{}) : visit(uint8_t{});
        case 2:
            return type.isSigned ? visit(int16_t{}) : visit(uint16_t{});
        case 4:
            return type.isSigned ? visit(int32_t{}) : visit(uint32_t{});
        default:
            return type.isSigned ? visit(int64_t{}) : visit(uint64_t{});
    }
}

template <class Visit>
void WithFloat(const FieldType& type, Visit&& visit) {
    // The long double case comes last and takes the sizes that are neither float nor double.
    if (type.size == sizeof(float)) return visit(float{});
    if (type.size == sizeof(double)) return visit(double{});
    return visit(static_cast<long double>(0));
}

bool IntegerFits(const FieldType& type, const Json& j) {
    bool fits = false;
    WithInteger(type, [&](auto t) { fits = detail::IntegerFits<decltype(t)>(j); });
    return fits;
}

template <int N, class V>
Json WriteVec(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
}

template <int N, class V>
void ReadVec(const Json& j, V& v, Fields& f, const std::string& n) {
    // Fail throws, so the loop below indexes only an array of exactly N entries.
    if (!j.is_array() || j.size() != N)
        f.Fail(n, "expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) f.Fail(n, "expected an array of numbers");
        // Asked before the conversion, since a JSON number may be a double beyond the range of
        // float, such as 1e39.
        if (!detail::NumberFits<float>(j[i]))
            f.Fail(n, "number " + j[i].dump() + " is out of range");
        v[i] = j[i].get<float>();
    }
}

Json WriteEnum(const FieldType& type, const void* value) {
    // A value that has no row in the name table is written as its number.
    if (const char* name = type.enumName(value)) return std::string(name);
    const int64_t number = type.enumToNumber(value);
    // The unsigned cast undoes the trip through int64_t: the largest 64-bit value arrives as -1
    // and is written as 18446744073709551615.
    return type.isSigned ? Json(number) : Json(static_cast<uint64_t>(number));
}

void ReadEnum(const FieldType& type, const Json& j, void* value, Fields& f, const std::string& n) {
    // Named enumerations accept numbers too, as long as the number is one of their values.
    if (j.is_number_integer()) {
        // Must come before enumFromNumber, which narrows without checking and could turn an
        // oversized number into a valid value.
        if (!IntegerFits(type, j)) f.Fail(n, "value " + j.dump() + " is out of range");
        // Read by sign first, so that large unsigned numbers keep their bits.
        const int64_t number =
            type.isSigned ? j.get<int64_t>() : static_cast<int64_t>(j.get<uint64_t>());
        if (!type.enumFromNumber(value, number))
            f.Fail(n, "value " + j.dump() + " is out of range");
        return;
    }
    // Text given for an enumeration without names goes on to the general failure below.
    if (type.named && j.is_string()) {
        if (type.enumFromName(value, j.get<std::string>())) return;
        f.Fail(n, "unknown value \"" + j.get<std::string>() + "\"");
    }
    f.Fail(n, "expected an enumeration value");
}

Json WriteEntries(const FieldType& type, void* value, Fields& f, const std::string& n) {
    Json a = Json::array();
    // Each entry's name carries its index, so that an error deep inside a list can be located.
    const size_t count = type.count(value);
    for (size_t i = 0; i < count; ++i)
        a.push_back(WriteValue(*type.element, type.entry(value, i), f, detail::EntryName(n, i)));
    return a;
}

void ReadEntries(const FieldType& type, const Json& j, void* value, Fields& f,
                 const std::string& n) {
    if (type.kind == FieldKind::List) {
        if (!j.is_array()) f.Fail(n, "expected an array");
        // The list takes its final size before any entry is read, so entry addresses stay valid
        // during the loop.
        type.refill(value, j.size());
    } else {
        // A fixed-size array cannot grow or shrink, so the JSON must match its length.
        const size_t count = type.count(value);
        if (!j.is_array() || j.size() != count)
            f.Fail(n, "expected an array of " + std::to_string(count) + " entries");
    }
    const size_t count = type.count(value);
    for (size_t i = 0; i < count; ++i)
        ReadValue(*type.element, j[i], type.entry(value, i), f, detail::EntryName(n, i));
}

// References to nodes and components: written as the node's path in its file.
Json WriteRef(const FieldType& type, const void* ref, Fields& f) {
    FieldContext* context = f.Context();
    if (type.ref == RefKind::Asset) {
        Asset* target = type.refAsset(ref);
        if (!target) return nullptr;
        // Without a context the content path is written, the same as AssetToJson does by default.
        return context ? context->AssetToJson(target) : Json(target->Path());
    }
    Node* node = nullptr;
    // An empty reference is written as null and reads back as empty.
    if (!type.refNode(ref, node)) return nullptr;
    if (context) return context->NodeToJson(node);
    return Json(node ? node->Path() : std::string());
}

void ReadRef(const FieldType& type, const Json& j, void* ref, Fields& f, const std::string& n) {
    // Handled before the context is looked at, so null clears a reference even when there is no
    // context.
    if (j.is_null()) {
        type.refReset(ref);
        return;
    }
    FieldContext* context = f.Context();
    if (!context) return;  // records hold no references
    if (type.ref == RefKind::Asset) {
        if (!j.is_string()) f.Fail(n, "expected an asset path");
        // The asset is loaded at once, unlike nodes, which may not be built yet.
        Asset* asset = context->LoadAsset(j.get<std::string>(), f.FieldPath(n));
        if (!type.refTakeAsset(ref, asset))
            f.Fail(n, "asset \"" + j.get<std::string>() + "\" is of another type");
        return;
    }
    // Copied into strings because the callback may run after this Fields is gone. It also keeps
    // the raw address of the reference, so the value that holds it must not move or be destroyed
    // before the callback has run.
    std::string field = f.FieldPath(n);
    std::string file = f.File();
    const FieldType* refType = &type;
    // A value that is not text is passed on as its JSON text, so 5 becomes the path "5".
    context->ResolveNode(
        j.is_string() ? j.get<std::string>() : j.dump(), field,
        [ref, refType, field, file](Node* node) {
            if (refType->ref == RefKind::Node) {
                refType->refTakeNode(ref, node);
                return;
            }
            // The first component of a fitting type wins when the node has several.
            if (node)
                for (Component* c : node->GetComponents<Component>())
                    if (refType->refTakeComponent(ref, c)) return;
            throw ContentError(file, field, "node \"" + node->Path() + "\" has no such component");
        });
}

// Nested records (anything with Describe that is not a node, component or asset).
Json WriteRecord(const FieldType& type, const void* value, Fields& f, const std::string& n) {
    Json j = Json::object();
    // The inner prefix is the record's own path, so errors inside it name the whole way down.
    Fields inner(Fields::Mode::Write, j, f.Context(), f.File(), f.FieldPath(n));
    type.describeCopy(value, inner);
    return j;
}

void ReadRecord(const FieldType& type, const Json& j, void* value, Fields& f,
                const std::string& n) {
    if (!j.is_object()) f.Fail(n, "expected an object");
    // Fields works on a JSON it may change, while the input is const, so the record is read from a
    // copy.
    Json copy = j;
    Fields inner(Fields::Mode::Read, copy, f.Context(), f.File(), f.FieldPath(n));
    // Describes the real value, so record members whose keys are missing keep what they had.
    type.describe(value, inner);
}

// Takes a mutable pointer because the entry function does, though the value is only read.
Json WriteValue(const FieldType& type, void* value, Fields& f, const std::string& n) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(value);
        case FieldKind::Integer: {
            Json out;
            WithInteger(type, [&](auto t) {
                // The type chosen by width may differ from the declared one, as with long and long
                // long; copying the bytes avoids reading an object through an unrelated type.
                std::memcpy(&t, value, sizeof t);
                out = t;
            });
            return out;
        }
        case FieldKind::Float: {
            Json out;
            WithFloat(type, [&](auto t) {
                std::memcpy(&t, value, sizeof t);
                out = t;
            });
            return out;
        }
        case FieldKind::String:
            return *static_cast<const std::string*>(value);
        case FieldKind::Enum:
            return WriteEnum(type, value);
        case FieldKind::Vec2:
            return WriteVec<2>(*static_cast<const glm::vec2*>(value));
        case FieldKind::Vec3:
            return WriteVec<3>(*static_cast<const glm::vec3*>(value));
        case FieldKind::Vec4:
            return WriteVec<4>(*static_cast<const glm::vec4*>(value));
        // Rotations are written as Euler angles in degrees (as a designer types them).
        case FieldKind::Quat:
            return WriteVec<3>(Node::QuatToEuler(*static_cast<const glm::quat*>(value)));
        case FieldKind::List:
        case FieldKind::Array:
            return WriteEntries(type, value, f, n);
        case FieldKind::Ref:
            return WriteRef(type, value, f);
        case FieldKind::Record:
            return WriteRecord(type, value, f, n);
        // Custom codecs leave the switch and fill the JSON through its address below.
        case FieldKind::Custom:
            break;
    }
    Json out;
    type.write(value, &out, f, n);
    return out;
}

// Kind and range are checked before a single value is stored, so a rejected number, flag or string
// leaves its field as it was.
void ReadValue(const FieldType& type, const Json& j, void* value, Fields& f, const std::string& n) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) f.Fail(n, "expected true or false");
            *static_cast<bool*>(value) = j.get<bool>();
            return;
        case FieldKind::Integer:
            if (!j.is_number_integer()) f.Fail(n, "expected a whole number");
            if (!IntegerFits(type, j)) f.Fail(n, "whole number " + j.dump() + " is out of range");
            WithInteger(type, [&](auto t) {
                t = j.get<decltype(t)>();
                // Bytes are copied for the same reason as in writing: only the width and sign of
                // the field are known here.
                std::memcpy(value, &t, sizeof t);
            });
            return;
        case FieldKind::Float:
            if (!j.is_number()) f.Fail(n, "expected a number");
            WithFloat(type, [&](auto t) {
                if (!detail::NumberFits<decltype(t)>(j))
                    f.Fail(n, "number " + j.dump() + " is out of range");
                t = j.get<decltype(t)>();
                std::memcpy(value, &t, sizeof t);
            });
            return;
        case FieldKind::String:
            if (!j.is_string()) f.Fail(n, "expected a string");
            *static_cast<std::string*>(value) = j.get<std::string>();
            return;
        case FieldKind::Enum:
            return ReadEnum(type, j, value, f, n);
        case FieldKind::Vec2:
            return ReadVec<2>(j, *static_cast<glm::vec2*>(value), f, n);
        case FieldKind::Vec3:
            return ReadVec<3>(j, *static_cast<glm::vec3*>(value), f, n);
        case FieldKind::Vec4:
            return ReadVec<4>(j, *static_cast<glm::vec4*>(value), f, n);
        case FieldKind::Quat: {
            // The angles go into a temporary first, so one bad angle leaves the rotation
            // unchanged.
            glm::vec3 e(0.0f);
            ReadVec<3>(j, e, f, n);
            *static_cast<glm::quat*>(value) = Node::EulerToQuat(e);
            return;
        }
        case FieldKind::List:
        case FieldKind::Array:
            return ReadEntries(type, j, value, f, n);
        case FieldKind::Ref:
            return ReadRef(type, j, value, f, n);
        case FieldKind::Record:
            return ReadRecord(type, j, value, f, n);
        case FieldKind::Custom:
            break;
    }
    type.read(&j, value, f, n);
}

}  // namespace

// The document and context are kept by address and must outlive this object; the file name and
// prefix are owned.
Fields::Fields(Mode mode, Document document, FieldContext* context, std::string file,
               std::string prefix)
    : _mode(mode),
      _json(document.json),
      _context(context),
      _file(std::move(file)),
      _prefix(std::move(prefix)) {}

void Fields::Visit(const std::string& name, void* value, const FieldType& type) {
    Json& json = *static_cast<Json*>(_json);
    if (_mode == Mode::Write) {
        // The value is finished before its key is made, so a throw while writing adds no empty
        // entry.
        Json written = WriteValue(type, value, *this, name);
        json[name] = std::move(written);
        return;
    }
    if (!json.is_object()) Fail(name, "expected an object holding the field");
    auto it = json.find(name);
    // A missing key is no error: the field keeps the value it has, usually its default.
    if (it == json.end()) return;
    // Each name is noted once even if it is visited again, and before reading, so the key counts
    // as known whatever its value.
    if (std::find(_visited.begin(), _visited.end(), name) == _visited.end())
        _visited.push_back(name);
    ReadValue(type, *it, value, *this, name);
}

// Keys in the JSON that no read asked for, which shows up misspellings: with "speed" visited, an
// object holding "speed" and "sped" gives "sped". Only reading notes visits, so this is meant for
// use after a read.
std::vector<std::string> Fields::UnvisitedKeys() const {
    const Json& json = *static_cast<const Json*>(_json);
    std::vector<std::string> out;
    if (!json.is_object()) return out;
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(_visited.begin(), _visited.end(), it.key()) == _visited.end())
            out.push_back(it.key());
    return out;
}

// Does not return. The checks above depend on that, as they go straight on to use the value after
// a call to it.
void Fields::Fail(const std::string& name, const std::string& problem) const {
    throw ContentError(_file, FieldPath(name), problem);
}

}  // namespace Engine
