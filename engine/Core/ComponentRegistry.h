#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/Core/Component.h"

namespace Engine {

// Component types by the names that scene files use.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register(const std::string& name) {
        _factories[name] = [] { return std::make_unique<T>(); };
        _names[typeid(T)] = name;
    }
    std::unique_ptr<Component> Create(const std::string& name) const {
        auto it = _factories.find(name);
        return it == _factories.end() ? nullptr : it->second();
    }
    bool Has(const std::string& name) const { return _factories.count(name) > 0; }
    std::string NameOf(const std::type_info& type) const {
        auto it = _names.find(type);
        return it == _names.end() ? std::string(type.name()) : it->second;
    }

private:
    std::map<std::string, Factory> _factories;
    std::unordered_map<std::type_index, std::string> _names;
};

}  // namespace Engine
