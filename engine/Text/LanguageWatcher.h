#pragma once
#include "engine/Core/RuntimeSystem.h"

namespace Engine::Text {

class Language;

// Looks at the saved language once a frame, before drawing, so a choice made this frame is
// drawn this frame.
class LanguageWatcher : public RuntimeSystem {
public:
    explicit LanguageWatcher(Language& language) : _language(language) {}
    void LateUpdate() override;

private:
    Language& _language;
};

}  // namespace Engine::Text
