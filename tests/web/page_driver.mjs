// Drives the reader's web page in headless Chromium: a static server on 127.0.0.1 for the page's
// folder, the browser, and the page's own figures (events taken, frames shown, sound played).
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import path from "node:path";
import puppeteer from "puppeteer-core";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".EXE": "application/octet-stream", ".svg": "image/svg+xml", ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// The header of a strict page: no inline script, no data: URL, nothing from elsewhere.
export const strictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// Serves `folder`. Options:
//   extra     maps URL paths to bytes served in place of files (for broken issue files)
//   broken    maps URL paths to a fault: "drop" (the connection closes half way through the body) or
//             "stall" (the first bytes, then nothing)
//   headers   more headers for every answer (a Content-Security-Policy)
//   compress  serve FILE.br / FILE.gz beside FILE as a compressing server does
export async function startServer(folder, { extra = {}, broken = {}, headers = {}, compress = false } = {}) {
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let name;
    try {
      name = decodeURIComponent(url.pathname);
    } catch {
      name = url.pathname; // a bare "%" stands for itself
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(folder, path.normalize(name).replace(/^(\.\.[/\\])+/, ""));
    try {
      let bytes = extra[name] ?? (await readFile(file));
      const head = {
        "Content-Type": types[path.extname(name)] ?? "application/octet-stream",
        "Cache-Control": "no-store",
        ...headers,
      };
      const accepted = request.headers["accept-encoding"] ?? "";
      if (compress && !extra[name]) {
        for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
          if (!accepted.includes(encoding)) continue;
          const packed = await readFile(file + suffix).catch(() => null);
          if (!packed) continue;
          bytes = packed;
          head["Content-Encoding"] = encoding;
          head.Vary = "Accept-Encoding";
          break;
        }
      }
      head["Content-Length"] = bytes.length;
      response.writeHead(200, head);
      const fault = broken[name];
      if (fault === "drop") {
        response.write(bytes.subarray(0, bytes.length >> 1), () => setTimeout(() => response.socket?.destroy(), 100));
      } else if (fault === "stall") {
        response.write(bytes.subarray(0, 4096)); // and then nothing, until the client gives up
      } else {
        response.end(bytes);
      }
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain", ...headers });
      response.end("not found");
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

export async function launchBrowser(extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-extensions",
           "--disable-background-timer-throttling", "--disable-renderer-backgrounding", ...extraArgs],
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(what, test, timeoutMs = 20000, everyMs = 25) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(everyMs);
  }
}

export const stats = (page) => page.evaluate(() => (window.vxStats ? window.vxStats() : null));

// Until the program has taken every event the page has handed it.
export async function waitTaken(page, timeoutMs = 20000) {
  return waitFor("the program to take its input", async () => {
    const s = await stats(page);
    return s && s.taken === s.queued;
  }, timeoutMs);
}

// The canvas's pixels as RGBA, and how many of them differ from `expected` ({width, height, data}:
// RGBA), without moving the pixels out of the page each time.
export async function setExpected(page, png) {
  await page.evaluate((width, height, base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    window.__vxExpected = { width, height, bytes };
  }, png.width, png.height, Buffer.from(png.data).toString("base64"));
}

export async function differingPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const { width, height, bytes } = window.__vxExpected;
    if (canvas.width !== width || canvas.height !== height) return width * height;
    const shown = canvas.getContext("2d").getImageData(0, 0, width, height).data;
    let differing = 0;
    for (let i = 0; i < shown.length; i += 4) {
      if (shown[i] !== bytes[i] || shown[i + 1] !== bytes[i + 1] || shown[i + 2] !== bytes[i + 2]) differing++;
    }
    return differing;
  });
}

export async function canvasPng(page) {
  const url = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
  return Buffer.from(url.slice(url.indexOf(",") + 1), "base64");
}

// Where screen pixel (x, y) of the 640x480 picture is in the page, so that the page's pointer maps to
// exactly 2x, 2y driver units.
export async function screenPoint(page, x, y) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: rect.left + ((x + 0.25) * rect.width) / 640, y: rect.top + ((y + 0.25) * rect.height) / 480 };
}

export async function fileExists(file) {
  try {
    await stat(file);
    return true;
  } catch {
    return false;
  }
}
