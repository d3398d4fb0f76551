/*
 * Installs the language service first, because the watcher system added after it is built on a
 * reference to it.
 */
#include "engine/Text/TextRegistration.h"

#include <memory>

#include "engine/Core/Runtime.h"
#include "engine/Text/Language.h"
#include "engine/Text/LanguageWatcher.h"

namespace Engine::Text {

void RegisterTypes(Runtime& runtime) {
    auto* language = runtime.Services().Install<Language>(runtime);
    runtime.AddSystem(std::make_unique<LanguageWatcher>(*language));
}

}  // namespace Engine::Text
