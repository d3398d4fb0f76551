#pragma once
#include <string>

#include "engine/Animation/AnimationCurve.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Json.h"

namespace Engine {

// In content: {"keys":[[time, value, inTangent, outTangent], ...]}. A key of two numbers
// [time, value] gets flat tangents, or straight ones with "tangents":"linear".
template <>
struct FieldCodec<Animation::AnimationCurve> {
    static void Write(const Animation::AnimationCurve& curve, Json& out, Fields& f,
                      const std::string& n);
    static void Read(const Json& j, Animation::AnimationCurve& curve, Fields& f,
                     const std::string& n);
};

}  // namespace Engine
