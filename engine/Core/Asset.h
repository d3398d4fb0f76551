#pragma once
#include <string>

#include "engine/Core/Object.h"
#include "engine/Core/TypeName.h"

namespace Engine {

class Fields;
class Runtime;

// Base of every asset type the game registers with the AssetLoader.
class Asset : public Object {
public:
    ~Asset() override = default;
    // The asset's stored fields; called when it is read from its file.
    virtual void Describe(Fields&) {}
    // Called once after its fields were read.
    virtual void OnLoaded(Runtime&) {}

    const std::string& Path() const { return _path; }
    // The file name without folder and extension (what keys like "angle<name>" use).
    std::string Name() const {
        auto slash = _path.find_last_of('/');
        return slash == std::string::npos ? _path : _path.substr(slash + 1);
    }
    void SetPath(std::string p) { _path = std::move(p); }

private:
    std::string _path;
};

}  // namespace Engine
