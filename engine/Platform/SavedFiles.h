#pragma once

namespace Engine::Platform {

// Files written to the data folder are durable once written on the desktop (the store syncs
// them). In the browser the folder is a copy in memory of the page's IndexedDB: Commit asks
// the page to write it back (which it does in the background, and again when it is hidden).
class SavedFiles {
public:
    static void Commit();
    // True where a save lands after the frame that made it (the browser): what must not run
    // before it has landed waits for Settled.
    static bool WrittenBackLater();
    // False while a write back is on its way; true once it landed or the page said on screen
    // that it could not (and always on the desktop).
    static bool Settled();
};

}  // namespace Engine::Platform
