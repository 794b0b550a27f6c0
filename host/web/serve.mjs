// Serves the built page on 127.0.0.1 (never on other addresses): the files
// of one folder, read-only, "/" being velmora.html. Every answer may be
// cached by the browser and is checked again on each use (an ETag of the
// file's size and time): a level's files fetched once come from the cache
// on the next visit, and a rebuilt file is never served stale.
// Usage: node serve.mjs --root DIR [--port N]   (port 0: any free port)
// Prints "Velmora: http://127.0.0.1:PORT/" once it listens.

import { createReadStream, realpathSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, sep } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".mp3": "audio/mpeg",
  ".plist": "application/xml",
  ".ttf": "font/ttf",
  ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json",
};

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const root = realpathSync(option("--root", "."));
const port = Number(option("--port", "8630"));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve.mjs: bad port '${option("--port", "")}'`);
  process.exit(2);
}

// The file under the root a request names, or null: no way out of the
// root (no "..", no link pointing elsewhere), regular files only.
function fileFor(urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (path === "/") path = "/velmora.html";
  if (path.includes("\0") || path.split("/").includes("..")) return null;
  try {
    const real = realpathSync(join(root, path));
    if (!real.startsWith(root + sep)) return null;
    return statSync(real).isFile() ? real : null;
  } catch {
    return null;
  }
}

const server = createServer((request, response) => {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  const file = fileFor(request.url || "/");
  if (!file) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const stat = statSync(file);
  const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  const validators = { "Cache-Control": "no-cache", ETag: etag, "Last-Modified": stat.mtime.toUTCString() };
  const asked = request.headers["if-none-match"];
  if (asked && asked.split(",").some((tag) => tag.trim().replace(/^W\//, "") === etag)) {
    response.writeHead(304, validators).end();
    return;
  }
  response.writeHead(200, {
    "Content-Type": kTypes[extname(file)] || "application/octet-stream",
    "Content-Length": stat.size,
    ...validators,
    "X-Content-Type-Options": "nosniff",
  });
  if (request.method === "HEAD") {
    response.end();
    return;
  }
  createReadStream(file).pipe(response);
});

server.on("error", (e) => {
  console.error(`serve.mjs: cannot serve on 127.0.0.1:${port}: ${e.code || e.message} (another port: --port N)`);
  process.exit(1);
});
server.listen(port, "127.0.0.1", () => {
  console.log(`Velmora: http://127.0.0.1:${server.address().port}/`);
});
