/*
 * Finds the name of a component type and, for an unregistered one, fails the runtime with a
 * readable C++ class name.
 */
#include "engine/Core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Core/Runtime.h"

namespace Engine {

namespace {
std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below; on failure the raw
    // name is used.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    std::free(text);
    return name;
}
}  // namespace

std::string ComponentRegistry::NameOf(const std::type_info& type, Runtime& runtime) const {
    if (const std::string* name = FindName(type)) return *name;
    const std::string cpp = Demangled(type);
    // insert succeeds once per type, so later calls return the same text without failing again.
    if (_reported.insert(type).second)
        runtime.Fail("Component type " + cpp +
                     " is not registered: give it SCRAPDASH_TYPE_NAME and register it in its "
                     "folder's RegisterTypes");
    return "unregistered " + cpp;
}

}  // namespace Engine
