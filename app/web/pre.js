// The page's side of the game: saved progress kept in IndexedDB, sound started by the first
// touch, touches the browser cancels, and the downloads counted for the loading bar.
"use strict";

// Saved progress. The game keeps settings.json in SDL's preference folder, which on the web
// lies under /libsdl, in memory. Before the game starts its files are read from the page's
// IndexedDB; after each save (SavedFiles::Commit) and when the page is hidden they are
// written back, all in one transaction, so a reload finds the last save or the one before,
// never half of one. A browser that refuses (no IndexedDB, a full quota, an abort) is said
// on screen once; the game plays on from memory and the next save tries again.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountSavedProgress() {
  const root = "/libsdl";
  const storage = (Module.scrapdashStorage = {
    state: "loading", writes: 0, refusals: 0, notices: 0, writing: false, again: false,
  });
  let noticeUp = false;

  function say(text) {
    const notice = document.getElementById("notice");
    if (!notice) return;
    notice.textContent = text;
    notice.classList.add("shown");
    setTimeout(() => notice.classList.remove("shown"), 7000);
  }

  // Told once for each run of refusals: a save that lands afterwards ends the run.
  function refused(error) {
    storage.refusals++;
    console.warn("Saved progress: the browser refused storage (" + error + ")");
    if (storage.state !== "memory") storage.state = "refused";
    if (noticeUp) return;
    noticeUp = true;
    storage.notices++;
    say("This browser does not let the game store anything: progress will not be kept.");
  }

  // The store, opened once; null where the browser has none or refuses to open it.
  let opened = null;
  function database() {
    if (opened) return opened;
    opened = new Promise((resolve, reject) => {
      let request;
      try {
        if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB in this browser");
        request = indexedDB.open("scrapdash", 1);
      } catch (error) {
        reject(error);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore("files");
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error || new Error("IndexedDB did not open"));
      request.onblocked = () => reject(new Error("IndexedDB is blocked by another tab"));
    });
    opened.catch(() => (opened = null));  // tried again at the next save
    return opened;
  }

  // One transaction, settled by its own events; a browser that never answers is a refusal.
  function transact(mode, work) {
    return database().then((db) => new Promise((resolve, reject) => {
      const tx = db.transaction("files", mode);
      const timer = setTimeout(() => reject(new Error("IndexedDB did not answer")), 10000);
      const result = work(tx.objectStore("files"));
      tx.oncomplete = () => { clearTimeout(timer); resolve(result.value); };
      tx.onabort = () => { clearTimeout(timer); reject(tx.error || new Error("the write was aborted")); };
      tx.onerror = (e) => e.preventDefault();  // the abort that follows says why
    }));
  }

  function filesIn(folder, out) {
    for (const name of FS.readdir(folder)) {
      if (name === "." || name === "..") continue;
      const full = folder + "/" + name;
      const mode = FS.stat(full).mode;
      if (FS.isDir(mode)) filesIn(full, out);
      else if (FS.isFile(mode)) out.push([full, FS.readFile(full)]);
    }
    return out;
  }

  function write() {
    storage.writing = true;
    storage.again = false;
    const files = filesIn(root, []);
    transact("readwrite", (store) => {
      store.clear();
      for (const file of files) store.put(file[1], file[0]);
      return {};
    }).then(() => {
      storage.writes++;
      storage.state = "ready";
      noticeUp = false;
    }, refused).finally(() => {
      storage.writing = false;
      if (storage.again) write();
    });
  }

  // True while a save is on its way to IndexedDB (SavedFiles::Settled asks this).
  Module.scrapdashSaving = () => storage.writing || storage.again;
  Module.scrapdashPersist = function () {
    if (storage.state === "loading" || storage.state === "memory") return;
    if (storage.writing) storage.again = true;  // once more when this one is done: the last save lands
    else write();
  };

  FS.mkdir(root);
  addRunDependency("saved-progress");
  function restore(store) {
    const found = { value: [] };
    const cursor = store.openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) return;
      found.value.push([String(at.key), at.value]);
      at.continue();
    };
    return found;
  }
  // The saves of the build before this one, which kept them in emscripten's IDBFS (a database
  // named after the folder, its files under FILE_DATA): read once when this store is empty,
  // and written into this one by the next save. Nothing is made where there is none.
  function earlierSaves() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(root);
      } catch (error) {
        resolve([]);
        return;
      }
      request.onupgradeneeded = () => request.transaction.abort();  // none: leave it unmade
      request.onerror = (e) => {
        e.preventDefault();
        resolve([]);
      };
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) {
          db.close();
          resolve([]);
          return;
        }
        const files = [];
        const cursor = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) {
            db.close();
            resolve(files);
            return;
          }
          const entry = at.value;
          if (entry && entry.contents && FS.isFile(entry.mode)) files.push([String(at.key), entry.contents]);
          at.continue();
        };
        cursor.onerror = () => resolve(files);
      };
    });
  }
  transact("readonly", restore).then((files) => (files.length ? files : earlierSaves())).then((files) => {
    // (No destructuring in loops: emscripten 3.1.6's minifier drops it.)
    for (const file of files) {
      const name = file[0], bytes = file[1];
      if (!name.startsWith(root + "/")) continue;
      const parts = name.split("/");
      for (let i = 2; i < parts.length; i++) {
        const folder = parts.slice(0, i).join("/");
        if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
      }
      FS.writeFile(name, bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes));
    }
    storage.state = "ready";
  }, (error) => {
    storage.state = typeof indexedDB === "undefined" || !indexedDB ? "memory" : "refused";
    refused(error);
  }).finally(() => removeRunDependency("saved-progress"));

  const persistNow = () => Module.scrapdashPersist();
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") persistNow();
  });
  window.addEventListener("pagehide", persistNow);
});

// Sound. A browser lets an audio context run only from a gesture: touchend, pointerup, click
// or a key, not touchstart (whose default the page prevents, so no mouse event follows). The
// context SDL made at boot is resumed on each of them that finds it not running.
(function startSoundOnGesture() {
  const resume = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running" && context.state !== "closed") context.resume().catch(() => {});
  };
  for (const type of ["touchend", "pointerup", "click", "keydown"])
    window.addEventListener(type, resume, { capture: true, passive: true });
})();

// A touch the browser takes back (a system gesture, an incoming call) ends the drag as a
// release outside every target: the game hears it as such, and SDL, which would drop the part
// where the finger was, never sees it.
window.addEventListener("touchcancel", (e) => {
  e.stopImmediatePropagation();
  if (!Module.calledRun) return;
  for (const touch of e.changedTouches) Module.ccall("scrapdash_touch_cancel", null, ["number"], [touch.identifier]);
}, { capture: true });

// The downloads, counted for the loading bar: the data package as emscripten reports it, the
// wasm as its bytes arrive (the page's own fetch), weighed by their sizes.
(function countDownloads() {
  const files = window.scrapdashFiles || {};
  const sizeOf = (name, fallback) => (files[name] && files[name].size) || fallback;
  const got = { wasm: 0, data: 0 };
  const show = () => {
    const wasm = sizeOf("scrapdash.wasm", 1), data = sizeOf("scrapdash.data", 1);
    Module.scrapdashLoaded = Math.min(1, (got.wasm * wasm + got.data * data) / (wasm + data));
    if (window.showLoaded) window.showLoaded(Module.scrapdashLoaded);
  };
  Module.scrapdashDataShare = (share) => {
    got.data = share;
    show();
  };
  Module.instantiateWasm = function (imports, done) {
    const url = Module.locateFile("scrapdash.wasm", "");
    const total = sizeOf("scrapdash.wasm", 0);
    fetch(url, { credentials: "same-origin" }).then(async (response) => {
      if (!response.ok) throw new Error("scrapdash.wasm: HTTP " + response.status);
      const reader = response.body.getReader();
      const chunks = [];
      let length = 0;
      for (;;) {
        const step = await reader.read();
        if (step.done) break;
        chunks.push(step.value);
        length += step.value.length;
        if (total) got.wasm = Math.min(1, length / total);
        show();
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      got.wasm = 1;
      show();
      return WebAssembly.instantiate(bytes, imports);
    }).then((result) => done(result.instance, result.module), (error) => {
      if (Module.onAbort) Module.onAbort(String(error && error.message ? error.message : error));
    });
    return {};
  };
})();

// The test's and the benchmark's window into the game: see app/PageQueries.h.
Module.scrapdashQuery = function (question) {
  return Module.ccall("scrapdash_query", "string", ["string"], [String(question)]);
};

// The phone's safe insets, told to the game whenever they change (a rotation, a resize).
(function followSafeArea() {
  let told = "";
  const check = () => {
    if (!Module.calledRun || !Module.scrapdashSafeArea) return;
    const edges = Module.scrapdashSafeArea();
    if (edges.join(",") === told) return;
    told = edges.join(",");
    Module.ccall("scrapdash_safe_area", null, ["number", "number", "number", "number"], edges);
  };
  setInterval(check, 250);
  window.addEventListener("resize", check);
})();
