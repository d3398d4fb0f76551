#include "app/Presentation.h"

namespace App {

// Filled in by the renderer; until then there is nothing to show.
std::unique_ptr<Presentation> CreateWindowPresentation(bool) { return nullptr; }

}  // namespace App
