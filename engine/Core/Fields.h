#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/ContentError.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Json.h"
#include "engine/Core/Ref.h"

namespace Engine {

class Node;
class Component;
class Asset;
class FieldContext;

// A component's or record's settings, described once:
//   void Describe(Fields& f) { f("_speed", _speed); f("_rb", _rb); }
// The same description reads scene files, writes state dumps and drives RecordJson.
class Fields {
public:
    enum class Mode { Read, Write };

    Fields(Mode mode, Json& json, FieldContext* context = nullptr, std::string file = {},
           std::string prefix = {})
        : _mode(mode),
          _json(json),
          _context(context),
          _file(std::move(file)),
          _prefix(std::move(prefix)) {}

    bool Reading() const { return _mode == Mode::Read; }
    bool Writing() const { return _mode == Mode::Write; }
    FieldContext* Context() const { return _context; }
    const std::string& File() const { return _file; }
    std::string FieldPath(const std::string& name) const {
        return _prefix.empty() ? name : _prefix + "." + name;
    }

    template <class T>
    Fields& operator()(const std::string& name, T& value);

    // Keys present in the JSON that no field claimed (reading only).
    std::vector<std::string> UnvisitedKeys() const;

    [[noreturn]] void Fail(const std::string& name, const std::string& problem) const {
        throw ContentError(_file, FieldPath(name), problem);
    }

private:
    Mode _mode;
    Json& _json;
    FieldContext* _context;
    std::string _file;
    std::string _prefix;
    std::set<std::string> _visited;
};

// What field codecs need from whoever loads or dumps: turning references into text and back.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Reading: arrange for `assign` to receive the node at `path` once the file is built.
    virtual void ResolveNode(const std::string& path, const std::string& field,
                             std::function<void(Node*)> assign) = 0;
    virtual Json NodeToJson(Node* node) = 0;
    virtual Asset* LoadAsset(const std::string& path, const std::string& field) = 0;
    // Writing: how a reference to an asset is written; its content path unless overridden.
    virtual Json AssetToJson(Asset* asset);
};

template <class T>
struct FieldCodec;

template <class T>
concept Describable = requires(T& t, Fields& f) {
    t.Describe(f);
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Whether a JSON whole number has a value of T, so reading it never wraps.
template <class T>
bool IntegerFits(const Json& j) {
    if (j.is_number_unsigned())
        return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    const int64_t v = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>)
        return v >= 0 &&
               static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    else
        return v >= static_cast<int64_t>(std::numeric_limits<T>::lowest()) &&
               v <= static_cast<int64_t>(std::numeric_limits<T>::max());
}

// Whether a JSON number is finite and within T's range (1e39 is no float).
template <class T>
bool NumberFits(const Json& j) {
    if (!j.is_number_float()) return true;
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
}

// "wheels[2]": the name a bad entry of an array or list field is reported under.
inline std::string EntryName(const std::string& field, size_t index) {
    return field + "[" + std::to_string(index) + "]";
}
}  // namespace detail

template <class T>
Fields& Fields::operator()(const std::string& name, T& value) {
    if (_mode == Mode::Write) {
        _json[name] = FieldCodec<T>::Write(value, *this, name);
        return *this;
    }
    if (!_json.is_object()) Fail(name, "expected an object holding the field");
    auto it = _json.find(name);
    if (it == _json.end()) return *this;
    _visited.insert(name);
    FieldCodec<T>::Read(*it, value, *this, name);
    return *this;
}

inline std::vector<std::string> Fields::UnvisitedKeys() const {
    std::vector<std::string> out;
    if (!_json.is_object()) return out;
    for (auto it = _json.begin(); it != _json.end(); ++it)
        if (!_visited.count(it.key())) out.push_back(it.key());
    return out;
}

// ---- codecs ---------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static Json Write(const bool& v, Fields&, const std::string&) { return v; }
    static void Read(const Json& j, bool& v, Fields& f, const std::string& n) {
        if (!j.is_boolean()) f.Fail(n, "expected true or false");
        v = j.get<bool>();
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static Json Write(const T& v, Fields&, const std::string&) { return v; }
    static void Read(const Json& j, T& v, Fields& f, const std::string& n) {
        if (!j.is_number_integer()) f.Fail(n, "expected a whole number");
        if (!detail::IntegerFits<T>(j)) f.Fail(n, "whole number " + j.dump() + " is out of range");
        v = j.get<T>();
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static Json Write(const T& v, Fields&, const std::string&) { return v; }
    static void Read(const Json& j, T& v, Fields& f, const std::string& n) {
        if (!j.is_number()) f.Fail(n, "expected a number");
        if (!detail::NumberFits<T>(j)) f.Fail(n, "number " + j.dump() + " is out of range");
        v = j.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static Json Write(const std::string& v, Fields&, const std::string&) { return v; }
    static void Read(const Json& j, std::string& v, Fields& f, const std::string& n) {
        if (!j.is_string()) f.Fail(n, "expected a string");
        v = j.get<std::string>();
    }
};

// Raw JSON, for data kept as it stands (template node trees).
template <>
struct FieldCodec<Json> {
    static Json Write(const Json& v, Fields&, const std::string&) { return v; }
    static void Read(const Json& j, Json& v, Fields&, const std::string&) { v = j; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    using U = std::underlying_type_t<E>;
    static Json Write(const E& v, Fields&, const std::string&) {
        if constexpr (EnumNames<E>::defined) {
            for (auto& [value, name] : EnumNames<E>::table)
                if (value == v) return std::string(name);
        }
        return static_cast<U>(v);
    }
    static void Read(const Json& j, E& v, Fields& f, const std::string& n) {
        if (j.is_number_integer()) {
            if (!detail::IntegerFits<U>(j)) f.Fail(n, "value " + j.dump() + " is out of range");
            const E read = static_cast<E>(j.get<U>());
            // A named enumeration takes only its own values: code may index tables by them.
            if constexpr (EnumNames<E>::defined) {
                bool known = false;
                for (auto& [value, name] : EnumNames<E>::table) known |= value == read;
                if (!known) f.Fail(n, "value " + j.dump() + " is out of range");
            }
            v = read;
            return;
        }
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                for (auto& [value, name] : EnumNames<E>::table)
                    if (j.get<std::string>() == name) {
                        v = value;
                        return;
                    }
                f.Fail(n, "unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        f.Fail(n, "expected an enumeration value");
    }
};

template <int N>
struct VecCodec {
    template <class V>
    static Json Write(const V& v, Fields&, const std::string&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    template <class V>
    static void Read(const Json& j, V& v, Fields& f, const std::string& n) {
        if (!j.is_array() || j.size() != N)
            f.Fail(n, "expected an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) f.Fail(n, "expected an array of numbers");
            if (!detail::NumberFits<float>(j[i]))
                f.Fail(n, "number " + j[i].dump() + " is out of range");
            v[i] = j[i].get<float>();
        }
    }
};
template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

// Rotations are written as Euler angles in degrees (as a designer types them).
template <>
struct FieldCodec<glm::quat> {
    static Json Write(const glm::quat& q, Fields& f, const std::string& n);
    static void Read(const Json& j, glm::quat& q, Fields& f, const std::string& n);
};

template <class T>
requires detail::IsVector<T>::value struct FieldCodec<T> {
    using E = typename T::value_type;
    static Json Write(const T& v, Fields& f, const std::string& n) {
        Json a = Json::array();
        for (size_t i = 0; i < v.size(); ++i) {
            E copy = v[i];
            a.push_back(FieldCodec<E>::Write(copy, f, detail::EntryName(n, i)));
        }
        return a;
    }
    static void Read(const Json& j, T& v, Fields& f, const std::string& n) {
        if (!j.is_array()) f.Fail(n, "expected an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<E>::Read(j[i], v[i], f, detail::EntryName(n, i));
    }
};

template <class T>
requires detail::IsArray<T>::value struct FieldCodec<T> {
    using E = typename T::value_type;
    static Json Write(const T& v, Fields& f, const std::string& n) {
        Json a = Json::array();
        for (size_t i = 0; i < v.size(); ++i) {
            E copy = v[i];
            a.push_back(FieldCodec<E>::Write(copy, f, detail::EntryName(n, i)));
        }
        return a;
    }
    static void Read(const Json& j, T& v, Fields& f, const std::string& n) {
        if (!j.is_array() || j.size() != v.size())
            f.Fail(n, "expected an array of " + std::to_string(v.size()) + " entries");
        for (size_t i = 0; i < v.size(); ++i)
            FieldCodec<E>::Read(j[i], v[i], f, detail::EntryName(n, i));
    }
};

// Nested records (anything with Describe that is not a node, component or asset).
template <class T>
requires(Describable<T> && !std::is_base_of_v<Object, T>) struct FieldCodec<T> {
    static Json Write(const T& v, Fields& f, const std::string& n) {
        Json j = Json::object();
        T copy = v;
        Fields inner(Fields::Mode::Write, j, f.Context(), f.File(), f.FieldPath(n));
        copy.Describe(inner);
        return j;
    }
    static void Read(const Json& j, T& v, Fields& f, const std::string& n) {
        if (!j.is_object()) f.Fail(n, "expected an object");
        Json copy = j;
        Fields inner(Fields::Mode::Read, copy, f.Context(), f.File(), f.FieldPath(n));
        v.Describe(inner);
    }
};

// References to nodes and components: written as the node's path in its file.
template <class T>
struct FieldCodec<Ref<T>> {
    static Json Write(const Ref<T>& r, Fields& f, const std::string&);
    static void Read(const Json& j, Ref<T>& r, Fields& f, const std::string& n);
};

}  // namespace Engine

// The reference codecs need the node and the asset whole.
#include "engine/Core/FieldsRef.inl"
