#pragma once
// The declaration alone: a header that only names Json in signatures or behind a pointer
// stays light; code that reads or builds JSON includes <nlohmann/json.hpp> (Fields.h does).
#include <nlohmann/json_fwd.hpp>

namespace Engine {

// Content and dumps keep their keys in file order.
using Json = nlohmann::ordered_json;

}  // namespace Engine
