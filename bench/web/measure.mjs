// Measures the browser build in headless Chromium (Debian's chromium, with
// playwright-core) against its anchor, the bare page (bench/web/bare_page.cpp:
// SDL2 alone, linked as the game's page is, drawing one frame), both
// measured in the same run: what each downloads, the time from asking for
// the page to its first frame (the game's: the title), and the frame time
// of level 1 mid-play. Each ratio printed is the game's over the bare
// page's from this run. Performance is measured here, never in the tests.
//
// Loads alternate between the two pages, each in a fresh browser profile
// (nothing cached), so both meet the machine in the same state. "Bytes
// before the first frame" are the files whose answers had come by then
// (the page and its script, program and data file); each level's files
// come later, while its loading screen shows.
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
//   node bench/web/measure.mjs [--site build/web/host/web] [--bare build/web/bench/web]
//        [--modules build/web-test/node_modules] [--chromium PATH] [--loads 9]
//        [--shot FILE.png (the page at the end of the drag)]

import { spawn } from "node:child_process";
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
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
const bareSite = resolve(option("--bare", join(root, "build/web/bench/web")));
const modules = resolve(option("--modules", join(root, "build/web-test/node_modules")));
const chromium = option("--chromium", process.env.VELMORA_CHROMIUM || "/usr/bin/chromium");
const loads = Number(option("--loads", "9"));
const { chromium: launcher } = createRequire(join(modules, "noop.js"))("playwright-core");
for (const file of [join(site, "velmora.html"), join(bareSite, "bare.html")])
  if (!existsSync(file)) throw new Error(`no ${file}: build both pages with scripts/web --build-only`);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const mib = (n) => `${(n / 1048576).toFixed(2)} MiB`;
const ratio = (a, b) => `${(a / b).toFixed(2)}x`;

// ---- download size -----------------------------------------------------------------

// Bytes as served and gzip -9 of them, of a file, or of every file of a folder.
function sizes(path) {
  if (statSync(path).isDirectory()) {
    let bytes = 0;
    let gz = 0;
    for (const name of readdirSync(path)) {
      const s = sizes(join(path, name));
      bytes += s.bytes;
      gz += s.gz;
    }
    return { bytes, gz };
  }
  return { bytes: statSync(path).size, gz: gzipSync(readFileSync(path), { level: 9 }).length };
}
const sum = (list) => list.reduce((a, s) => ({ bytes: a.bytes + s.bytes, gz: a.gz + s.gz }), { bytes: 0, gz: 0 });
const line = (what, s) => console.log(`  ${what.padEnd(34)} ${mib(s.bytes).padStart(10)}  (${mib(s.gz)})`);

console.log("download (as served; gzip -9 of it in brackets):");
const gameFiles = ["velmora.html", "velmora.js", "velmora.wasm", "velmora.data"];
const gameParts = gameFiles.map((f) => sizes(join(site, f)));
gameFiles.forEach((f, i) => line(f, gameParts[i]));
// (A page built before the levels' files were fetched has them all in its data file.)
const levelDir = join(site, "assets");
const levelParts = existsSync(levelDir) ? sizes(levelDir) : { bytes: 0, gz: 0 };
line(`assets/ (${existsSync(levelDir) ? readdirSync(levelDir).length : 0} files: the levels')`, levelParts);
const game = sum([...gameParts, levelParts]);
line("all of the game", game);
const bare = sum(["bare.html", "bare.js", "bare.wasm"].map((f) => sizes(join(bareSite, f))));
line("the bare page", bare);
console.log(`  the game over the bare page: ${ratio(game.bytes, bare.bytes)} (${ratio(game.gz, bare.gz)} gzipped)`);

// ---- the pages -----------------------------------------------------------------------

function serve(dir) {
  const server = spawn(process.execPath, [join(root, "host/web/serve.mjs"), "--root", dir, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((done) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) done({ server, base: m[0] });
    });
  });
}
const gameServer = await serve(site);
const bareServer = await serve(bareSite);
const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"];
// Chromium's sandbox stays on, but for root, whom it refuses to run as.
const sandbox = process.getuid?.() !== 0;
const browser = await launcher.launch({ executablePath: chromium, headless: true, args, chromiumSandbox: sandbox });

// One load in a fresh profile: when its first frame came, and the files
// whose answers had all come by then (as paths under the site).
async function firstFrame(url) {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.velmora && window.velmora.firstFrameAt !== null, null, { timeout: 60000 });
  const result = await page.evaluate(() => {
    const at = window.velmora.firstFrameAt;
    const files = performance.getEntriesByType("resource").filter((e) => e.responseEnd <= at).map((e) => new URL(e.name).pathname);
    return { at, files: [new URL(location.href).pathname, ...files] };
  });
  await context.close();
  return result;
}

try {
  const gameTimes = [];
  const bareTimes = [];
  let before = null;
  for (let i = 0; i < loads; ++i) {
    bareTimes.push((await firstFrame(`${bareServer.base}bare.html`)).at);
    const g = await firstFrame(gameServer.base);
    gameTimes.push(g.at);
    before = g.files;
  }
  const list = (xs) => xs.map((t) => t.toFixed(0)).join(", ");
  console.log(`page asked for to its first frame (${loads} loads each, alternating, nothing cached, served from 127.0.0.1):`);
  console.log(`  the bare page:          median ${median(bareTimes).toFixed(0)} ms (${list(bareTimes)})`);
  console.log(`  the game (its title):   median ${median(gameTimes).toFixed(0)} ms (${list(gameTimes)})`);
  console.log(`  the game over the bare page: ${ratio(median(gameTimes), median(bareTimes))}`);
  const early = sum([...new Set(before)].map((p) => sizes(join(site, p === "/" ? "velmora.html" : decodeURIComponent(p)))));
  console.log(`bytes before the game's first frame: ${mib(early.bytes)} (${mib(early.gz)} gzipped): ` +
    `${[...new Set(before)].join(" ")}; over the bare page's all: ${ratio(early.gz, bare.gz)} gzipped`);

  const context = await browser.newContext({ viewport: { width: 768, height: 1024 } });
  const page = await context.newPage();
  await page.goto(gameServer.base);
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
  const fetched = await page.evaluate(() => {
    const entries = performance.getEntriesByType("resource").filter((e) => /\/assets\//.test(e.name));
    return {
      files: entries.map((e) => new URL(e.name).pathname),
      span: Math.max(...entries.map((e) => e.responseEnd)) - Math.min(...entries.map((e) => e.startTime)),
    };
  });
  if (fetched.files.length === 0) {
    console.log("level 1's files: none fetched (all came in the data file)");
  } else {
    const levelOne = sum(fetched.files.map((p) => sizes(join(site, decodeURIComponent(p)))));
    console.log(`level 1's files, fetched with its loading screen: ${fetched.files.length} files, ${mib(levelOne.bytes)} ` +
      `(${mib(levelOne.gz)} gzipped), all there ${fetched.span.toFixed(0)} ms after the first was asked for (of the screen's 5 s)`);
  }
  const cell = at(669, 680.3); // the stethoscope's cell
  await page.mouse.move(cell.x, cell.y);
  await page.mouse.down();
  const stepsBefore = await page.evaluate(() => window.velmora.steps());
  const t0 = await page.evaluate(() => performance.now());
  for (let frame = 1; frame <= 300; ++frame) {
    const a = 0.05 * frame;
    const p = at(200 + 120 * Math.cos(a), 300 + 80 * Math.sin(a));
    await page.mouse.move(p.x, p.y);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
  const t1 = await page.evaluate(() => performance.now());
  const frames = (await page.evaluate(() => window.velmora.steps())) - stepsBefore;
  const work = await page.evaluate((n) => window.velmora.frameTimes(n), Math.min(frames, 600));
  if (option("--shot")) await page.screenshot({ path: option("--shot") });
  await page.mouse.up();
  console.log(`level 1 mid-play, ${frames} frames: frame work median ${median(work).toFixed(2)} ms, ` +
    `95th percentile ${percentile(work, 0.95).toFixed(2)} ms; frame interval ${((t1 - t0) / frames).toFixed(2)} ms`);
} finally {
  await browser.close();
  gameServer.server.kill();
  bareServer.server.kill();
}
