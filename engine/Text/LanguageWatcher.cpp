/*
 * Passes each late update on to Language::Poll, which compares settings.
 */
#include "engine/Text/LanguageWatcher.h"

#include "engine/Text/Language.h"

namespace Engine::Text {

void LanguageWatcher::LateUpdate() {
    _language.Poll();
}

}  // namespace Engine::Text
