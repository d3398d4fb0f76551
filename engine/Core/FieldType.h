/*
 * Builds one constant table per C++ type at compile time, so that untemplated code can read and
 * write a field through a void pointer. MakeFieldType sorts the type into a kind and fills in the
 * functions which that kind needs. Those functions cast the pointer back to the real type, so a
 * table must be used only with a value of the type it was made for. Lists point to the table of
 * their element type, which lets nested types be walked step by step.
 */
#pragma once
// How one field is read and written, made where its type is whole: a table of functions over
// a pointer to the value, so Fields.h needs neither JSON nor the types it refers to.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/EnumNames.h"

namespace Engine {

class Asset;
class Component;
class FieldContext;
class Fields;
class Node;
class Object;
template <class T>
class Ref;

// A codec for a type the built-in kinds do not cover; specialise with
//   static void Write(const T&, Json& out, Fields&, const std::string& name);
//   static void Read(const Json& in, T&, Fields&, const std::string& name);
template <class T>
struct FieldCodec;

// Which JSON type a Fields works on; Json.h names it.
template <class J>
struct FieldsDocument;

// Tested on a non-const value, so a Describe that changes its object also counts.
template <class T>
concept Describable = requires(T& t, Fields& f) {
    t.Describe(f);
};

namespace detail {

// The kind tells which members of FieldType are filled in; code must look at it before calling one
// of the function pointers.
enum class FieldKind : std::uint8_t {
    Bool,
    Integer,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    List,
    Array,
    Ref,
    Record,
    Custom
};
enum class RefKind : std::uint8_t { Asset, Node, Component };

// How to read and write one field's value through a pointer to it.
struct FieldType {
    // The one member without a default. A maker names just what its kind uses, and the other
    // pointers stay null.
    FieldKind kind;
    std::uint8_t size = 0;  // integers, floats and enumerations' underlying type, in bytes
    bool isSigned = false;
    // Enumerations: numbers carried as the underlying type's bits in 64.
    bool named = false;
    // Gives null when the value has no name, and the writer then falls back to the number.
    const char* (*enumName)(const void* value) = nullptr;
    // False means the text names no value, and the field is left as it was.
    bool (*enumFromName)(void* value, const std::string& name) = nullptr;
    bool (*enumFromNumber)(void* value, std::int64_t number) = nullptr;
    std::int64_t (*enumToNumber)(const void* value) = nullptr;
    // Lists and fixed-size arrays.
    const FieldType* element = nullptr;
    // Works for lists and fixed-size arrays alike.
    std::size_t (*count)(const void* value) = nullptr;
    void (*refill)(void* value, std::size_t count) = nullptr;  // lists: empty, then count new
    // The pointer goes straight into the container, so a later refill of a list makes it stale.
    void* (*entry)(void* value, std::size_t index) = nullptr;
    // References.
    RefKind ref = RefKind::Node;
    Asset* (*refAsset)(const void* ref) = nullptr;
    // False means there is no target to write, and `node` is then not set.
    bool (*refNode)(const void* ref, Node*& node) = nullptr;
    void (*refReset)(void* ref) = nullptr;
    // False when the asset is not of the type the reference holds; the reference then keeps its
    // old target.
    bool (*refTakeAsset)(void* ref, Asset* asset) = nullptr;
    void (*refTakeNode)(void* ref, Node* node) = nullptr;
    bool (*refTakeComponent)(void* ref, Component* component) = nullptr;
    // Nested records; writing describes a copy, as Describe may change what it visits.
    void (*describe)(void* value, Fields& f) = nullptr;
    void (*describeCopy)(const void* value, Fields& f) = nullptr;
    // Custom codecs; the JSON goes by address so this header need not know its type.
    void (*write)(const void* value, void* json, Fields& f, const std::string& name) = nullptr;
    void (*read)(const void* json, void* value, Fields& f, const std::string& name) = nullptr;
};

template <class T>
struct IsVector : std::false_type {};
// The elements must be addressable, as Entry hands out pointers to them; std::vector<bool> packs
// its bits and does not qualify.
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// Declared ahead because the tables and their maker need each other: a list's table takes the
// address of its element's table.
template <class T>
constexpr FieldType MakeFieldType();

// One object per type with static storage, so its address stays good for the whole run. Element
// pointers and delayed reference callbacks rely on that.
template <class T>
inline constexpr FieldType kFieldType = MakeFieldType<T>();

// Without a name table, the name lookups find nothing and FromNumber takes what it is given.
template <class E>
struct EnumThunks {
    using U = std::underlying_type_t<E>;
    // The first matching row wins, so if two rows share a value, the earlier name is the one
    // written.
    static const char* Name(const void* value) {
        if constexpr (EnumNames<E>::defined) {
            for (auto& [v, name] : EnumNames<E>::table)
                if (v == *static_cast<const E*>(value)) return name;
        }
        return nullptr;
    }
    // The text must match a name exactly, including case.
    static bool FromName(void* value, const std::string& text) {
        if constexpr (EnumNames<E>::defined) {
            for (auto& [v, name] : EnumNames<E>::table)
                if (text == name) {
                    *static_cast<E*>(value) = v;
                    return true;
                }
        }
        return false;
    }
    // A named enumeration takes only its own values: code may index tables by them.
    static bool FromNumber(void* value, std::int64_t number) {
        // The cast to the underlying type cuts off high bits: for a one-byte unsigned enumeration
        // 256 would become 0. Callers therefore check the range before they call.
        const E read = static_cast<E>(static_cast<U>(number));
        if constexpr (EnumNames<E>::defined) {
            bool known = false;
            for (auto& [v, name] : EnumNames<E>::table) known |= v == read;
            // Refused before the store, so the field keeps its old value.
            if (!known) return false;
        }
        *static_cast<E*>(value) = read;
        return true;
    }
    // Signed values keep their sign. An unsigned 64-bit value above the signed range comes out
    // negative with the same bits, and the writer casts it back.
    static std::int64_t ToNumber(const void* value) {
        return static_cast<std::int64_t>(static_cast<U>(*static_cast<const E*>(value)));
    }
};

template <class T>
struct ListThunks {
    static std::size_t Count(const void* value) { return static_cast<const T*>(value)->size(); }
    // Clearing before resizing makes each entry new. A list of three read from two JSON entries
    // gets two default ones, so keys missing from the JSON do not pick up values of old entries.
    // Fixed-size arrays have nothing to refill.
    static void Refill(void* value, std::size_t count) {
        if constexpr (IsVector<T>::value) {
            T& v = *static_cast<T*>(value);
            v.clear();
            v.resize(count);
        }
    }
    // The index is not checked here; callers stay below Count.
    static void* Entry(void* value, std::size_t index) { return &(*static_cast<T*>(value))[index]; }
};

// Each function exists for each kind of reference, so the table can be filled the same way for
// all; those that do not fit the kind do nothing or answer null or false.
template <class T>
struct RefThunks {
    // A node reference needs no whole Node: the same type is never an asset.
    static constexpr RefKind kind = std::is_same_v<T, Node>       ? RefKind::Node
                                    : std::is_base_of_v<Asset, T> ? RefKind::Asset
                                    : std::is_base_of_v<Node, T>  ? RefKind::Node
                                                                  : RefKind::Component;
    static T* Target(const void* ref) { return static_cast<const Ref<T>*>(ref)->Get(); }
    static Asset* AssetOf(const void* ref) {
        if constexpr (kind == RefKind::Asset)
            return Target(ref);
        else
            return nullptr;
    }
    // For a component the node is the one it sits on, as files name components by node path.
    static bool NodeOf(const void* ref, Node*& node) {
        if constexpr (kind == RefKind::Asset) {
            return false;
        } else {
            T* target = Target(ref);
            if (!target) return false;
            if constexpr (kind == RefKind::Node)
                node = target;
            else
                node = target->NodePtr();
            return true;
        }
    }
    static void Reset(void* ref) { static_cast<Ref<T>*>(ref)->Reset(); }
    // The cast also fails for a null asset, so that answers false as well.
    static bool TakeAsset(void* ref, Asset* asset) {
        if constexpr (kind == RefKind::Asset) {
            T* typed = dynamic_cast<T*>(asset);
            if (!typed) return false;
            *static_cast<Ref<T>*>(ref) = Ref<T>(typed);
            return true;
        } else {
            return false;
        }
    }
    static void TakeNode(void* ref, Node* node) {
        if constexpr (kind == RefKind::Node) *static_cast<Ref<T>*>(ref) = Ref<T>(node);
    }
    // Types derived from T are accepted too. The reader offers a node's components one at a time
    // until one is taken.
    static bool TakeComponent(void* ref, Component* component) {
        if constexpr (kind == RefKind::Component) {
            T* typed = dynamic_cast<T*>(component);
            if (!typed) return false;
            *static_cast<Ref<T>*>(ref) = Ref<T>(typed);
            return true;
        } else {
            return false;
        }
    }
};

template <class T>
struct RecordThunks {
    static void Describe(void* value, Fields& f) { static_cast<T*>(value)->Describe(f); }
    // T must be copyable. Whatever Describe changes is lost with the copy, and the const original
    // stays untouched.
    static void DescribeCopy(const void* value, Fields& f) {
        T copy = *static_cast<const T*>(value);
        copy.Describe(f);
    }
};

// The codec's own signature supplies the JSON type: passing its address to CallWrite or CallRead
// lets J be deduced, and the void pointer is cast to that. The caller must pass the address of
// exactly such a JSON value.
template <class T>
struct CustomThunks {
    template <class J>
    static void CallWrite(void (*write)(const T&, J&, Fields&, const std::string&),
                          const void* value, void* json, Fields& f, const std::string& name) {
        write(*static_cast<const T*>(value), *static_cast<J*>(json), f, name);
    }
    template <class J>
    static void CallRead(void (*read)(const J&, T&, Fields&, const std::string&), const void* json,
                         void* value, Fields& f, const std::string& name) {
        read(*static_cast<const J*>(json), *static_cast<T*>(value), f, name);
    }
    static void Write(const void* value, void* json, Fields& f, const std::string& name) {
        CallWrite(&FieldCodec<T>::Write, value, json, f, name);
    }
    static void Read(const void* json, void* value, Fields& f, const std::string& name) {
        CallRead(&FieldCodec<T>::Read, json, value, f, name);
    }
};

// The order of the tests matters, as the first match decides. What matches nothing needs a
// FieldCodec, and without one the build stops.
template <class T>
constexpr FieldType MakeFieldType() {
    // bool counts as integral in C++, so it must be caught before the integer test.
    if constexpr (std::is_same_v<T, bool>) {
        return {.kind = FieldKind::Bool};
    } else if constexpr (std::is_integral_v<T>) {
        // Only width and sign are kept, so int and a four-byte long share one description: size 4,
        // signed.
        return {.kind = FieldKind::Integer, .size = sizeof(T), .isSigned = std::is_signed_v<T>};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {.kind = FieldKind::Float, .size = sizeof(T)};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {.kind = FieldKind::String};
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        return {.kind = FieldKind::Enum,
                .size = sizeof(U),
                .isSigned = std::is_signed_v<U>,
                .named = EnumNames<T>::defined,
                .enumName = &EnumThunks<T>::Name,
                .enumFromName = &EnumThunks<T>::FromName,
                .enumFromNumber = &EnumThunks<T>::FromNumber,
                .enumToNumber = &EnumThunks<T>::ToNumber};
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return {.kind = FieldKind::Vec2};
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return {.kind = FieldKind::Vec3};
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return {.kind = FieldKind::Vec4};
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return {.kind = FieldKind::Quat};
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        // The element type gets its table the same way, so a vector of arrays of floats becomes
        // List, then Array, then Float.
        return {.kind = IsVector<T>::value ? FieldKind::List : FieldKind::Array,
                .element = &kFieldType<typename T::value_type>,
                .count = &ListThunks<T>::Count,
                .refill = &ListThunks<T>::Refill,
                .entry = &ListThunks<T>::Entry};
    } else if constexpr (IsRef<T>::value) {
        using R = RefThunks<typename IsRef<T>::Target>;
        return {.kind = FieldKind::Ref,
                .ref = R::kind,
                .refAsset = &R::AssetOf,
                .refNode = &R::NodeOf,
                .refReset = &R::Reset,
                .refTakeAsset = &R::TakeAsset,
                .refTakeNode = &R::TakeNode,
                .refTakeComponent = &R::TakeComponent};
    } else if constexpr (Describable<T> && !std::is_base_of_v<Object, T>) {
        // Engine objects have Describe as well but are kept out of this branch: a record is copied
        // when written and belongs to its owner.
        return {.kind = FieldKind::Record,
                .describe = &RecordThunks<T>::Describe,
                .describeCopy = &RecordThunks<T>::DescribeCopy};
    } else {
        return {.kind = FieldKind::Custom,
                .write = &CustomThunks<T>::Write,
                .read = &CustomThunks<T>::Read};
    }
}

}  // namespace detail

}  // namespace Engine
