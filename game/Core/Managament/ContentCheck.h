#pragma once

namespace Engine {
class Runtime;
}

namespace Core::Managament {

// Loads, once at boot, the content that is otherwise read only in play: the shared Data,
// every catalogue entry with its part template and the templates in "Templates"; and looks
// for every scene file of the build list. A broken file fails the run at once with one line
// naming the file and the field, instead of when a part is first made. A level's scene is
// built when it loads (LoadErrorScreen shows a broken one), so boot stays as cheap with
// thirty levels as with three.
class ContentCheck {
public:
    // False (and the run failed, exit code 1) when something is broken or missing.
    static bool Run(Engine::Runtime& runtime);
};

}  // namespace Core::Managament
