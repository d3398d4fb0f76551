// The web game's numbers (bench/web.sh runs it beside the desktop build), in headless Chromium
// (SwiftShader: the CPU fills the pixels) with the site served by scripts/web-server.py:
// the download (raw, gzip, Brotli), page load to the first frame of the main screen on a first
// and a repeat visit under Chrome's "Slow 3G" preset and unthrottled, and the frame time of
// level 1 while the car drives (no frame-rate cap) on a 390x844 phone at device scale 1 and
// 3, with the 3D view's automatic resolution and at full resolution (?view=1). Prints one
// "web: ..." line per number.
//   node bench.mjs [SECONDS of driving per run, default 10]
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { PredefinedNetworkConditions } from "puppeteer-core";
import {
  ask, centre, drag, dump, Fingers, firstFrame, launch, look, pause, serve, tap,
} from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.SCRAPDASH_WEB_SITE || path.join(here, "..", "..", "build-web", "site");
const seconds = Number(process.argv[2] || 10);
const P = "Player/Canvas/Construct";

const sorted = (v) => [...v].sort((a, b) => a - b);
const median = (v) => sorted(v)[Math.floor(v.length / 2)];
const p99 = (v) => sorted(v)[Math.min(v.length - 1, Math.floor(v.length * 0.99))];
const mb = (n) => (n / 1e6).toFixed(2);

const sizes = { raw: 0, gz: 0, br: 0 };
for (const name of fs.readdirSync(site)) {
  if (!/^(index\.html|scrapdash\.[0-9a-f]{12}\.(js|wasm|data))$/.test(name)) continue;
  const raw = fs.statSync(path.join(site, name)).size;
  const gz = fs.statSync(path.join(site, name + ".gz")).size;
  const br = fs.existsSync(path.join(site, name + ".br")) ? fs.statSync(path.join(site, name + ".br")).size : gz;
  sizes.raw += raw;
  sizes.gz += gz;
  sizes.br += br;
  console.log(`web: download ${name} ${mb(raw)} MB, gzip ${mb(gz)} MB, brotli ${mb(br)} MB`);
}
console.log(`web: download total ${mb(sizes.raw)} MB, gzip ${mb(sizes.gz)} MB, brotli ${mb(sizes.br)} MB`);

const server = await serve(site);
const chromium = await launch(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);

// From the start of navigation to the first frame, by the page's own clock.
async function visit(page) {
  await page.goto(server.url, { waitUntil: "load", timeout: 300000 });
  await firstFrame(page, 300000);
  return look(page, () => Module.firstFrameAt);
}

async function loads(network) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  if (network) await page.emulateNetworkConditions(network);
  const first = await visit(page);
  await look(page, () => navigator.serviceWorker.ready.then(() => true));
  const repeat = await visit(page);
  await context.close();
  return { first, repeat };
}

async function drive(scale, view) {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  // Each frame's work, from the main loop's call to the GL work done (a finish: SwiftShader
  // fills on the CPU, and without it the frames queue in bursts that hide their cost).
  await page.evaluateOnNewDocument(() => {
    window.benchFrames = { work: [], start: 0, on: false };
    document.addEventListener("DOMContentLoaded", () => {
      const shown = Module.postMainLoop;
      Module.preMainLoop = () => (window.benchFrames.start = performance.now());
      Module.postMainLoop = () => {
        shown();
        const b = window.benchFrames;
        if (!b.on) return;
        Module.ctx.finish();
        b.work.push(performance.now() - b.start);
      };
    });
  });
  await page.goto(server.url + (view ? `?view=${view}` : ""), { waitUntil: "load" });
  await firstFrame(page);
  const fingers = await Fingers.of(page);
  await pause(800);
  await tap(page, fingers, await centre(page, "Canvas/Main/StartButton"));
  for (let i = 0; i < 100 && !(await dump(page, `${P}/Tray/Viewport/Content/#0`))?.activeInHierarchy; i++) await pause(100);
  await drag(page, fingers, await centre(page, `${P}/Tray/Viewport/Content/#0`), await centre(page, `${P}/Grid/Cell_3_3`));
  await tap(page, fingers, await centre(page, `${P}/DoneButton`));
  await pause(1000);
  await look(page, () => (window.benchFrames.on = true));
  await pause(seconds * 1000);
  const frames = await look(page, () => window.benchFrames.work);
  const canvas = await look(page, () => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  await context.close();
  return { frames, canvas };
}

// The main screen left alone: the first press sends the tutorial's finger away (level 1 of a
// new game), then nothing moves, and an animation frame with nothing new draws nothing.
async function idleFrames() {
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await visit(page);
  const fingers = await Fingers.of(page);
  await tap(page, fingers, { x: 195, y: 84 });
  await pause(3000);
  const before = (await ask(page, "frames")).drawn;
  await pause(5000);
  const perSecond = ((await ask(page, "frames")).drawn - before) / 5;
  await context.close();
  return perSecond;
}

try {
  for (const [name, network] of process.env.SCRAPDASH_BENCH_NO_LOADS ? [] : [["Slow 3G", PredefinedNetworkConditions["Slow 3G"]], ["unthrottled", null]]) {
    const { first, repeat } = await loads(network);
    console.log(`web: first frame, ${name}: first visit ${(first / 1000).toFixed(1)} s, repeat visit ${(repeat / 1000).toFixed(1)} s`);
  }
  for (const [scale, view, what] of [[1, "", "automatic"], [3, "", "automatic"], [3, "1", "full resolution"]]) {
    const { frames, canvas } = await drive(scale, view);
    console.log(`web: level 1 driving at 390x844, device scale ${scale}, 3D view ${what} (canvas ${canvas.join("x")}), ${frames.length} frames: median ${median(frames).toFixed(1)} ms, p99 ${p99(frames).toFixed(1)} ms`);
  }
  console.log(`web: frames drawn a second on the settled main screen: ${(await idleFrames()).toFixed(1)}`);
} finally {
  await chromium.close();
  await server.close();
}
