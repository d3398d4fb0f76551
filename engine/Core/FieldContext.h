#pragma once
#include <functional>
#include <string>

#include "engine/Core/Json.h"

namespace Engine {

class Asset;
class Node;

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

}  // namespace Engine
