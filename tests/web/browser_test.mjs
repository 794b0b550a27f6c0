// The browser build played in headless Chromium (Debian's chromium, driven
// by playwright-core over its DevTools protocol), against the script driver.
//
// The page runs on its fixed clock (one 1/60 s step an animation frame, as
// the driver's virtual clock) and holds at given steps, so both play the same
// moments: the title after 1 s, then a tap on play, a tap on level 1, the
// tab hidden for 1 s on the loading screen (its bar stands still) and shown
// again, the level 2 s in. No level's file is asked for before its loading
// screen; level 1's all come while it shows, and nothing else. Escape there
// (the exit popup), a tap on the popup's
// more apps (the parental gate comes up over it) and the page's back gesture
// (the gate closes with nothing opened). Each picture is compared with the
// driver's --render shot of the same moment, within a small tolerance (WebGL
// and SDL's software renderer filter scaled pictures a little apart); the
// gate's question is the browser's own random draw, so its picture is only
// checked to cover the game. The title's pictures must have been decoded by
// the browser's own decoder, where it has one. The first visit asks for no ads (the default,
// which the address may still name). Two more gates closed lock it. The page
// is then reloaded: the settings and the lock must have been kept (no
// first-launch writes), with the ads asked for ("ads" in the address) the
// bottom banner's placeholder must be drawn over the same title, and the
// title's more apps must find the gate still locked. Last, in a fresh
// browser profile, one of level 2's files is refused the page: its loading
// screen goes back to level selection, with one log line naming the file.
// Any console error, failed request or page error fails the test, but for
// the refused file's own.
//
// Usage: node browser_test.mjs --site DIR --driver VELMORA --modules NODE_MODULES --out DIR
//        [--chromium PATH] [--level-files FILE (the build's list; beside the site by default)]
// Exit status 0: passed; 1: failed; 77: skipped (no page built, no browser),
// with the reason on the last line.

import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";

import {
  canvasBox,
  centreOf,
  checks,
  differing as differingPictures,
  finish,
  firstFrame,
  holdAt as holdPageAt,
  kChromiumArgs,
  kSandbox,
  pageTest,
  runDriver,
  serve,
  toPage as toPageOf,
} from "./page_harness.mjs";

// ---- what the test needs ----------------------------------------------------------

// What each level fetches, as the build sorted the assets (stage_assets.cmake).
const { site, driver, out, levelFileList, filesOfLevel, chromium, playwright, PNG } = pageTest("browser_test.mjs", [
  "velmora.html",
  "velmora.js",
  "velmora.wasm",
  "velmora.data",
]);

// ---- the driver's moments ---------------------------------------------------------

// Steps of the game: the launch is one, then 60 a second. A tap is a down,
// a step, an up and a step.
const kSeed = 1;
const kTitleStep = 61; // 1 s after the launch
const kLevelsStep = kTitleStep + 2 + 90; // the tap, then 1.5 s
const kHideStep = kLevelsStep + 2 + 90; // the tap, then 1.5 s of the loading screen
const kShowStep = kHideStep + 60; // 1 s with the tab hidden
const kLoadingStep = kShowStep + 30; // shown again, then 0.5 s
const kLevel1Step = kLoadingStep + 330; // 5.5 s more: 2 s into the level
const kPopupStep = kLevel1Step + 1 + 60; // the back key, then 1 s
const kGateStep = kPopupStep + 2 + 60; // the tap on more apps, then 1 s
const kGateGoneStep = kGateStep + 1 + 60; // the back key, then 1 s

const script = [
  "wait 1",
  `shot ${join(out, "driver-title.png")}`,
  `dump ${join(out, "title.json")}`,
  "tap @playButton",
  "wait 1.5",
  `shot ${join(out, "driver-levels.png")}`,
  `dump ${join(out, "levels.json")}`,
  "tap @levelButtons[0]",
  "wait 1.5",
  "background",
  "wait 1",
  "foreground",
  "wait 0.5",
  `shot ${join(out, "driver-loading.png")}`,
  "wait 5.5",
  `shot ${join(out, "driver-level1.png")}`,
  "key back",
  "wait 1",
  `shot ${join(out, "driver-popup.png")}`,
  `dump ${join(out, "popup.json")}`,
  "tap @moreAppsButton",
  "wait 1",
  "key back",
  "wait 1",
  `shot ${join(out, "driver-gate-gone.png")}`,
  // Only a script that answers a gate has one; the page always has it.
  "tap @moreAppsButton",
  "wait 0.1",
  "gate close",
];
runDriver(driver, out, script, kSeed);

// Level 3 opened from the command line, 1 s after its loading screen's 5 s,
// for the page's level=3.
const kOpenedLevel = 3;
const kOpenedStep = 1 + 360;
runDriver(driver, out, ["wait 6", `shot ${join(out, "driver-opened-level.png")}`], kSeed, {
  args: ["--level", String(kOpenedLevel)],
  name: "opened",
});

// ---- pictures ---------------------------------------------------------------------

const readPng = (file) => PNG.sync.read(readFileSync(file));

const differing = (...args) => differingPictures(PNG, ...args);

// ---- the test ---------------------------------------------------------------------

const { failures, check } = checks();
const server = await serve(site);
const base = server.base;
const browser = await playwright.chromium.launch({ executablePath: chromium, headless: true, args: kChromiumArgs, chromiumSandbox: kSandbox });
const problems = [];
// The file refused on purpose, whose failure is the one expected.
let refusedFile = null;
const isRefused = (text) => refusedFile !== null && text.includes(encodeURIComponent(refusedFile));
// Every page's console lines, failed requests and errors, and what it asked
// for under assets/ (the levels' files), by name, with the answer's status.
function watch(page) {
  const seen = { consoleLines: [], assets: new Map() };
  page.on("console", (m) => {
    seen.consoleLines.push(m.text());
    if (m.type() === "error" && !isRefused(m.text()) && !isRefused(m.location().url || ""))
      problems.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("request", (r) => {
    const m = /\/assets\/([^/?]+)$/.exec(r.url());
    if (m) seen.assets.set(decodeURIComponent(m[1]), null);
  });
  page.on("requestfailed", (r) => {
    if (!isRefused(r.url())) problems.push(`request failed: ${r.url()} (${r.failure()?.errorText})`);
  });
  page.on("response", (r) => {
    const m = /\/assets\/([^/?]+)$/.exec(r.url());
    if (m) seen.assets.set(decodeURIComponent(m[1]), r.status());
    if (r.status() >= 400) problems.push(`request ${r.url()}: status ${r.status()}`);
  });
  return seen;
}
try {
  const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
  // Every write to the page's storage, per page load.
  await context.addInitScript(() => {
    window.storageWrites = [];
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      window.storageWrites.push([key, String(value)]);
      return setItem.call(this, key, value);
    };
  });
  let page = await context.newPage();
  let seen = watch(page);
  const consoleLines = seen.consoleLines;

  const holdAt = (step) => holdPageAt(page, step);
  const toPage = (design) => toPageOf(page, design);
  const tap = async (design, step) => {
    const p = await toPage(design);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await holdAt(step + 1);
    await page.mouse.up();
    await holdAt(step + 2);
  };
  // The page's back gesture.
  const back = () =>
    page.evaluate(() => new Promise((done) => {
      window.addEventListener("popstate", () => setTimeout(done, 0), { once: true });
      history.back();
    }));
  const shoot = async (file) => {
    await page.screenshot({ path: file, clip: await canvasBox(page) });
    return readPng(file);
  };
  const compare = (name, browserShot, label = name, bottomFraction = 1) => {
    const reference = readPng(join(out, `driver-${name}.png`));
    const rows = Math.round(reference.height * bottomFraction);
    const d = differing(browserShot, reference, 0, rows, join(out, `diff-${label}.png`));
    check(
      d.fraction <= 0.003 && d.meanLevels <= 4,
      `${label}: ${(d.fraction * 100).toFixed(3)}% of pixels off, ${d.meanLevels.toFixed(2)} levels apart on average ` +
        `(at most 0.3% and 4)`,
    );
  };

  // The first visit: the title, play, level 1.
  const t0 = Date.now();
  await page.goto(`${base}?fixed-clock&seed=${kSeed}&no-ads&stop-at=${kTitleStep}`);
  await firstFrame(page);
  console.log(`first title frame ${Date.now() - t0} ms after the page was asked for`);
  const bar = await page.evaluate(() => {
    const loading = document.getElementById("loading");
    return { shown: getComputedStyle(loading).display !== "none", percent: loading.getAttribute("aria-valuenow") };
  });
  check(!bar.shown && bar.percent === "100", `the loading bar went to 100% and away with the first frame (${JSON.stringify(bar)})`);
  await holdAt(kTitleStep);
  compare("title", await shoot(join(out, "browser-title.png")));
  // The title's pictures were the browser's to decode, where it can.
  const titleList = join(dirname(levelFileList), "title_files.txt");
  const titlePictures = existsSync(titleList) ? readFileSync(titleList, "utf8").split("\n").filter((n) => n !== "") : [];
  const decoded = await page.evaluate(() => ({
    can: typeof ImageDecoder === "function",
    taken: (Module.velmoraPicturesTaken || []).map((path) => path.replace(/^\/assets\//, "")).sort(),
  }));
  check(
    titlePictures.length > 0 && (!decoded.can || JSON.stringify(decoded.taken) === JSON.stringify([...titlePictures].sort())),
    `the title's pictures were decoded by the browser (${decoded.taken.join(", ") || "none"} of ${titlePictures.join(", ")})`,
  );
  const firstWrites = await page.evaluate(() => window.storageWrites);
  const stored = await page.evaluate(() => localStorage.getItem("velmora.settings"));
  check(
    firstWrites.length === 2 && firstWrites.every(([key]) => key === "velmora.settings"),
    `the first launch wrote the settings twice (${JSON.stringify(firstWrites)})`,
  );
  check(stored === "isFirstTime=true\nSound=true\n", `the stored settings hold both first-run keys (${JSON.stringify(stored)})`);

  await tap(centreOf(join(out, "title.json"), "playButton"), kTitleStep);
  await holdAt(kLevelsStep);
  check(seen.assets.size === 0, `no level's file was asked for before a level was chosen (${[...seen.assets.keys()]})`);
  await tap(centreOf(join(out, "levels.json"), "levelButtons[0]"), kLevelsStep);
  // The tab hidden stops the game's clock, as the background does; shown, it
  // goes on where it was.
  const setHidden = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  await holdAt(kHideStep);
  await setHidden(true);
  await holdAt(kShowStep);
  await setHidden(false);
  await holdAt(kLoadingStep);
  compare("loading", await shoot(join(out, "browser-loading.png")));
  // Level 1's files come while its loading screen shows (the page is held
  // on it meanwhile): all of them, and no other level's.
  const level1 = filesOfLevel(1);
  const came = () => level1.every((name) => seen.assets.get(name) === 200);
  for (const until = Date.now() + 20000; !came() && Date.now() < until; ) await page.waitForTimeout(50);
  check(level1.length > 20 && came(), `level 1's ${level1.length} files came during its loading screen`);
  const others = [...seen.assets.keys()].filter((name) => !level1.includes(name));
  check(others.length === 0, `nothing but level 1's files was fetched (${others})`);

  await holdAt(kLevel1Step);
  compare("level1", await shoot(join(out, "browser-level1.png")));

  // Escape is the back key: the exit popup. Its more apps is held at the
  // gate, which the back gesture closes.
  await page.keyboard.press("Escape");
  await holdAt(kLevel1Step + 1);
  await holdAt(kPopupStep);
  compare("popup", await shoot(join(out, "browser-popup.png")));
  await tap(centreOf(join(out, "popup.json"), "moreAppsButton"), kPopupStep);
  await holdAt(kGateStep);
  const gate = differing(await shoot(join(out, "browser-gate.png")), readPng(join(out, "driver-popup.png")), 0, 1024,
    join(out, "diff-gate.png"));
  check(gate.fraction > 0.5, `the parental gate covers the game (${(gate.fraction * 100).toFixed(1)}% of the popup's picture changed)`);
  await back();
  await holdAt(kGateStep + 1);
  await holdAt(kGateGoneStep);
  compare("gate-gone", await shoot(join(out, "browser-gate-gone.png")));
  const backs = () => consoleLines.filter((line) => /^I\/gate: \d x \d \+ \d+: back$/.test(line));
  check(backs().length === 1, `the back gesture closed the gate, and nothing else did (${JSON.stringify(backs())})`);

  // Two more gates closed: three in a row lock the gate for a minute, and
  // the lock's end is kept with the settings.
  for (let i = 0, step = kGateGoneStep; i < 2; ++i, step += 4) {
    await tap(centreOf(join(out, "popup.json"), "moreAppsButton"), step);
    await back();
    await holdAt(step + 4);
  }
  check(backs().length === 3, `each back gesture closed its gate (${JSON.stringify(backs())})`);
  const locked = await page.evaluate(() => localStorage.getItem("velmora.settings"));
  check(/^isFirstTime=true\nSound=true\ngateLockedUntil=\d+\n$/.test(locked), `the lock is kept with the settings (${JSON.stringify(locked)})`);

  // A reload, this time with the ads: the settings and the lock stay,
  // nothing is written, and the title is the same but for the banner
  // placeholder at the bottom.
  await page.goto(`${base}?fixed-clock&seed=${kSeed}&ads&stop-at=${kTitleStep}`);
  await firstFrame(page);
  await holdAt(kTitleStep);
  const againWrites = await page.evaluate(() => window.storageWrites);
  check(againWrites.length === 0, `after the reload nothing was written (${JSON.stringify(againWrites)})`);
  const kept = await page.evaluate(() => localStorage.getItem("velmora.settings"));
  check(kept === locked, `the settings were kept over the reload (${JSON.stringify(kept)})`);
  const withAds = await shoot(join(out, "browser-title-ads.png"));
  compare("title", withAds, "title above the banner", 0.9);
  const reference = readPng(join(out, "driver-title.png"));
  const banner = differing(withAds, reference, Math.round(reference.height * 0.95), reference.height, join(out, "diff-banner.png"));
  check(banner.fraction > 0.5, `the bottom banner's placeholder is drawn (${(banner.fraction * 100).toFixed(1)}% of its strip changed)`);
  // The reloaded page's gate is still locked: the title's more apps opens none.
  await tap(centreOf(join(out, "title.json"), "moreAppsButton"), kTitleStep);
  await holdAt(kTitleStep + 4);
  const refused = consoleLines.filter((line) => line === "I/gate: locked");
  check(refused.length === 1, `the lock held over the reload (${JSON.stringify(refused)})`);

  // A fresh profile, one of level 2's files refused: the loading screen
  // goes back to level selection, with one log line naming the file.
  await context.close();
  const fresh = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
  refusedFile = filesOfLevel(2).find((name) => name.startsWith("L2_"));
  await fresh.route(`**/assets/${encodeURIComponent(refusedFile)}`, (route) => route.abort("failed"));
  page = await fresh.newPage();
  seen = watch(page);
  await page.goto(`${base}?fixed-clock&seed=${kSeed}&no-ads&stop-at=${kTitleStep}`);
  await firstFrame(page);
  await holdAt(kTitleStep);
  await tap(centreOf(join(out, "title.json"), "playButton"), kTitleStep);
  await holdAt(kLevelsStep);
  await tap(centreOf(join(out, "levels.json"), "levelButtons[1]"), kLevelsStep);
  // The button's 0.5 s, the loading screen's 5 s, then 1 s on level selection.
  await holdAt(kLevelsStep + 2 + 30 + 300 + 60);
  compare("levels", await shoot(join(out, "browser-levels-again.png")), "back on level selection");
  const cannot = seen.consoleLines.filter((line) => line.startsWith("W/levels:"));
  check(
    cannot.length === 1 && cannot[0].startsWith("W/levels: level 2 (Level2) cannot be made: its files did not arrive: ") &&
      cannot[0].includes(refusedFile),
    `one log line says level 2's files did not arrive, naming ${refusedFile} (${JSON.stringify(cannot)})`,
  );

  // level=N in the address opens the level as --level does; a value that
  // is no level is one console line, and the page starts at the title.
  await fresh.close();
  const direct = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
  refusedFile = null;
  page = await direct.newPage();
  seen = watch(page);
  await page.goto(`${base}?fixed-clock&seed=${kSeed}&no-ads&level=${kOpenedLevel}&stop-at=${kOpenedStep}`);
  await firstFrame(page);
  await holdAt(kOpenedStep);
  compare("opened-level", await shoot(join(out, "browser-opened-level.png")), `level=${kOpenedLevel}`);
  for (const bad of ["9", "x"]) {
    page = await direct.newPage();
    seen = watch(page);
    await page.goto(`${base}?fixed-clock&seed=${kSeed}&no-ads&level=${bad}&stop-at=${kTitleStep}`);
    await firstFrame(page);
    await holdAt(kTitleStep);
    compare("title", await shoot(join(out, `browser-level-${bad}.png`)), `level=${bad}: the title`);
    const said = seen.consoleLines.filter((line) => line.includes("--level"));
    check(
      said.length === 1 && said[0] === `W/page: page option --level needs a level number from 1 to 8, not '${bad}'`,
      `level=${bad}: one console line says so (${JSON.stringify(said)})`,
    );
    await page.close();
  }
} catch (e) {
  failures.push(e.message);
  console.log(`FAIL ${e.message}`);
} finally {
  await browser.close();
  await server.stop();
}

finish("browser test", { failures, check }, problems, out);
