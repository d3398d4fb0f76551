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

async function shot(name) {
  const png = await page.screenshot({ type: "png" });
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
  await tap(page, fingers, await centre(page, "Canvas/Win/ScorePopup/Panel/NextButton"));
  await waitFor(async () => (await savedLevel()) === 2, "level 2 saved");
  await waitFor(async () => (await storage()).writes > writes, "the save written to IndexedDB");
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

test("where storage is refused the game plays on and says so once", async () => {
  const context = await chromium.browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  const tabErrors = [];
  tab.on("console", (m) => m.type() === "error" && tabErrors.push(m.text()));
  tab.on("pageerror", (e) => tabErrors.push(e.message));
  await tab.evaluateOnNewDocument(() => {
    indexedDB.open = () => {
      throw new DOMException("storage is off in this window", "SecurityError");
    };
  });
  await tab.goto(server.url, { waitUntil: "load" });
  await firstFrame(tab);
  const state = await look(tab, () => ({
    storage: Module.scrapdashStorage.state,
    notice: document.getElementById("notice").textContent,
    shown: document.getElementById("notice").classList.contains("shown"),
  }));
  assert.equal(state.storage, "refused");
  assert.match(state.notice, /progress will not be kept/);
  assert.ok(state.shown);
  const touches = await Fingers.of(tab);
  await until(tab, () => Module.scrapdashQuery("dump Canvas/Main/StartButton") !== "", "START", 30000);
  await pause(500);
  await tap(tab, touches, await centre(tab, "Canvas/Main/StartButton"));
  await until(tab, () => JSON.parse(Module.scrapdashQuery("dump Canvas/Main/StartButton")).components
    .some((c) => c.type === "Button" && c.clicks === 1), "START's click without storage", 30000);
  assert.equal(await look(tab, () => Module.scrapdashStorage.refusals), 1, "said more than once");
  assert.deepEqual(tabErrors, []);
  await context.close();
});

test("on a slow network a loading bar counts the download", async () => {
  const context = await chromium.browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await tab.emulateNetworkConditions({ download: 400 * 1024, upload: 100 * 1024, latency: 50 });
  tab.goto(server.url).catch(() => {});
  await until(tab, () => /Loading… [1-9]\d?%/.test(document.getElementById("status")?.textContent || ""),
    "a share of the download on the loading screen", 30000);
  const bar = await look(tab, () => parseFloat(document.getElementById("fill").style.width));
  assert.ok(bar > 0 && bar < 100, `the bar is at ${bar}%`);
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
