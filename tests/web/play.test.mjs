// The web game played as a phone player would, in headless Chromium with touch: it loads with
// no console error and draws its main screen; START is tapped, the starter part dragged onto
// the grid (a second finger on the Done button meanwhile changes nothing), level 1 is won by
// touch and saved, and a reload opens level 2. A browser that refuses storage still plays and
// says so once; one without WebGL 2 gets a message.
//   node --test play.test.mjs      (bash scripts/test-web builds the site and runs it)
// SCRAPDASH_WEB_SITE: the built site (default build-web/site); SCRAPDASH_WEB_SHOTS: a folder
// for the screenshots (docs/web-*.png are taken so).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import {
  ask, centre, component, distinctColours, drag, dump, Fingers, firstFrame, launch, look,
  openPhonePage, pause, readPng, serve, tap, until,
} from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.SCRAPDASH_WEB_SITE || path.join(here, "..", "..", "build-web", "site");
const shots = process.env.SCRAPDASH_WEB_SHOTS || "";
const P = "Player/Canvas/Construct";

let server, chromium, page, errors, fingers;

async function shot(name, of = page) {
  const png = await of.screenshot({ type: "png" });
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    fs.writeFileSync(path.join(shots, `web-${name}.png`), png);
  }
  return png;
}

const clicks = async (nodePath) => component(await dump(page, nodePath), "Button")?.clicks ?? -1;
const savedLevel = async () => (await ask(page, "settings")).ints.Level ?? 1;
const speed = async () => component(await dump(page, "Player/Car"), "CarMove")?._speed;
const trayText = async () => component(await dump(page, `${P}/Tray/Header`), "TextLabel")?.text;
const active = (nodePath) => async () => (await dump(page, nodePath))?.activeInHierarchy === true;

async function waitFor(check, what, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await check())) {
    if (Date.now() > end) throw new Error(`gave up waiting (${timeout / 1000} s) for ${what}`);
    await pause(150);
  }
}

before(async () => {
  server = await serve(site);
  chromium = await launch();
  ({ page, errors } = await openPhonePage(chromium.browser));
  fingers = await Fingers.of(page);
});

after(async () => {
  await chromium?.close();
  await server?.close();
});

test("the first download is under 1.6 MB gzip-compressed, each file precompressed beside it", () => {
  const names = fs.readdirSync(site).filter((n) => /^(index\.html|scrapdash\.[0-9a-f]{12}\.(js|wasm|data))$/.test(n));
  assert.equal(names.length, 4, names.join(", "));
  let total = 0;
  for (const name of names) {
    const raw = fs.readFileSync(path.join(site, name));
    const packed = fs.readFileSync(path.join(site, name + ".gz"));
    assert.deepEqual(zlib.gunzipSync(packed), raw, `${name}.gz is not ${name}`);
    total += packed.length;
  }
  assert.ok(total < 1.6e6, `${(total / 1e6).toFixed(2)} MB compressed`);
});

test("the page loads with no console error and draws the main screen", async () => {
  await page.goto(server.url, { waitUntil: "load" });
  await firstFrame(page);
  await waitFor(active("Canvas/Main/StartButton"), "the START button");
  await pause(1000);  // the main screen's animation settles
  const png = readPng(await shot("main"));
  assert.equal(png.width, 390);
  assert.ok(distinctColours(png) > 50, `the main screen has ${distinctColours(png)} colours`);
  const canvas = await look(page, () => {
    const c = document.getElementById("canvas").getBoundingClientRect();
    return { w: c.width, h: c.height, touch: getComputedStyle(document.body).touchAction };
  });
  assert.deepEqual(canvas, { w: 390, h: 844, touch: "none" }, "the canvas fills the phone's viewport");
  assert.deepEqual(errors, []);
});

test("a touch tap on START starts the level", async () => {
  assert.equal(await clicks("Canvas/Main/StartButton"), 0);
  await tap(page, fingers, await centre(page, "Canvas/Main/StartButton"));
  await waitFor(async () => (await clicks("Canvas/Main/StartButton")) === 1, "START's click");
  await waitFor(active(`${P}/Tray/Viewport/Content/#0`), "the starter part in the tray");
  assert.equal(await trayText(), "1/5");
});

test("a drag the browser cancels ends as a release outside every target", async () => {
  const from = await centre(page, `${P}/Tray/Viewport/Content/#0`);
  const to = await centre(page, `${P}/Grid/Cell_3_3`);
  await fingers.press(1, from);
  await pause(120);
  for (let i = 1; i <= 12; i++) {
    await fingers.move(1, { x: from.x + ((to.x - from.x) * i) / 12, y: from.y + ((to.y - from.y) * i) / 12 });
    await pause(50);
  }
  fingers.down.clear();
  await fingers.session.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
  await pause(500);
  // As any release outside every target: the part stays in the last cell it was over, its
  // icon seated on the cell, not left where the finger was taken back.
  assert.equal(await trayText(), "0/5", "the part went back to the tray");
  assert.equal(await speed(), 6, "the part is not on the cell it was last over");
  const icon = await centre(page, `${P}/Wheel`);
  assert.ok(Math.abs(icon.x - to.x) < 4 && Math.abs(icon.y - to.y) < 4, "the icon is off its cell");
  assert.deepEqual(errors, []);
  // Back into the tray for the next test.
  await drag(page, fingers, icon, await centre(page, `${P}/Tray/Viewport`));
  await waitFor(active(`${P}/Tray/Viewport/Content/#0`), "the starter part back in the tray");
  assert.equal(await trayText(), "1/5");
});

test("a touch drag puts the starter part under the body; a second finger is ignored", async () => {
  const from = await centre(page, `${P}/Tray/Viewport/Content/#0`);
  const to = await centre(page, `${P}/Grid/Cell_3_3`);
  const done = await centre(page, `${P}/DoneButton`);
  await fingers.press(1, from);
  await pause(120);
  for (let i = 1; i <= 6; i++) {
    await fingers.move(1, { x: from.x + ((to.x - from.x) * i) / 12, y: from.y + ((to.y - from.y) * i) / 12 });
    await pause(50);
  }
  // A second finger taps Done halfway through the drag.
  await fingers.press(2, done);
  await pause(120);
  await fingers.lift(2);
  for (let i = 7; i <= 12; i++) {
    await fingers.move(1, { x: from.x + ((to.x - from.x) * i) / 12, y: from.y + ((to.y - from.y) * i) / 12 });
    await pause(50);
  }
  await pause(120);
  await fingers.lift(1);
  await waitFor(async () => (await speed()) === 6, "the car's speed to be 6 (body and wheel)");
  assert.equal(await trayText(), "0/5");
  assert.equal(await clicks(`${P}/DoneButton`), 0, "the second finger pressed Done");
  await shot("building");
});

test("level 1 is won with touch and saved", async () => {
  const storage = () => look(page, () => Module.scrapdashStorage);
  assert.equal((await storage()).state, "ready");
  await tap(page, fingers, await centre(page, `${P}/DoneButton`));
  await waitFor(async () => (await clicks(`${P}/DoneButton`)) === 1, "Done's click");
  // The ramp is picked up on the way; it goes on the roof before the gap.
  const ramp = `${P}/Tray/Viewport/Content/Ramp`;
  await waitFor(active(ramp), "the ramp pickup in the tray", 120000);
  await drag(page, fingers, await centre(page, ramp), await centre(page, `${P}/Grid/Cell_0_3`));
  await waitFor(async () => !(await dump(page, ramp)), "the ramp out of the tray, on the grid");
  await waitFor(active("Canvas/Win/SkinPopup/Panel/OkButton"), "the win screen", 180000);
  await pause(800);
  await shot("win");
  await tap(page, fingers, await centre(page, "Canvas/Win/SkinPopup/Panel/OkButton"));
  await waitFor(active("Canvas/Win/ScorePopup/Panel/NextButton"), "the score popup's NEXT");
  await pause(1500);  // the rows pop in
  await shot("score");
  const writes = (await storage()).writes;
  // IndexedDB made slow to confirm: NEXT waits for it, so a reload meanwhile finds level 1
  // won and saved, or not yet, never the next level open and its save lost.
  await look(page, () => {
    const real = (window.realTransaction = IDBDatabase.prototype.transaction);
    IDBDatabase.prototype.transaction = function (...args) {
      const tx = real.apply(this, args);
      let handler = null;
      Object.defineProperty(tx, "oncomplete", { get: () => handler, set: (f) => (handler = f) });
      tx.addEventListener("complete", (e) => setTimeout(() => handler && handler.call(tx, e), 2500));
      return tx;
    };
  });
  await tap(page, fingers, await centre(page, "Canvas/Win/ScorePopup/Panel/NextButton"));
  await waitFor(async () => (await savedLevel()) === 2, "level 2 saved");
  await pause(1000);
  assert.equal((await ask(page, "scene")).buildIndex, 1, "the next level opened before its save landed");
  await waitFor(async () => (await storage()).writes > writes, "the save written to IndexedDB");
  await waitFor(async () => (await ask(page, "scene")).buildIndex === 2, "level 2 opened once saved");
  await look(page, () => (IDBDatabase.prototype.transaction = window.realTransaction));
  assert.deepEqual(errors, []);
});

test("a reload continues at the saved level", async () => {
  await page.reload({ waitUntil: "load" });
  await firstFrame(page);
  await waitFor(active("Canvas/Main/StartButton"), "the START button");
  assert.equal(await savedLevel(), 2);
  assert.equal((await ask(page, "scene")).buildIndex, 2, "the scene opened is not level 2's");
  await tap(page, fingers, await centre(page, "Canvas/Main/StartButton"));
  await waitFor(async () => component(await dump(page, "Canvas/Progress/Level/Value"), "TextLabel")?.text === "2",
    "the HUD to say level 2");
  await pause(1200);  // the saved car fills in half a second after START
  await shot("level2");
  assert.deepEqual(errors, []);
});

// The rects of what a finger can touch on the pause popup, in drawable pixels.
const pauseControls = ["Canvas/Pause/Panel/ResumeButton", "Canvas/Pause/Panel/RestartButton",
  "Canvas/Pause/Panel/QuitButton", "Canvas/Pause/SoundToggle", "Canvas/Pause/MusicToggle"];
const overlaps = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

test("the pause popup's buttons and switches never overlap on a phone; QUIT goes back to START", async () => {
  await tap(page, fingers, await centre(page, "Canvas/Progress/PauseButton"));
  await waitFor(active("Canvas/Pause"), "the pause popup");
  for (const shape of [{ width: 390, height: 844 }, { width: 360, height: 800 }, { width: 360, height: 640 }]) {
    await page.setViewport({ ...shape, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await waitFor(async () => (await ask(page, "screen")).width === shape.width, `a ${shape.width}x${shape.height} screen`);
    await pause(300);
    const rects = [];
    for (const path of pauseControls) rects.push([path, (await dump(page, path)).screenRect]);
    for (let i = 0; i < rects.length; i++)
      for (let j = i + 1; j < rects.length; j++)
        assert.ok(!overlaps(rects[i][1], rects[j][1]), `${shape.width}x${shape.height}: ${rects[i][0]} ${rects[i][1]} overlaps ${rects[j][0]} ${rects[j][1]}`);
  }
  await shot("pause");
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await waitFor(async () => (await ask(page, "screen")).height === 844, "the phone's screen again");
  await pause(300);
  const frames = await look(page, () => Module.scrapdashFrames);
  await tap(page, fingers, await centre(page, "Canvas/Pause/Panel/QuitButton"));
  await waitFor(active("Canvas/Main/StartButton"), "the main screen after QUIT");
  await waitFor(async () => (await look(page, () => Module.scrapdashFrames)) > frames + 30, "frames after QUIT");
  const starts = await clicks("Canvas/Main/StartButton");
  await pause(500);
  await tap(page, fingers, await centre(page, "Canvas/Main/StartButton"));
  await waitFor(async () => (await clicks("Canvas/Main/StartButton")) === starts + 1, "START after QUIT");
  await waitFor(active("Canvas/Progress"), "the HUD after START");
  assert.deepEqual(errors, []);
});

test("the canvas and the game follow a rotation of the phone", async () => {
  const screen = () => ask(page, "screen");
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await waitFor(async () => (await screen()).width === 844 && (await screen()).height === 390, "a landscape screen");
  await pause(500);
  await shot("landscape");
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await waitFor(async () => (await screen()).width === 390 && (await screen()).height === 844, "the portrait screen again");
  const png = readPng(await page.screenshot({ type: "png" }));
  assert.ok(distinctColours(png) > 50);
  assert.deepEqual(errors, []);
});

// A tab of its own, phone-shaped, its errors kept: in a fresh context of the profile (which
// Chromium takes for a private window), or in the profile itself (`shared`).
async function freshTab({ width = 390, height = 844, before, shared = false } = {}) {
  const context = shared ? null : await chromium.browser.createBrowserContext();
  const tab = await (shared ? chromium.browser.newPage() : context.newPage());
  await tab.setViewport({ width, height, isMobile: true, hasTouch: true });
  const tabErrors = [];
  tab.on("console", (m) => m.type() === "error" && tabErrors.push(m.text()));
  tab.on("pageerror", (e) => tabErrors.push(e.message));
  if (before) await tab.evaluateOnNewDocument(before);
  return { context: context || tab, tab, tabErrors, touches: await Fingers.of(tab) };
}

const storageOf = (tab) => look(tab, () => ({
  ...Module.scrapdashStorage,
  notice: document.getElementById("notice").textContent,
  shown: document.getElementById("notice").classList.contains("shown"),
}));

for (const [what, refuse] of [
  ["IndexedDB refuses to open", () => {
    indexedDB.open = () => {
      throw new DOMException("storage is off in this window", "SecurityError");
    };
  }],
  ["there is no IndexedDB", () => Object.defineProperty(window, "indexedDB", { value: undefined })],
]) {
  test(`where ${what} the game plays on from memory and says so once`, async () => {
    const { context, tab, tabErrors, touches } = await freshTab({ before: refuse });
    await tab.goto(server.url, { waitUntil: "load" });
    await firstFrame(tab);
    const state = await storageOf(tab);
    assert.ok(["refused", "memory"].includes(state.storage ?? state.state), JSON.stringify(state));
    assert.match(state.notice, /progress will not be kept/);
    assert.ok(state.shown);
    await until(tab, () => Module.scrapdashQuery("dump Canvas/Main/StartButton") !== "", "START", 30000);
    await pause(500);
    await tap(tab, touches, await centre(tab, "Canvas/Main/SoundToggle"));  // a save
    await tap(tab, touches, await centre(tab, "Canvas/Main/StartButton"));
    await until(tab, () => JSON.parse(Module.scrapdashQuery("dump Canvas/Main/StartButton")).components
      .some((c) => c.type === "Button" && c.clicks === 1), "START's click without storage", 30000);
    assert.equal((await storageOf(tab)).notices, 1, "said more than once");
    assert.deepEqual(tabErrors, []);
    await context.close();
  });
}

test("the saves the build before kept in emscripten's IDBFS are found", async () => {
  const { context, tab, tabErrors } = await freshTab();
  await tab.goto(server.url, { waitUntil: "load" });
  await firstFrame(tab);
  // Level 3 saved as IDBFS kept files, and this build's own store gone.
  await look(tab, () => new Promise((resolve, reject) => {
    const saved = JSON.parse(Module.scrapdashQuery("settings"));
    saved.ints.Level = 3;
    const open = indexedDB.open("/libsdl", 21);
    open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA");
    open.onsuccess = () => {
      const tx = open.result.transaction("FILE_DATA", "readwrite");
      tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(JSON.stringify(saved)) },
        "/libsdl/ScrapDash/ScrapDash/settings.json");
      tx.oncomplete = () => {
        open.result.close();
        indexedDB.deleteDatabase("scrapdash");  // done once this page lets go of it
        resolve(true);
      };
      tx.onabort = () => reject(tx.error);
    };
  }));
  await tab.reload({ waitUntil: "load" });
  await firstFrame(tab);
  assert.equal((await ask(tab, "settings")).ints.Level, 3);
  assert.equal((await ask(tab, "scene")).buildIndex, 3);
  assert.deepEqual(tabErrors, []);
  await context.close();
});

test("a full quota is said once, play goes on from memory, and a later save with room lands", async () => {
  const { context, tab, tabErrors, touches } = await freshTab();
  const cdp = await tab.createCDPSession();
  const origin = new URL(server.url).origin;
  await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
  await tab.goto(server.url, { waitUntil: "load" });
  await firstFrame(tab);
  await until(tab, () => Module.scrapdashQuery("dump Canvas/Main/SoundToggle") !== "", "the sound switch", 30000);
  await pause(500);
  await tap(tab, touches, await centre(tab, "Canvas/Main/SoundToggle"));
  await until(tab, () => Module.scrapdashStorage.refusals > 0 && !Module.scrapdashSaving(), "the refused write", 15000);
  const full = await storageOf(tab);
  assert.equal(full.notices, 1);
  assert.match(full.notice, /progress will not be kept/);
  await tap(tab, touches, await centre(tab, "Canvas/Main/StartButton"));
  await until(tab, () => JSON.parse(Module.scrapdashQuery("dump Canvas/Progress")).activeInHierarchy, "the HUD", 30000);
  // Room again: the next save (the sound switch of the pause popup) lands, with the first one.
  await cdp.send("Storage.overrideQuotaForOrigin", { origin });
  const writes = full.writes;
  await tap(tab, touches, await centre(tab, "Canvas/Progress/PauseButton"));
  await until(tab, () => JSON.parse(Module.scrapdashQuery("dump Canvas/Pause")).activeInHierarchy, "the pause popup", 10000);
  await pause(300);
  await tap(tab, touches, await centre(tab, "Canvas/Pause/MusicToggle"));
  await until(tab, (n) => Module.scrapdashStorage.writes > n && !Module.scrapdashSaving(), "the write with room", 15000, writes);
  const kept = (await ask(tab, "settings")).ints;
  assert.equal((await storageOf(tab)).notices, 1, "said more than once");
  await tab.reload({ waitUntil: "load" });
  await firstFrame(tab);
  assert.deepEqual((await ask(tab, "settings")).ints, kept, "the reload did not find the last save");
  assert.deepEqual(tabErrors, []);
  await context.close();
});

test("sound starts on the first touch, with no gesture granted by the test", async () => {
  const { context, tab, tabErrors, touches } = await freshTab({
    before: () => {
      // A listener on what goes to the speakers.
      const connect = AudioNode.prototype.connect;
      AudioNode.prototype.connect = function (target, ...rest) {
        if (target instanceof AudioDestinationNode && !window.soundTap) {
          window.soundTap = this.context.createAnalyser();
          connect.call(this, window.soundTap);
        }
        return connect.call(this, target, ...rest);
      };
    },
  });
  await tab.goto(server.url, { waitUntil: "load" });
  await firstFrame(tab);
  await until(tab, () => !!(Module.SDL2 && Module.SDL2.audioContext && window.soundTap), "the game's audio");
  await pause(500);
  const before = await look(tab, () => ({ sound: Module.SDL2.audioContext.state, gesture: navigator.userActivation.hasBeenActive }));
  assert.deepEqual(before, { sound: "suspended", gesture: false });
  await tap(tab, touches, { x: 195, y: 120 });  // the main screen's sky: no control there
  await until(tab, () => Module.SDL2.audioContext.state === "running", "the audio context running", 10000);
  const peak = await until(tab, () => {
    const samples = new Float32Array(window.soundTap.fftSize);
    window.soundTap.getFloatTimeDomainData(samples);
    const loudest = samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
    return loudest > 0.005 ? loudest : 0;
  }, "the main screen's music in the mix", 10000);
  assert.ok(peak > 0.005);
  assert.deepEqual(tabErrors, []);
  await context.close();
});

test("installable, and after one visit it plays offline", async () => {
  const { context, tab, tabErrors, touches } = await freshTab({ shared: true });
  const cdp = await tab.createCDPSession();
  await tab.goto(server.url, { waitUntil: "load" });
  await firstFrame(tab);
  await until(tab, () => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller),
    "the service worker in control", 30000);
  const manifest = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.name, "Scrap Dash");
  assert.equal(parsed.display, "standalone");
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  await tab.setOfflineMode(true);
  await tab.reload({ waitUntil: "load" });
  await firstFrame(tab);
  await until(tab, () => Module.scrapdashQuery("dump Canvas/Main/StartButton") !== "", "START offline", 30000);
  await pause(500);
  await tap(tab, touches, await centre(tab, "Canvas/Main/StartButton"));
  await until(tab, () => JSON.parse(Module.scrapdashQuery("dump Canvas/Progress")).activeInHierarchy, "the HUD offline", 30000);
  await tab.setOfflineMode(false);
  assert.deepEqual(tabErrors, []);
  await context.close();
});

test("with a phone's safe insets no control lies under the status bar, the notch or the home indicator", async () => {
  const portrait = { width: 390, height: 844, insets: { top: 47, right: 0, bottom: 34, left: 0 } };
  const landscape = { width: 844, height: 390, insets: { top: 0, right: 47, bottom: 21, left: 47 } };
  const { context, tab, tabErrors, touches } = await freshTab();
  const cdp = await tab.createCDPSession();
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: portrait.insets });
  await tab.goto(server.url, { waitUntil: "load" });
  await firstFrame(tab);
  await until(tab, () => Module.scrapdashQuery("dump Canvas/Main/StartButton") !== "", "START", 30000);
  await pause(800);
  // Every rect inside the screen less the insets (drawable pixels; the insets are CSS pixels).
  const inside = async (shape, paths) => {
    const screen = await ask(tab, "screen");
    const k = screen.width / shape.width, e = shape.insets;
    for (const path of paths) {
      const node = await dump(tab, path);
      assert.ok(node?.activeInHierarchy, `${path} is not shown`);
      const [l, t, r, b] = node.screenRect;
      assert.ok(t >= e.top * k - 0.5 && b <= screen.height - e.bottom * k + 0.5 &&
        l >= e.left * k - 0.5 && r <= screen.width - e.right * k + 0.5,
      `${shape.width}x${shape.height}: ${path} ${node.screenRect} reaches into the insets`);
    }
  };
  await inside(portrait, ["Canvas/Main/StartButton", "Canvas/Main/SoundToggle", "Canvas/Main/MusicToggle"]);
  await tap(tab, touches, await centre(tab, "Canvas/Main/StartButton"));
  await until(tab, (p) => JSON.parse(Module.scrapdashQuery(`dump ${p}/Tray/Viewport/Content/#0`) || "{}").activeInHierarchy,
    "the tray", 30000, P);
  await pause(800);
  const play = ["Canvas/Progress/PauseButton", "Canvas/Progress/RestartButton", "Canvas/Progress/Level/Value",
    "Canvas/Progress/Coins/Value", `${P}/DoneButton`, `${P}/Tray/Viewport/Content/#0`, `${P}/Grid/Cell_0_0`];
  await inside(portrait, play);
  await shot("safe-area", tab);
  await tab.setViewport({ width: landscape.width, height: landscape.height, isMobile: true, hasTouch: true });
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: landscape.insets });
  await until(tab, () => Module.scrapdashQuery("screen").includes('"width":844'), "a landscape screen", 10000);
  await pause(800);
  await inside(landscape, play);
  assert.deepEqual(tabErrors, []);
  await context.close();
});

test("a lost drawing surface pauses the game until the browser gives it back", async () => {
  const { context, tab, tabErrors } = await freshTab();
  await tab.goto(server.url, { waitUntil: "load" });
  await firstFrame(tab);
  await until(tab, () => Module.scrapdashFrames > 30, "frames");
  await look(tab, () => (window.loseContext = Module.ctx.getExtension("WEBGL_lose_context")).loseContext());
  await pause(300);
  const frames = await look(tab, () => Module.scrapdashFrames);
  await pause(1000);
  const paused = await look(tab, () => ({
    frames: Module.scrapdashFrames,
    message: document.getElementById("message").textContent,
  }));
  assert.equal(paused.frames, frames, "frames went on behind the message");
  assert.match(paused.message, /paused/);
  // Given back, the page starts again from the saved progress (the GL objects are gone).
  const started = tab.waitForNavigation({ waitUntil: "load", timeout: 60000 });
  await look(tab, () => setTimeout(() => window.loseContext.restoreContext(), 0));
  await started;
  await firstFrame(tab);
  assert.deepEqual(tabErrors, []);
  await context.close();
});

test("on a slow network a loading bar counts the whole download, the wasm too", async () => {
  const context = await chromium.browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await tab.emulateNetworkConditions({ download: 400 * 1024, upload: 100 * 1024, latency: 50 });
  tab.goto(server.url).catch(() => {});
  await until(tab, () => /Loading… [1-9]\d?%/.test(document.getElementById("status")?.textContent || ""),
    "a share of the download on the loading screen", 30000);
  const bar = await look(tab, () => parseFloat(document.getElementById("fill").style.width));
  assert.ok(bar > 0 && bar < 100, `the bar is at ${bar}%`);
  // Full only once every download has arrived.
  const full = await until(tab, () => {
    if (parseFloat(document.getElementById("fill").style.width) < 99.9) return false;
    return performance.getEntriesByType("resource").map((e) => e.name.replace(/.*\./, "")).filter((x) => ["wasm", "data"].includes(x)).sort().join(",") || "none";
  }, "a full bar", 60000);
  assert.equal(full, "data,wasm", "the bar was full before the downloads were done");
  await context.close();
});

test("a browser without WebGL 2 gets a message and downloads nothing more", async () => {
  const context = await chromium.browser.createBrowserContext();
  const tab = await context.newPage();
  const requested = [];
  tab.on("request", (r) => requested.push(new URL(r.url()).pathname));
  await tab.evaluateOnNewDocument(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : real.call(this, kind, ...rest);
    };
  });
  await tab.goto(server.url, { waitUntil: "load" });
  const message = await look(tab, () => {
    const box = document.getElementById("message");
    return getComputedStyle(box).display === "none" ? "" : box.textContent;
  });
  assert.match(message, /needs WebGL 2/);
  assert.deepEqual(requested.filter((p) => /\.(js|wasm|data)$/.test(p)), []);
  await context.close();
});
