// The web game's numbers (bench/web.sh runs it beside the desktop build): the download, the
// time from page load to the first frame of the main screen, and the frame time of level 1
// while the car drives, in headless Chromium (SwiftShader, no frame-rate cap) on a 540x960
// viewport, the desktop's offscreen window size. Prints one "web: ..." line per number.
//   node bench.mjs [RUNS]
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import {
  ask, centre, drag, Fingers, firstFrame, launch, pause, serve, tap, dump,
} from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.SCRAPDASH_WEB_SITE || path.join(here, "..", "..", "build-web", "site");
const runs = Number(process.argv[2] || 3);
const P = "Player/Canvas/Construct";

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mean = (v) => v.reduce((a, b) => a + b, 0) / Math.max(1, v.length);
const p99 = (v) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * 0.99))];

let total = 0;
for (const name of ["index.html", "scrapdash.js", "scrapdash.wasm", "scrapdash.data"]) {
  const raw = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(raw, { level: 9 }).length;
  total += packed;
  console.log(`web: download ${name} ${(raw.length / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB compressed`);
}
console.log(`web: download total ${(total / 1e6).toFixed(2)} MB compressed (gzip -9)`);

const server = await serve(site);
const chromium = await launch(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
const loads = [];
const frames = [];
const steps = [];
let idle = null;
let idleBefore = 0;
try {
  for (let run = 0; run < runs; run++) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    // Frame times from inside the page: the interval between main-loop calls (the whole
    // frame) and the time of our own call (the step and its GL calls).
    await page.evaluateOnNewDocument(() => {
      window.benchFrames = { intervals: [], steps: [], last: 0, start: 0, on: false };
      const b = window.benchFrames;
      const hook = () => {
        Module.preMainLoop = () => {
          b.start = performance.now();
        };
        const shown = Module.postMainLoop;
        Module.postMainLoop = () => {
          shown();
          const now = performance.now();
          if (b.on) {
            b.steps.push(now - b.start);
            if (b.last) b.intervals.push(b.start - b.last);
          }
          b.last = b.start;
        };
      };
      document.addEventListener("DOMContentLoaded", hook);
    });
    const t0 = Date.now();
    await page.goto(server.url, { waitUntil: "load" });
    await firstFrame(page);
    // From the start of navigation to the first frame, by the page's own clock.
    loads.push(await page.evaluate(() => Module.firstFrameAt));
    if (run === 0) {
      const fingers = await Fingers.of(page);
      // The main screen left alone: the first press sends the tutorial's finger away (level 1
      // of a new game), then nothing moves, and an animation frame with nothing new draws
      // nothing.
      const view = await page.evaluate(() => ({ w: window.innerWidth, h: window.innerHeight }));
      await tap(page, fingers, { x: view.w / 2, y: view.h * 0.1 });
      await pause(3000);
      const before = (await ask(page, "frames")).drawn;
      await pause(5000);
      idleBefore = before;
      idle = ((await ask(page, "frames")).drawn - before) / 5;
      await pause(800);
      await tap(page, fingers, await centre(page, "Canvas/Main/StartButton"));
      for (let i = 0; i < 100 && !(await dump(page, `${P}/Tray/Viewport/Content/#0`))?.activeInHierarchy; i++) await pause(100);
      await drag(page, fingers, await centre(page, `${P}/Tray/Viewport/Content/#0`), await centre(page, `${P}/Grid/Cell_3_3`));
      await tap(page, fingers, await centre(page, `${P}/DoneButton`));
      await pause(1000);
      await page.evaluate(() => (window.benchFrames.on = true));
      await pause(10000);
      const b = await page.evaluate(() => window.benchFrames);
      frames.push(...b.intervals);
      steps.push(...b.steps);
    }
    await context.close();
    if (Date.now() - t0 > 120000) break;
  }
} finally {
  await chromium.close();
  await server.close();
}
if (idle !== null) console.log(`web: main screen idle once settled: ${idle.toFixed(1)} frames drawn a second (${idleBefore} drawn before it settled)`);
console.log(`web: load to first frame, median of ${loads.length}: ${median(loads).toFixed(0)} ms (${loads.map((v) => v.toFixed(0)).join(", ")})`);
console.log(`web: level 1 driving, ${frames.length} frames: frame median ${median(frames).toFixed(2)} ms, mean ${mean(frames).toFixed(2)} ms, p99 ${p99(frames).toFixed(2)} ms; our call median ${median(steps).toFixed(2)} ms`);
