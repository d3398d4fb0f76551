#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/TypeName.h"

namespace Engine {

class Runtime;

// Component types by the names that scene files use. Each folder registers its own types
// (a RegisterTypes function per module or game folder), by the name the class gives itself
// with SCRAPDASH_TYPE_NAME.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <NamesItself T>
    void Register() {
        Register<T>(T::kTypeName);
    }
    // Under a name given here: for types that live in one test only.
    template <class T>
    void Register(const std::string& name) {
        _factories[name] = [] {
            auto c = std::make_unique<T>();
            c->SetHooks(HooksOf<T>());
            return c;
        };
        _names[typeid(T)] = name;
        _hooks[typeid(T)] = HooksOf<T>();
    }
    std::unique_ptr<Component> Create(const std::string& name) const {
        auto it = _factories.find(name);
        return it == _factories.end() ? nullptr : it->second();
    }
    bool Has(const std::string& name) const { return _factories.count(name) > 0; }
    // Every registered name, in name order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, factory] : _factories) names.push_back(name);
        return names;
    }
    // The registered name of the type; null when it has none.
    const std::string* FindName(const std::type_info& type) const {
        auto it = _names.find(type);
        return it == _names.end() ? nullptr : &it->second;
    }
    // The hooks a registered type overrides; kUnknownHooks for any other type.
    uint8_t RegisteredHooks(const std::type_info& type) const {
        auto it = _hooks.find(type);
        return it == _hooks.end() ? static_cast<uint8_t>(kUnknownHooks) : it->second;
    }
    // The registered name of the type. A type that was never registered has no name a scene
    // file could use: that fails the runtime, with one line per type naming the C++ class,
    // and gives "unregistered <class>".
    std::string NameOf(const std::type_info& type, Runtime& runtime) const;

private:
    std::map<std::string, Factory> _factories;
    std::unordered_map<std::type_index, std::string> _names;
    std::unordered_map<std::type_index, uint8_t> _hooks;
    mutable std::set<std::type_index> _reported;
};

}  // namespace Engine
