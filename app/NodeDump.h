#pragma once
#include "engine/Core/FieldsJson.h"

namespace Engine {
class Node;
}

namespace App {

// A node's state as one JSON object: name, path, active flags, world position, the screen
// bounds of a UI node ([left, top, right, bottom]) and every component's described fields.
Engine::Json DumpNode(Engine::Node& node);

}  // namespace App
