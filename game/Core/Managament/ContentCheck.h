#pragma once

namespace Engine {
class Runtime;
}

namespace Core::Managament {

// Loads, once at boot, the content that is otherwise read only in play: the shared Data,
// every catalogue entry with its part template, the templates in "Templates", and the
// scenes of the build list (a trial build, no hooks run). A broken file fails the run at once with one line naming the
// file and the field, instead of when a part is first made or a level first loaded.
class ContentCheck {
public:
    // False (and the run failed, exit code 1) when something is broken or missing.
    static bool Run(Engine::Runtime& runtime);
};

}  // namespace Core::Managament
