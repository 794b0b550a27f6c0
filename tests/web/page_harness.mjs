// What the browser tests share: their options and skipping, Debian's
// chromium and the npm packages, the page's server, the script driver's
// moments and pictures, pictures compared, and the page held on its fixed
// clock (one 1/60 s step an animation frame, as the driver's virtual clock).

import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { delimiter, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const kSkip = 77;
const here = fileURLToPath(new URL(".", import.meta.url));

export function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

export function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(kSkip);
}

function onPath(program) {
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    const candidate = join(dir, program);
    if (dir && existsSync(candidate)) return candidate;
  }
  return null;
}

// --chromium, VELMORA_CHROMIUM or Debian's on PATH; skips when there is none.
export function chromiumPath() {
  const chromium = option("--chromium", process.env.VELMORA_CHROMIUM || onPath("chromium"));
  if (!chromium || !existsSync(chromium)) skip("no chromium on PATH (scripts/test installs Debian's chromium)");
  return chromium;
}

// playwright-core and pngjs from `modules`; skips when they are missing.
export function packages(modules) {
  try {
    const require = createRequire(join(modules, "noop.js"));
    return { playwright: require("playwright-core"), PNG: require("pngjs").PNG };
  } catch (e) {
    skip(`no playwright-core and pngjs in ${modules} (scripts/test installs them): ${e.message}`);
  }
}

// What a browser test `name` starts from: its options (--site, --driver,
// --modules and --out, each needed: the usage and status 2 without one),
// the build's list of what each level fetches (--level-files, beside the
// site by default: "n name", or "n name<TAB>source" for a file fetched from
// another with the same bytes), the browser and the npm packages; a skip
// when the page (`pageFiles` in the site) is not built; --out emptied.
export function pageTest(name, pageFiles) {
  const [site, driver, modules, out] = ["--site", "--driver", "--modules", "--out"].map((o) => option(o) && resolve(option(o)));
  if (!site || !driver || !modules || !out) {
    console.error(`usage: node ${name} --site DIR --driver VELMORA --modules NODE_MODULES --out DIR`);
    process.exit(2);
  }
  const levelFileList = resolve(option("--level-files", join(site, "..", "..", "staged-assets", "level_files.txt")));
  for (const file of pageFiles)
    if (!existsSync(join(site, file))) skip(`no ${file} in ${site}: build the page with scripts/web --build-only`);
  if (!existsSync(levelFileList)) skip(`no ${levelFileList}: build the page with scripts/web --build-only`);
  const levelFiles = readFileSync(levelFileList, "utf8").split("\n").filter(Boolean);
  const named = (line) => line.slice(2).split("\t").pop();
  const filesOfLevel = (n) => [...new Set(levelFiles.filter((line) => line.startsWith(`${n} `)).map(named))];
  const chromium = chromiumPath();
  const { playwright, PNG } = packages(modules);
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const servedFiles = new Set(levelFiles.map(named));
  return { site, driver, modules, out, levelFileList, servedFiles, filesOfLevel, chromium, playwright, PNG };
}

export const kChromiumArgs = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"];
// Chromium's sandbox stays on, but for root, whom it refuses to run as.
export const kSandbox = process.getuid?.() !== 0;

// serve.mjs on `site` (port 0: any free one); resolves to its address and a stop.
export function serve(site, port = 0) {
  const server = spawn(process.execPath, [join(here, "..", "..", "host", "web", "serve.mjs"), "--root", site, "--port", String(port)], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({ base: m[0], port: Number(m[1]), stop: () => new Promise((done) => (server.kill(), server.once("exit", done))) });
    });
    server.on("exit", (code) => reject(new Error(`the page's server stopped (status ${code})`)));
  });
}

// ---- the driver ---------------------------------------------------------------------

// Plays `script` (lines) on the driver with --render at `seed` and `args`;
// the script and the trace go to `out` (moments.txt and driver.jsonl, or
// NAME.txt and NAME.jsonl). Exits the test when it fails.
export function runDriver(driver, out, script, seed, { args = [], name = null } = {}) {
  const scriptFile = join(out, `${name || "moments"}.txt`);
  writeFileSync(scriptFile, script.join("\n") + "\n");
  const ran = spawnSync(
    driver,
    ["--headless", "--render", "--seed", String(seed), ...args, "--script", scriptFile, "--trace", join(out, `${name || "driver"}.jsonl`)],
    { encoding: "utf8", env: { ...process.env, SDL_AUDIODRIVER: "dummy", SDL_VIDEODRIVER: "dummy" } },
  );
  if (ran.status !== 0) {
    console.error(`the driver failed${args.length ? ` with ${args.join(" ")}` : ""} (status ${ran.status}):\n${ran.stderr}`);
    process.exit(1);
  }
}

// The centre of the node of that name drawn last, in design points.
export function centreOf(dumpFile, name) {
  let found = null;
  const walk = (node) => {
    if (node.name === name) found = node;
    for (const child of node.children || []) walk(child);
  };
  walk(JSON.parse(readFileSync(dumpFile, "utf8")));
  if (!found) throw new Error(`no node named ${name} in ${dumpFile}`);
  const [x, y, w, h] = found.box;
  return { x: x + w / 2, y: y + h / 2 };
}

// The steps a driver's "wait SECONDS" takes (the harness's framesIn).
export const framesIn = (seconds) => (seconds > 0 ? Math.ceil((seconds - 1e-6) * 60) : 0);

// ---- pictures ---------------------------------------------------------------------

// The largest channel difference between pixel i of `a` and pixel j of `b`.
function channelGap(a, i, b, j) {
  return Math.max(Math.abs(a.data[i] - b.data[j]), Math.abs(a.data[i + 1] - b.data[j + 1]), Math.abs(a.data[i + 2] - b.data[j + 2]));
}

// Whether each channel of pixel i of `a` lies within the range of pixel j
// of `b` and its eight neighbours (within kChannelTolerance): a blend of
// them, as an edge drawn at twice the pixels and scaled down is.
function blendOf(a, i, b, j, width, height) {
  const x = (j / 4) % width;
  const y = Math.floor(j / 4 / width);
  for (let c = 0; c < 3; ++c) {
    let low = 255;
    let high = 0;
    for (let ny = Math.max(0, y - 1); ny <= Math.min(height - 1, y + 1); ++ny)
      for (let nx = Math.max(0, x - 1); nx <= Math.min(width - 1, x + 1); ++nx) {
        const v = b.data[(ny * width + nx) * 4 + c];
        low = Math.min(low, v);
        high = Math.max(high, v);
      }
    if (a.data[i + c] < low - kChannelTolerance || a.data[i + c] > high + kChannelTolerance) return false;
  }
  return true;
}

// Pixels of `a` that no pixel of `b` at the same place or next to it matches
// within kChannelTolerance, counted in rows [top, bottom): scaled pictures'
// edges fall a pixel apart between the two renderers' filters, anything
// really different does not. With `blends`, a pixel of `a` that is a blend
// of `b`'s there also matches (`a` drawn at more device pixels than `b`).
// A picture of them is written to `diffFile`.
const kChannelTolerance = 40;
export function differing(PNG, a, b, top, bottom, diffFile, blends = false) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  const diff = new PNG({ width: a.width, height: a.height });
  let count = 0;
  let sum = 0;
  for (let y = top; y < bottom; ++y)
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      for (let c = 0; c < 3; ++c) sum += Math.abs(a.data[i + c] - b.data[i + c]);
      let off = channelGap(a, i, b, i) > kChannelTolerance;
      for (let dy = -1; off && dy <= 1; ++dy)
        for (let dx = -1; off && dx <= 1; ++dx) {
          const nx = x + dx;
          const ny = y + dy;
          if (nx < 0 || ny < top || nx >= a.width || ny >= bottom) continue;
          if (channelGap(a, i, b, (ny * a.width + nx) * 4) <= kChannelTolerance) off = false;
        }
      if (off && blends && blendOf(a, i, b, i, a.width, a.height)) off = false;
      if (off) ++count;
      diff.data[i] = off ? 255 : a.data[i] >> 2;
      diff.data[i + 1] = off ? 0 : a.data[i + 1] >> 2;
      diff.data[i + 2] = off ? 0 : a.data[i + 2] >> 2;
      diff.data[i + 3] = 255;
    }
  writeFileSync(diffFile, PNG.sync.write(diff));
  const pixels = a.width * (bottom - top);
  return { fraction: count / pixels, meanLevels: sum / (pixels * 3) };
}

// ---- checks -----------------------------------------------------------------------

export function checks() {
  const failures = [];
  const check = (ok, text) => {
    console.log(`${ok ? "ok  " : "FAIL"} ${text}`);
    if (!ok) failures.push(text);
  };
  return { failures, check };
}

// The problems a test saw (console errors, page errors, failed requests)
// as failed checks, its verdict on the last line, and its exit status.
export function finish(name, { failures, check }, problems, out) {
  for (const p of problems) check(false, p);
  check(problems.length === 0, "no console errors, page errors or failed requests");
  console.log(failures.length === 0 ? `${name} passed` : `${name} failed: ${failures.length} check(s); pictures in ${out}`);
  process.exit(failures.length === 0 ? 0 : 1);
}

// ---- the page on its fixed clock --------------------------------------------------

export const kStepTimeout = 120000;

// Moves the page's hold on to `step` and waits until it is there.
export async function holdAt(page, step) {
  await page.evaluate((s) => window.velmora.stopAt(s), step);
  await page.waitForFunction((s) => window.velmora.steps() >= s, step, { timeout: kStepTimeout, polling: 20 });
  const at = await page.evaluate(() => window.velmora.steps());
  if (at !== step) throw new Error(`the page went on to step ${at}, past ${step}`);
}

// Waits for the page's first frame.
export const firstFrame = (page) =>
  page.waitForFunction(() => window.velmora && window.velmora.firstFrameAt !== null, null, { timeout: kStepTimeout });

export const canvasBox = (page) => page.locator("#canvas").boundingBox();

// A point of the 768 x 1024 design space (y up) on the page (CSS pixels).
export async function toPage(page, design) {
  const box = await canvasBox(page);
  return { x: box.x + (design.x * box.width) / 768, y: box.y + ((1024 - design.y) * box.height) / 1024 };
}
