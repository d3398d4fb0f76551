// What the browser test and the benchmark share: the site served on 127.0.0.1 by the game's
// own server (scripts/web-server.py), headless Chromium (Debian's, found on PATH;
// puppeteer-core downloads nothing), the game's answers through Module.scrapdashQuery, touches,
// and a PNG reader. Nothing here grants the page a gesture it did not get: the page is read
// through `look` (puppeteer's evaluate counts as one) and touched through the DevTools
// protocol's touch events.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

export const phone = { width: 390, height: 844 };

const here = path.dirname(new URL(import.meta.url).pathname);

// Serves `site` with scripts/web-server.py on a free port of 127.0.0.1.
export async function serve(site) {
  if (!fs.existsSync(path.join(site, "index.html"))) throw new Error(`${site} holds no index.html (bash scripts/web --build-only)`);
  const child = spawn("python3", [path.join(here, "..", "..", "scripts", "web-server.py"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    let text = "";
    child.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) resolve(m[0]);
    });
    child.on("exit", (code) => reject(new Error(`scripts/web-server.py ended (${code})`)));
  });
  return { url, close: () => new Promise((r) => { child.once("exit", r); child.kill(); }) };
}

export function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (bash scripts/web installs Debian's)");
}

// Headless Chromium with WebGL 2 through SwiftShader, in a fresh profile of its own.
export async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "scrapdash-chromium-"));
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--disable-quic", "--autoplay-policy=document-user-activation-required",
    `--user-data-dir=${profile}`, ...extraArgs,
  ];
  // The sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    userDataDir: profile,
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A phone-shaped tab that records every console error and page error.
export async function openPhonePage(browser, { scale = 1 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ ...phone, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(`console: ${m.text()}`);
  });
  page.on("pageerror", (e) => errors.push(`page: ${e.message}`));
  return { page, errors };
}

// Runs `fn(...args)` in the page and returns its value, as a script of the page's own would:
// no user gesture (puppeteer's evaluate grants one, which would start sound by itself).
const sessions = new WeakMap();
export async function look(page, fn, ...args) {
  let session = sessions.get(page);
  if (!session) {
    session = await page.createCDPSession();
    sessions.set(page, session);
  }
  const expression = `(${fn.toString()})(...${JSON.stringify(args)})`;
  const reply = await session.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (reply.exceptionDetails) throw new Error(`in the page: ${reply.exceptionDetails.exception?.description || reply.exceptionDetails.text}`);
  return reply.result.value;
}

export async function until(page, fn, what, timeout = 60000, arg = undefined) {
  const end = Date.now() + timeout;
  for (;;) {
    let value = false, problem = "";
    try {
      value = await look(page, fn, arg);
    } catch (e) {
      problem = e.message;  // the page between two documents (a reload)
    }
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting (${timeout / 1000} s) for ${what}${problem ? ": " + problem : ""}`);
    await pause(100);
  }
}

export async function firstFrame(page, timeout = 90000) {
  await until(page, () => !!(window.Module && Module.firstFrameAt), "the first frame", timeout);
}

// The game's answer to a question (app/PageQueries.h); null for an empty answer.
export async function ask(page, question) {
  const text = await look(page, (q) => Module.scrapdashQuery(q), question);
  return text ? JSON.parse(text) : null;
}

export const dump = (page, nodePath) => ask(page, `dump ${nodePath}`);

export function component(node, type) {
  return node && node.components.find((c) => c.type === type);
}

// The centre of a UI node in page (CSS) pixels; the game's rects are in drawable pixels.
export async function centre(page, nodePath) {
  const node = await dump(page, nodePath);
  if (!node || !node.screenRect) throw new Error(`no node "${nodePath}" on a canvas`);
  if (!node.activeInHierarchy) throw new Error(`node "${nodePath}" is not active`);
  const screen = await ask(page, "screen");
  const view = await look(page, () => ({ w: window.innerWidth, h: window.innerHeight }));
  const [l, t, r, b] = node.screenRect;
  return { x: ((l + r) / 2) * (view.w / screen.width), y: ((t + b) / 2) * (view.h / screen.height) };
}

// Touches through the DevTools protocol, one finger or more (each point has its own id).
export class Fingers {
  constructor(session) {
    this.session = session;
    this.down = new Map();
  }
  static async of(page) {
    return new Fingers(await page.createCDPSession());
  }
  async send(type) {
    const touchPoints = [...this.down.entries()].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
    await this.session.send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  async press(id, p) {
    this.down.set(id, p);
    await this.send("touchStart");
  }
  async move(id, p) {
    this.down.set(id, p);
    await this.send("touchMove");
  }
  async lift(id) {
    const p = this.down.get(id);
    this.down.delete(id);
    // Chromium takes a touchEnd's points as the ones lifted (whatever its protocol's text says).
    await this.session.send("Input.dispatchTouchEvent", {
      type: "touchEnd",
      touchPoints: [{ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }],
    });
    return p;
  }
}

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// One finger: down on `from`, `steps` moves to `to` (a frame or so apart), up there.
export async function drag(page, fingers, from, to, { steps = 12, id = 1 } = {}) {
  await fingers.press(id, from);
  await pause(120);
  for (let i = 1; i <= steps; i++) {
    await fingers.move(id, { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await pause(50);
  }
  await pause(120);
  await fingers.lift(id);
  await pause(150);
}

export async function tap(page, fingers, at) {
  await fingers.press(1, at);
  await pause(120);
  await fingers.lift(1);
  await pause(150);
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium's screenshots are) to RGBA.
export function readPng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("ascii", at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || ![2, 6].includes(data[9]) || data[12] !== 0) throw new Error("unsupported PNG");
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") idat.push(data);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}

export function distinctColours(png) {
  const seen = new Set();
  for (let i = 0; i < png.rgba.length; i += 4) seen.add(png.rgba.readUInt32BE(i));
  return seen.size;
}
