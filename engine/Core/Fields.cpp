#include "engine/Core/Fields.h"

#include "engine/Core/Asset.h"
#include "engine/Core/Node.h"

namespace Engine {

Json FieldContext::AssetToJson(Asset* asset) {
    return asset ? Json(asset->Path()) : Json(nullptr);
}

Json FieldCodec<glm::quat>::Write(const glm::quat& q, Fields& f, const std::string& n) {
    glm::vec3 e = Node::QuatToEuler(q);
    return VecCodec<3>::Write(e, f, n);
}

void FieldCodec<glm::quat>::Read(const Json& j, glm::quat& q, Fields& f, const std::string& n) {
    glm::vec3 e(0.0f);
    VecCodec<3>::Read(j, e, f, n);
    q = Node::EulerToQuat(e);
}

}  // namespace Engine
