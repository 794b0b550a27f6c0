// Measures the browser build in headless Chromium (Debian's chromium, with
// playwright-core): what the page downloads, the time from asking for the
// page to its first title frame, and the frame time of level 1 mid-play.
// Performance is measured here, never in the tests.
//
// Mid-play is as in velmora_bench_window (the desktop window's number): 2 s
// into level 1 the stethoscope is dragged round the room, a move every frame.
// "Frame work" is what the page's frame takes on the page's own thread (the
// engine's frame, the overlays and the present); WebGL draws it afterwards
// in the browser's GPU process, so "frame interval", the time from one
// animation frame to the next, says whether the page keeps 60 a second.
//
// Usage (after scripts/web --build-only and scripts/test, which installs the
// npm packages):
//   node bench/web/measure.mjs [--site build/web/host/web] [--modules build/web-test/node_modules]
//        [--chromium PATH] [--loads 5] [--shot FILE.png (the page at the end of the drag)]

import { spawn } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const root = resolve(fileURLToPath(new URL(".", import.meta.url)), "..", "..");
function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const site = resolve(option("--site", join(root, "build/web/host/web")));
const modules = resolve(option("--modules", join(root, "build/web-test/node_modules")));
const chromium = option("--chromium", process.env.VELMORA_CHROMIUM || "/usr/bin/chromium");
const loads = Number(option("--loads", "5"));
const { chromium: launcher } = createRequire(join(modules, "noop.js"))("playwright-core");

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const mib = (n) => `${(n / 1048576).toFixed(2)} MiB`;

// ---- download size -----------------------------------------------------------------

console.log("download (as served; gzip -9 of it in brackets):");
let total = 0;
let totalGzip = 0;
for (const file of ["velmora.html", "velmora.js", "velmora.wasm", "velmora.data"]) {
  const bytes = statSync(join(site, file)).size;
  const gz = gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
  total += bytes;
  totalGzip += gz;
  console.log(`  ${file.padEnd(13)} ${mib(bytes).padStart(10)}  (${mib(gz)})`);
}
console.log(`  ${"all".padEnd(13)} ${mib(total).padStart(10)}  (${mib(totalGzip)})`);

// ---- the page ------------------------------------------------------------------------

const server = spawn(process.execPath, [join(root, "host/web/serve.mjs"), "--root", site, "--port", "0"], {
  stdio: ["ignore", "pipe", "inherit"],
});
const base = await new Promise((done) => {
  let text = "";
  server.stdout.on("data", (chunk) => {
    text += chunk;
    const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
    if (m) done(m[0]);
  });
});
const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"];
// Chromium's sandbox stays on, but for root, whom it refuses to run as.
const sandbox = process.getuid?.() !== 0;
const browser = await launcher.launch({ executablePath: chromium, headless: true, args, chromiumSandbox: sandbox });

try {
  // Each load in a fresh profile: nothing cached, the first launch each time.
  const firstFrames = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
    const page = await context.newPage();
    await page.goto(base);
    await page.waitForFunction(() => window.velmora && window.velmora.firstFrameAt !== null, null, { timeout: 60000 });
    firstFrames.push(await page.evaluate(() => window.velmora.firstFrameAt));
    await context.close();
  }
  console.log(`page asked for to first title frame: median ${median(firstFrames).toFixed(0)} ms ` +
    `(${firstFrames.map((t) => t.toFixed(0)).join(", ")} ms; ${loads} loads, nothing cached, served from 127.0.0.1)`);

  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  const page = await context.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.velmora && window.velmora.firstFrameAt !== null, null, { timeout: 60000 });
  const at = (x, y) => ({ x, y: 1024 - y }); // the canvas fills the 768 x 1024 viewport
  const click = async (p) => {
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await page.waitForTimeout(40);
    await page.mouse.up();
  };
  await page.waitForTimeout(1000);
  await click(at(509, 232)); // play
  await page.waitForTimeout(1500);
  await click(at(130, 815)); // level 1
  await page.waitForTimeout(7500);
  const cell = at(669, 680.3); // the stethoscope's cell
  await page.mouse.move(cell.x, cell.y);
  await page.mouse.down();
  const before = await page.evaluate(() => window.velmora.steps());
  const t0 = await page.evaluate(() => performance.now());
  for (let frame = 1; frame <= 300; ++frame) {
    const a = 0.05 * frame;
    const p = at(200 + 120 * Math.cos(a), 300 + 80 * Math.sin(a));
    await page.mouse.move(p.x, p.y);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
  const t1 = await page.evaluate(() => performance.now());
  const frames = (await page.evaluate(() => window.velmora.steps())) - before;
  const work = await page.evaluate((n) => window.velmora.frameTimes(n), Math.min(frames, 600));
  if (option("--shot")) await page.screenshot({ path: option("--shot") });
  await page.mouse.up();
  console.log(`level 1 mid-play, ${frames} frames: frame work median ${median(work).toFixed(2)} ms, ` +
    `95th percentile ${percentile(work, 0.95).toFixed(2)} ms; frame interval ${((t1 - t0) / frames).toFixed(2)} ms`);
} finally {
  await browser.close();
  server.kill();
}
