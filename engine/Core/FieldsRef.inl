#pragma once
// Reference codecs: nodes and components as paths in their file, assets as content paths.
#include "engine/Core/Asset.h"
#include "engine/Core/Node.h"

namespace Engine {

template <class T>
Json FieldCodec<Ref<T>>::Write(const Ref<T>& r, Fields& f, const std::string&) {
    T* target = r.Get();
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Asset, T>) {
        return f.Context() ? f.Context()->AssetToJson(target) : Json(target->Path());
    } else if constexpr (std::is_base_of_v<Node, T>) {
        return f.Context() ? f.Context()->NodeToJson(target) : Json(target->Path());
    } else {
        Node* n = target->NodePtr();
        return f.Context() ? f.Context()->NodeToJson(n) : Json(n ? n->Path() : std::string());
    }
}

template <class T>
void FieldCodec<Ref<T>>::Read(const Json& j, Ref<T>& r, Fields& f, const std::string& n) {
    if (j.is_null()) {
        r.Reset();
        return;
    }
    if (!f.Context()) return;  // records hold no references
    if constexpr (std::is_base_of_v<Asset, T>) {
        if (!j.is_string()) f.Fail(n, "expected an asset path");
        Asset* a = f.Context()->LoadAsset(j.get<std::string>(), f.FieldPath(n));
        T* typed = dynamic_cast<T*>(a);
        if (!typed) f.Fail(n, "asset \"" + j.get<std::string>() + "\" is of another type");
        r = Ref<T>(typed);
    } else {
        Ref<T>* slot = &r;
        std::string field = f.FieldPath(n);
        std::string file = f.File();
        f.Context()->ResolveNode(
            j.is_string() ? j.get<std::string>() : j.dump(), field,
            [slot, field, file](Node* node) {
                if constexpr (std::is_base_of_v<Node, T>) {
                    *slot = Ref<T>(node);
                } else {
                    T* c = node ? node->GetComponent<T>() : nullptr;
                    if (!c)
                        throw ContentError(file, field,
                                           "node \"" + node->Path() + "\" has no such component");
                    *slot = Ref<T>(c);
                }
            });
    }
}

}  // namespace Engine
