// The browser page as an app installed on a tablet, in headless Chromium
// with a tablet emulated (an iPad mini's 768 x 1024 CSS pixels at 2 device
// pixels each, touch events, a mobile browser's viewport), in a profile of
// its own on disk (Chromium installs nothing from a private one), on a copy
// of the built page that the test can rebuild. The page runs on its fixed
// clock, fast-forwarded (undrawn) to each step the test looks at.
//
// Installs: Chromium reads the manifest with no error and finds no reason
// the page could not be installed; its fields are those of a portrait,
// standalone app, its icons PNG files of the sizes they claim; the service
// worker is activated with every file of the build (every level's among
// them) in the one cache of its version.
//
// Offline: the context offline and the server stopped, the page reloads and
// answers everything from the service worker. It plays level 1's golden
// script (tests/golden/plays/level1.txt) with touches: each moment as the
// driver draws it, the level's touches logged at the driver's points, to
// the level-complete overlay. The stethoscope's drag has a second finger
// put down, moved and lifted during it: it moves nothing. On the loading
// screen: the first tap asked for the whole screen, once; a long press
// opens no menu and selects nothing; two fingers reach the game as one;
// a pinch, a swipe, a pull down and a double tap neither zoom nor scroll
// the page; the screen turned to landscape and resized to another tablet's
// keeps the 3:4 box, drawn at the device's pixels, and a tap lands where it
// was aimed. Every file of the build is there for any level, offline.
//
// A rebuild (the page and one of level 1's pictures changed, then
// host/web/offline_site.mjs run again, as the build does): the next start
// is the whole old build while the new one installs beside it; with a
// second page of the old build open, a start stays old too; once it is
// closed, the next start lets the new build take over (its navigation
// replaced by the next ones until one loads) and is answered with
// the new files only, the old cache gone.
//
// The whole screen, at the device's pixels, is kept in --out after each
// moment of level 1 (tablet-page-N.png), turned and resized
// (tablet-landscape.png, tablet-other-tablet.png) and on the overlay.
//
// Any console error, page error or failed request fails the test, but while
// offline those the game never makes.
//
// Usage: node tablet_test.mjs --site DIR --driver VELMORA --modules NODE_MODULES --out DIR
//        [--chromium PATH] [--level-files FILE] [--golden FILE]
// Exit status 0: passed; 1: failed; 77: skipped (no page built, no browser).

import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import {
  canvasBox,
  centreOf,
  checks,
  differing,
  finish,
  firstFrame,
  framesIn,
  holdAt as holdPageAt,
  kChromiumArgs,
  kSandbox,
  option,
  pageTest,
  runDriver,
  serve,
  toPage as toPageOf,
} from "./page_harness.mjs";

const here = fileURLToPath(new URL(".", import.meta.url));
const kPageFiles = ["velmora.html", "velmora.js", "velmora.wasm", "velmora.data", "velmora.webmanifest", "service-worker.js"];
const { site, driver, out, servedFiles, filesOfLevel, chromium, playwright, PNG } = pageTest("tablet_test.mjs", kPageFiles);
const golden = resolve(option("--golden", join(here, "..", "golden", "plays", "level1.txt")));
const offlineSite = join(here, "..", "..", "host", "web", "offline_site.mjs");

const copy = join(out, "site");
for (const name of [...kPageFiles, "icons", "assets"]) cpSync(join(site, name), join(copy, name), { recursive: true });

// The build's list in a site's service worker: its version and files.
const buildOf = (dir) => JSON.parse(/^const kBuild = (\{.*\});$/m.exec(readFileSync(join(dir, "service-worker.js"), "utf8"))[1]);
const integrityOf = (bytes) => "sha256-" + createHash("sha256").update(bytes).digest("base64");

// ---- the driver's level 1 -------------------------------------------------------------

// The golden script up to the overlay's home button, a shot after each
// wait and the scene dumped before each line aiming at a node.
const kSeed = 1;
const commands = [];
for (const raw of readFileSync(golden, "utf8").split("\n")) {
  const words = raw.replace(/#.*/, "").trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) continue;
  if (words[0] === "tap" && words[1].startsWith("@panelButtons")) break;
  commands.push(words);
}
const script = [];
commands.forEach((words, i) => {
  if (words.some((w) => w.startsWith("@"))) script.push(`dump ${join(out, `dump-${i}.json`)}`);
  script.push(words.join(" "));
  if (words[0] === "wait") script.push(`shot ${join(out, `driver-${i}.png`)}`);
});
runDriver(driver, out, script, kSeed);
const driverPoints = readFileSync(join(out, "driver.jsonl"), "utf8")
  .split("\n")
  .filter(Boolean)
  .map((line) => JSON.parse(line))
  .filter((e) => e.event === "log" && /^Vec2\(/.test(e.text))
  .map((e) => e.text);

// ---- the test ---------------------------------------------------------------------

const { failures, check } = checks();
const readPng = (file) => PNG.sync.read(readFileSync(file));
let server = await serve(copy);
const base = server.base;
const address = `${base}?fixed-clock&fast-forward&seed=${kSeed}&stop-at=61`;

const tablet = { ...playwright.devices["iPad Mini"] };
delete tablet.defaultBrowserType;
const profile = mkdtempSync(join(out, "profile-"));
const context = await playwright.chromium.launchPersistentContext(profile, {
  executablePath: chromium,
  headless: true,
  args: kChromiumArgs,
  chromiumSandbox: kSandbox,
  ...tablet,
});

// What the page did that a player would see or that would fail: its menus
// and selections, fullscreen asks, touch events (to know SDL has them).
await context.addInitScript(() => {
  window.seen = { menus: [], selections: [], fullscreenAsks: 0, touchEvents: 0 };
  window.addEventListener("contextmenu", (e) => window.seen.menus.push(e.defaultPrevented));
  window.addEventListener("selectstart", (e) => window.seen.selections.push(e.defaultPrevented));
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
    window.addEventListener(type, () => ++window.seen.touchEvents);
  const ask = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function (...args) {
    ++window.seen.fullscreenAsks;
    return ask.apply(this, args);
  };
});
const problems = [];
let offline = false;
let handingOver = false;
let replacedStarts = 0;
let oldStartsAlone = 0;
let notFromWorker = [];
function watch(page) {
  const lines = [];
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("requestfailed", (r) => {
    // The start that hands over to a new build navigates twice (shell.html):
    // the first navigation, replaced by the second, is the one failure
    // expected then.
    if (handingOver && r.isNavigationRequest() && r.failure()?.errorText === "net::ERR_ABORTED") ++replacedStarts;
    else problems.push(`request failed: ${r.url()} (${r.failure()?.errorText})`);
  });
  page.on("response", (r) => {
    if (r.status() >= 400) problems.push(`request ${r.url()}: status ${r.status()}`);
    if (offline && !r.fromServiceWorker()) notFromWorker.push(r.url());
  });
  return lines;
}

// The page's own view of its service worker: the registration's state,
// the caches and what the version's cache holds.
const workerState = (page) =>
  page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    const kept = names.length === 1 ? (await (await caches.open(names[0])).keys()).map((q) => q.url) : [];
    return {
      scope: r && r.scope,
      active: r && r.active && r.active.state,
      waiting: Boolean(r && r.waiting),
      controlled: Boolean(navigator.serviceWorker.controller),
      names,
      kept,
    };
  });
// Every file of `build` fetched by the page, with the integrity of what came.
const fetchedIntegrity = (page, build) =>
  page.evaluate(async (files) => {
    const toBase64 = (buffer) => btoa(String.fromCharCode(...new Uint8Array(buffer)));
    const result = {};
    for (const [path] of files) {
      try {
        const response = await fetch(path);
        result[path] = response.ok ? "sha256-" + toBase64(await crypto.subtle.digest("SHA-256", await response.arrayBuffer())) : `status ${response.status}`;
      } catch (e) {
        result[path] = e.message;
      }
    }
    return result;
  }, build.files);

try {
  let page = context.pages()[0] || (await context.newPage());
  let lines = watch(page);
  const holdAt = (step) => holdPageAt(page, step);
  const toPage = (design) => toPageOf(page, design);
  const cdp = await context.newCDPSession(page);

  // ---- installable -------------------------------------------------------------------

  await page.goto(address);
  await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  for (const until = Date.now() + 60000; (await workerState(page)).active !== "activated" && Date.now() < until; )
    await page.waitForTimeout(100);
  const manifest = await cdp.send("Page.getAppManifest");
  check(manifest.url === `${base}velmora.webmanifest` && manifest.errors.length === 0,
    `Chromium reads the page's manifest with no error (${manifest.url}, ${JSON.stringify(manifest.errors)})`);
  const installable = await cdp.send("Page.getInstallabilityErrors");
  check(installable.installabilityErrors.length === 0,
    `Chromium finds nothing that stops the page being installed (${JSON.stringify(installable.installabilityErrors)})`);
  const fields = JSON.parse(manifest.data);
  const themeMeta = await page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
  check(
    fields.name && fields.short_name === "Velmora" && fields.display === "standalone" && fields.orientation === "portrait" &&
      /^#[0-9a-f]{6}$/.test(fields.theme_color) && fields.theme_color === themeMeta && /^#[0-9a-f]{6}$/.test(fields.background_color) &&
      new URL(fields.start_url, manifest.url).href.startsWith(new URL(fields.scope, manifest.url).href),
    `the manifest is a portrait standalone app's, its theme the page's, its start in its scope (${JSON.stringify({ ...fields, icons: undefined })})`,
  );
  const icons = fields.icons.map((icon) => {
    const picture = readPng(join(copy, icon.src));
    return { ...icon, actual: `${picture.width}x${picture.height}` };
  });
  check(icons.every((icon) => icon.type === "image/png" && icon.actual === icon.sizes), `every icon is a PNG of its size (${JSON.stringify(icons)})`);
  for (const [sizes, purpose] of [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]])
    check(icons.some((icon) => icon.sizes === sizes && icon.purpose === purpose), `an icon ${sizes} for ${purpose}`);
  const build = buildOf(copy);
  const state = await workerState(page);
  const listed = build.files.map(([path]) => new URL(path, base).href);
  check(state.scope === base && state.active === "activated", `the service worker is activated for the page (${state.scope}, ${state.active})`);
  check(
    state.names.length === 1 && state.names[0] === `velmora-page-${build.version}` && state.kept.length === listed.length &&
      listed.every((url) => state.kept.includes(url)),
    `its one cache, version ${build.version}, holds the build's ${listed.length} files (${state.names}, ${state.kept.length} kept)`,
  );
  const unlisted = [...servedFiles].filter((name) => !build.files.some(([path]) => path === `assets/${encodeURIComponent(name)}`));
  check(servedFiles.size > 500 && unlisted.length === 0, `every level's ${servedFiles.size} files are in it (${unlisted})`);

  // ---- offline -------------------------------------------------------------------------

  await context.setOffline(true);
  await server.stop();
  offline = true;
  await page.goto(address);
  await firstFrame(page);
  const controlled = await workerState(page);
  check(controlled.controlled, "offline, the reloaded page is the service worker's");

  const touchesSeen = () => page.evaluate(() => window.seen.touchEvents);
  // One of the protocol's touch events, once the page has handled it: SDL
  // has it for the next step. A start or a move names every finger down,
  // by id; an end the fingers lifted (none: all of them).
  const touch = async (type, fingers) => {
    const before = await touchesSeen();
    const touchPoints = await Promise.all(fingers.map(async ([design, id]) => ({ ...(await toPage(design)), id })));
    await cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    await page.waitForFunction((n) => window.seen.touchEvents > n, before, { timeout: 10000 }).catch(() => {
      throw new Error(`the page saw no touch event after ${type} ${JSON.stringify(touchPoints)}`);
    });
  };
  let step = 1;
  const tap = async (design) => {
    await touch("touchStart", [[design, 0]]);
    await holdAt(++step);
    await touch("touchEnd", []);
    await holdAt(++step);
  };
  // As the driver drags: down, a move a step along the line, the last move
  // and the lift in one step. `second(i)`: where a second finger is at
  // step i of the drag, or null.
  const drag = async (from, to, seconds, second = () => null) => {
    const frames = framesIn(seconds);
    await touch("touchStart", [[from, 0]]);
    await holdAt(++step);
    let secondDown = null;
    for (let i = 1; i < frames; ++i) {
      const at = { x: from.x + ((to.x - from.x) * i) / frames, y: from.y + ((to.y - from.y) * i) / frames };
      const other = second(i);
      const fingers = other ? [[at, 0], [other, 1]] : [[at, 0]];
      if (other && !secondDown) {
        await touch("touchStart", fingers);
      } else {
        if (!other && secondDown) await touch("touchEnd", [[secondDown, 1]]);
        await touch("touchMove", fingers);
      }
      secondDown = other;
      await holdAt(++step);
    }
    await touch("touchMove", [[to, 0]]);
    await touch("touchEnd", []);
    await holdAt(++step);
  };
  const vec2 = () => lines.filter((l) => /Vec2\(-?\d+,-?\d+\)$/.test(l)).map((l) => /Vec2\(-?\d+,-?\d+\)$/.exec(l)[0]);
  // Whether the game's touch lines are at `expected` ("Vec2(x,y)"), each
  // within a point: a box of fractional CSS pixels is drawn on whole device
  // pixels, and a point half way between two rounds either way.
  const atPoints = (seen, expected) => {
    const xy = (text) => /Vec2\((-?\d+),(-?\d+)\)/.exec(text).slice(1).map(Number);
    return seen.length === expected.length &&
      seen.every((text, k) => xy(text).every((v, c) => Math.abs(v - xy(expected[k])[c]) <= 1));
  };
  const shootAndCompare = async (label, reference, limit = 0.01) => {
    const file = join(out, `tablet-${label}.png`);
    await page.screenshot({ path: file, clip: await canvasBox(page), scale: "css" });
    const d = differing(PNG, readPng(file), readPng(reference), 0, 1024, join(out, `diff-${label}.png`), true);
    check(d.fraction <= limit && d.meanLevels <= 6,
      `${label}: ${(d.fraction * 100).toFixed(3)}% of pixels off the driver's, ${d.meanLevels.toFixed(2)} levels apart on average`);
  };

  // The loading screen's checks, in the first second of its 5 (the game's
  // own steps are the driver's: only touches, which it logs, come in).
  const onTheLoadingScreen = async () => {
    const here = await page.evaluate(() => ({ ...window.seen, fullscreen: Boolean(document.fullscreenElement) }));
    check(here.fullscreenAsks === 1, `the first tap asked for the whole screen, and only it (${here.fullscreenAsks} asks, fullscreen ${here.fullscreen})`);

    // A long press: no menu (the one a browser would open is refused), no selection.
    let logged = vec2().length;
    await touch("touchStart", [[{ x: 600, y: 600 }, 0]]);
    await page.waitForTimeout(1500);
    await touch("touchEnd", []);
    await holdAt(++step);
    const canvasMenu = await page.evaluate(() => {
      const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true, clientX: 10, clientY: 10 });
      document.getElementById("canvas").dispatchEvent(e);
      return e.defaultPrevented;
    });
    const pressed = await page.evaluate(() => ({ ...window.seen, selected: getSelection().toString() }));
    check(canvasMenu && pressed.menus.every((prevented) => prevented) && pressed.selections.every((prevented) => prevented) && pressed.selected === "",
      `a long press opens no menu and selects nothing (${JSON.stringify(pressed)}, a menu over the game refused: ${canvasMenu})`);
    check(vec2().length === logged + 1, "the long press reached the game as one touch");

    // Two fingers: the first is the game's, the second nothing.
    logged = vec2().length;
    await touch("touchStart", [[{ x: 200, y: 300 }, 0]]);
    await holdAt(++step);
    await touch("touchStart", [[{ x: 200, y: 300 }, 0], [{ x: 500, y: 700 }, 1]]);
    await touch("touchMove", [[{ x: 200, y: 300 }, 0], [{ x: 560, y: 640 }, 1]]);
    await holdAt(++step);
    await touch("touchEnd", [[{ x: 560, y: 640 }, 1]]);
    await holdAt(++step);
    await touch("touchEnd", []);
    await holdAt(++step);
    check(JSON.stringify(vec2().slice(logged)) === JSON.stringify(["Vec2(200,300)"]),
      `two fingers at once are one touch, the first finger's (${JSON.stringify(vec2().slice(logged))})`);

    // The browser's own gestures move nothing: a pinch, a swipe up, a pull
    // down, a double tap (each a touch of the game's too).
    const viewport = () => page.evaluate(() => ({ scale: visualViewport.scale, x: scrollX, y: scrollY, top: visualViewport.offsetTop }));
    const still = JSON.stringify(await viewport());
    const gesture = async (fingers) => {
      await touch("touchStart", fingers(0));
      for (let i = 1; i <= 10; ++i) await touch("touchMove", fingers(i));
      await touch("touchEnd", []);
      await holdAt(++step);
    };
    await gesture((i) => [[{ x: 330 - i * 25, y: 500 }, 0], [{ x: 430 + i * 25, y: 500 }, 1]]);
    await gesture((i) => [[{ x: 384, y: 200 + i * 60 }, 0]]);
    await gesture((i) => [[{ x: 384, y: 900 - i * 60 }, 0]]);
    for (let i = 0; i < 2; ++i) {
      await touch("touchStart", [[{ x: 384, y: 512 }, 0]]);
      await touch("touchEnd", []);
      await page.waitForTimeout(60);
    }
    await page.waitForTimeout(600);
    check(JSON.stringify(await viewport()) === still, `a pinch, a swipe, a pull and a double tap moved and zoomed nothing (${still}, then ${JSON.stringify(await viewport())})`);
    await holdAt(++step);

    // Turned and resized: the largest 3:4 box, centred, drawn at the
    // device's pixels, and a tap where it was aimed.
    for (const [name, width, height] of [["landscape", 1024, 768], ["other-tablet", 712, 1138], ["portrait", 768, 1024]]) {
      await page.setViewportSize({ width, height });
      await page.waitForTimeout(400);
      const box = await canvasBox(page);
      const drawn = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height, devicePixelRatio]);
      const fits = Math.abs(box.width / box.height - 0.75) < 0.002 && (Math.abs(box.width - width) < 1 || Math.abs(box.height - height) < 1) &&
        Math.abs(box.x * 2 + box.width - width) < 1 && Math.abs(box.y * 2 + box.height - height) < 1;
      check(fits && Math.abs(drawn[0] - box.width * drawn[2]) <= 1 && Math.abs(drawn[1] - box.height * drawn[2]) <= 1,
        `${name} (${width} x ${height}): the game in a centred 3:4 box (${JSON.stringify(box)}), drawn at ${drawn[0]} x ${drawn[1]}`);
      // A step drawn at the new size (a resized canvas is blank until then).
      await holdAt(++step);
      if (name !== "portrait") await page.screenshot({ path: join(out, `tablet-${name}.png`) });
      logged = vec2().length;
      await tap({ x: 100, y: 900 });
      check(atPoints(vec2().slice(logged), ["Vec2(100,900)"]),
        `${name}: a tap lands where it was aimed, within a point (${vec2().slice(logged)})`);
    }
  };

  // Level 1's golden script, with touches.
  let gameLines = 0;
  for (const [i, words] of commands.entries()) {
    const dump = join(out, `dump-${i}.json`);
    const point = (w1, w2) => (w1.startsWith("@") ? centreOf(dump, w1.slice(1)) : { x: Number(w1), y: Number(w2) });
    if (words[0] === "wait") {
      const end = step + framesIn(Number(words[1]));
      if (commands[i - 1]?.[1] === "@levelButtons[0]") {
        await holdAt(step + 60);
        step += 60;
        await onTheLoadingScreen();
        await page.screenshot({ path: join(out, "tablet-loading.png") });
        gameLines = vec2().length;
      }
      await holdAt(end);
      step = end;
      await shootAndCompare(`${i}`, join(out, `driver-${i}.png`));
      await page.screenshot({ path: join(out, `tablet-page-${i}.png`) });  // the whole screen, at its pixels
    } else if (words[0] === "tap") {
      await tap(point(words[1], words[2]));
    } else if (words[0] === "drag") {
      const from = point(words[1], words[2]);
      const to = words[1].startsWith("@") ? point(words[2], words[3]) : point(words[3], words[4]);
      const seconds = Number(words[words.length - 1]);
      // The first drag has a second finger down from its fifth step to its twentieth.
      const second = words[1] === "@toolCells[1]" ? (k) => (k >= 5 && k < 20 ? { x: 150 + k * 10, y: 300 } : null) : () => null;
      await drag(from, to, seconds, second);
    } else {
      throw new Error(`${golden}: the test does not play '${words.join(" ")}'`);
    }
  }
  await page.screenshot({ path: join(out, "tablet-overlay.png") });
  check(atPoints(vec2().slice(gameLines), driverPoints),
    `level 1's touches came to the game at the driver's points, within a point (${JSON.stringify(vec2().slice(gameLines))}, the driver's ${JSON.stringify(driverPoints)})`);
  const offlineFetches = await fetchedIntegrity(page, build);
  const wrong = build.files.filter(([path, integrity]) => offlineFetches[path] !== integrity).map(([path]) => path);
  check(wrong.length === 0, `offline, the page has all ${build.files.length} files of its build for any level (not: ${wrong.slice(0, 5)})`);
  check(notFromWorker.length === 0, `offline, every answer came from the service worker (not: ${notFromWorker.slice(0, 5)})`);
  offline = false;
  await context.setOffline(false);
  server = await serve(copy, server.port);

  // ---- a rebuild -----------------------------------------------------------------------

  const marker = "<!-- rebuilt by the tablet test -->";
  writeFileSync(join(copy, "velmora.html"), readFileSync(join(copy, "velmora.html"), "utf8").replace("</body>", `${marker}\n</body>`));
  const changed = filesOfLevel(1).find((name) => name.endsWith(".png"));
  const before = readFileSync(join(copy, "assets", changed));
  const recoded = PNG.sync.write(PNG.sync.read(before), { deflateLevel: 1 });
  check(!recoded.equals(before), `${changed} rebuilt with other bytes, the same pixels`);
  writeFileSync(join(copy, "assets", changed), recoded);
  const rebuilt = spawnSync(process.execPath, [offlineSite, "--site", copy], { encoding: "utf8" });
  if (rebuilt.status !== 0) throw new Error(`offline_site.mjs failed: ${rebuilt.stderr}`);
  const newBuild = buildOf(copy);
  check(newBuild.version !== build.version, `the rebuild is a new version (${build.version} to ${newBuild.version})`);
  const changedPath = `assets/${encodeURIComponent(changed)}`;
  const isNew = async () => (await page.content()).includes(marker);

  // The start after the rebuild: the old build whole, the new one installing.
  await page.goto(address);
  await firstFrame(page);
  for (const until = Date.now() + 60000; !(await workerState(page)).waiting && Date.now() < until; ) await page.waitForTimeout(100);
  const waiting = await workerState(page);
  const oldServed = await fetchedIntegrity(page, { files: [[changedPath]] });
  check(
    waiting.waiting && !(await isNew()) && oldServed[changedPath] === integrityOf(before) &&
      waiting.names.sort().join() === [`velmora-page-${build.version}`, `velmora-page-${newBuild.version}`].sort().join(),
    `the next start is the old build whole while the new one waits beside it (${JSON.stringify({ ...waiting, kept: undefined })})`,
  );

  // With a second page of the old build open, a start stays old.
  const second = await context.newPage();
  watch(second);
  await second.goto(address);
  await firstFrame(second);
  await page.goto(address);
  await firstFrame(page);
  check(!(await isNew()) && (await workerState(page)).waiting, "with another page of the old build open, a start stays on the old build");
  await second.close();

  // Alone, the next start lets the new build take over and loads anew. The
  // closed page may still count as open for a moment (on a slow machine
  // Chromium lists it a while after close()): a start then stays, rightly,
  // on the old build whole, and the test starts again, as a child would.
  handingOver = true;
  await page.goto(address);
  // (A question to a page that is navigating may never be answered.)
  const within = (promise) => Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error("no answer")), 5000))]);
  let startedAt = Date.now();
  for (const until = Date.now() + 90000; Date.now() < until; await page.waitForTimeout(100)) {
    try {
      const drawn = await within(page.evaluate(() => window.velmora && window.velmora.firstFrameAt !== null));
      if (drawn && (await within(isNew()))) break;
      if (drawn && Date.now() - startedAt > 5000) {
        oldStartsAlone += 1;
        startedAt = Date.now();
        await page.goto(address, { timeout: 10000 }).catch(() => {});
      }
    } catch {
      // the page loading anew
    }
  }
  handingOver = false;
  check(replacedStarts <= 10, `the hand-over replaced a few navigations of its own at most (${replacedStarts})`);
  check(oldStartsAlone <= 3, `alone, the old build started again at most a few times while the closed page was still counted (${oldStartsAlone})`);
  const taken = await workerState(page);
  const newServed = await fetchedIntegrity(page, newBuild);
  const stale = newBuild.files.filter(([path, integrity]) => newServed[path] !== integrity).map(([path]) => path);
  check(await isNew(), "alone, the next start loads the new build");
  check(
    taken.controlled && !taken.waiting && taken.names.length === 1 && taken.names[0] === `velmora-page-${newBuild.version}` && stale.length === 0 &&
      newServed[changedPath] === integrityOf(recoded),
    `it serves the new build's ${newBuild.files.length} files and none of the old; the old cache is gone (${taken.names}; stale: ${stale.slice(0, 5)})`,
  );
} catch (e) {
  failures.push(e.message);
  console.log(`FAIL ${e.message}`);
} finally {
  await context.close();
  await server.stop();
}

finish("tablet test", { failures, check }, problems, out);
