// The page's side of saved progress. The game keeps settings.json in SDL's preference folder,
// which on the web lies under /libsdl: that folder is an IDBFS mount, read from the page's
// IndexedDB before the game starts and written back after each save (SavedFiles::Commit)
// and when the page is hidden. Where the browser refuses storage (a private window, a full
// quota) the game plays on from memory and the player is told once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountSavedProgress() {
  const storage = (Module.scrapdashStorage = { state: "loading", writes: 0, refusals: 0 });
  let writing = false;
  let writeAgain = false;

  function refused(error) {
    storage.refusals++;
    if (storage.state === "refused") return;
    storage.state = "refused";
    console.warn("Saved progress: the browser refused storage (" + error + ")");
    const notice = document.getElementById("notice");
    if (!notice) return;
    notice.textContent = "This browser does not let the game store anything: progress will not be kept.";
    notice.classList.add("shown");
    setTimeout(() => notice.classList.remove("shown"), 7000);
  }

  Module.scrapdashPersist = function () {
    if (storage.state !== "ready") return;
    if (writing) {
      writeAgain = true;  // one more write once this one is done, so the last save lands
      return;
    }
    writing = true;
    FS.syncfs(false, (error) => {
      writing = false;
      if (error) return refused(error);
      storage.writes++;
      if (writeAgain) {
        writeAgain = false;
        Module.scrapdashPersist();
      }
    });
  };

  FS.mkdir("/libsdl");
  FS.mount(IDBFS, {}, "/libsdl");
  addRunDependency("saved-progress");
  try {
    FS.syncfs(true, (error) => {
      if (error) refused(error);
      else storage.state = "ready";
      removeRunDependency("saved-progress");
    });
  } catch (error) {
    refused(error);
    removeRunDependency("saved-progress");
  }

  const persistNow = () => Module.scrapdashPersist();
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") persistNow();
  });
  window.addEventListener("pagehide", persistNow);
});

// The test's and the benchmark's window into the game: see app/PageQueries.h.
Module.scrapdashQuery = function (question) {
  return Module.ccall("scrapdash_query", "string", ["string"], [String(question)]);
};
