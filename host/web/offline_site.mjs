// Lays out what makes the built page an installed app that plays without a
// network, beside velmora.html: the web app manifest, its icons, and the
// service worker of this build (service_worker.js with the build's list:
// every file the page may ask for with the SHA-256 of its bytes, and the
// version, a hash of the list and the worker's code, so any changed, added
// or removed file makes a new version). Files are written only when their bytes change (their
// times, which the server's validators come from, stay); icons no longer
// in the source are removed. The build runs it once the page is linked and
// its assets are laid out.
//
// Usage: node offline_site.mjs --site DIR [--source DIR]
//   --site     the built page (velmora.html, velmora.js, velmora.wasm,
//              velmora.data and assets/)
//   --source   where velmora.webmanifest, icons/ and service_worker.js are
//              (default: this file's folder)
// Prints the version; exit status 1 with one line when a file is missing.

import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
function fail(text) {
  console.error(`offline_site.mjs: ${text}`);
  process.exit(1);
}

const site = option("--site") && resolve(option("--site"));
const source = resolve(option("--source", dirname(fileURLToPath(import.meta.url))));
if (!site) fail("usage: node offline_site.mjs --site DIR [--source DIR]");

const kProgram = ["velmora.html", "velmora.js", "velmora.wasm", "velmora.data"];
for (const name of kProgram) if (!existsSync(join(site, name))) fail(`no ${name} in ${site}: the page is not built`);

// `bytes` as `path`, unless it holds them already.
function put(path, bytes) {
  if (existsSync(path) && readFileSync(path).equals(bytes)) return;
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, bytes);
}
const filesIn = (dir) =>
  existsSync(dir) ? readdirSync(dir).filter((name) => statSync(join(dir, name)).isFile()).sort() : [];

put(join(site, "velmora.webmanifest"), readFileSync(join(source, "velmora.webmanifest")));
const icons = filesIn(join(source, "icons"));
if (icons.length === 0) fail(`no icons in ${join(source, "icons")} (tools/assets/generate.py --only icons draws them)`);
for (const name of icons) put(join(site, "icons", name), readFileSync(join(source, "icons", name)));
for (const name of filesIn(join(site, "icons"))) if (!icons.includes(name)) rmSync(join(site, "icons", name));

// Paths as the page asks for them: a level's file as
// "assets/" + encodeURIComponent(name) (web_services.cpp).
const paths = [
  ...kProgram.map((name) => [name, name]),
  ["velmora.webmanifest", "velmora.webmanifest"],
  ...icons.map((name) => [`icons/${encodeURIComponent(name)}`, join("icons", name)]),
  ...filesIn(join(site, "assets")).map((name) => [`assets/${encodeURIComponent(name)}`, join("assets", name)]),
];
const files = paths.map(([path, file]) => [
  path,
  "sha256-" + createHash("sha256").update(readFileSync(join(site, file))).digest("base64"),
]);
const kBlank = 'const kBuild = "@BUILD@";';
const template = readFileSync(join(source, "service_worker.js"), "utf8");
if (template.split(kBlank).length !== 2) fail(`${join(source, "service_worker.js")} needs one line ${kBlank}`);
// The worker's own code counts too: a new worker never fills (or, failing,
// empties) the cache that an older one serves from.
const version = createHash("sha256")
  .update(template)
  .update(files.map(([path, integrity]) => `${path} ${integrity}\n`).join(""))
  .digest("hex")
  .slice(0, 20);
put(join(site, "service-worker.js"), Buffer.from(template.replace(kBlank, `const kBuild = ${JSON.stringify({ version, files })};`)));
console.log(`The page's offline version: ${version} (${files.length} files)`);
