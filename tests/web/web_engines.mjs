// The reader's web page in another engine: Firefox ESR (puppeteer over WebDriver BiDi) or WebKitGTK
// (WebKitWebDriver with selenium-webdriver; the test script starts Xvfb for it). Served with the strict
// policy and compressed, as a production server does: the keyboard tour's shots equal vxplay's (its
// wheel notches as the engine makes them), the answers tapped as buttons, the text twin of the menu and
// of an article, and no policy violation.
//
// Usage: node web_engines.mjs firefox|webkit SITE KEYBOARD_STEPS KEYBOARD_SHOTS WORK
import { readFile, writeFile, mkdir } from "node:fs/promises";
import path from "node:path";
import { PNG } from "pngjs";
import { startServer, strictPolicy, sleep, waitFor } from "./page_driver.mjs";

const [engine, site, stepsFile, shots, work] = process.argv.slice(2);
if (!work || !["firefox", "webkit"].includes(engine)) {
  console.error("usage: node web_engines.mjs firefox|webkit SITE KEYBOARD_STEPS KEYBOARD_SHOTS WORK");
  process.exit(2);
}
await mkdir(work, { recursive: true });
let failures = 0;
const fail = (message) => { failures++; console.log(`FAIL: ${engine}: ${message}`); };
const pass = (message) => console.log(`ok: ${engine}: ${message}`);

// A real wheel notch in each engine, in pixels.
const notchPx = { firefox: 114, webkit: 71 }[engine];

// One interface over both drivers: open a page, run a function in it, press a key, close.
async function openBrowser() {
  if (engine === "firefox") {
    const { default: puppeteer } = await import("puppeteer-core");
    const browser = await puppeteer.launch({ browser: "firefox", executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr", headless: true });
    return {
      async open(url) {
        const page = await browser.newPage();
        await page.setViewport({ width: 800, height: 600 });
        await page.goto(url);
        return {
          evaluate: (fn, ...args) => page.evaluate(fn, ...args),
          press: (key) => page.keyboard.press(key),
          close: () => page.close(),
        };
      },
      close: () => browser.close(),
    };
  }
  const { Builder, Key } = await import("selenium-webdriver");
  const capabilities = {
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": {
      binary: process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
      args: ["--automation", "--geometry=800x640"],
    },
  };
  const driver = await new Builder().usingServer(process.env.WEBKIT_DRIVER_URL).withCapabilities(capabilities).build();
  const keys = { Escape: Key.ESCAPE, Enter: Key.ENTER, " ": Key.SPACE, Tab: Key.TAB, Backspace: Key.BACK_SPACE,
                 PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
                 ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN };
  return {
    async open(url) {
      await driver.get(url);
      return {
        // WebKitWebDriver now and then answers a script it ran with a result it cannot encode ("Could not
        // parse script result", seen on a loaded machine): the same script is asked again.
        async evaluate(fn, ...args) {
          for (let attempt = 1; ; attempt++) {
            try {
              return await driver.executeScript(`return (${fn}).apply(null, arguments)`, ...args);
            } catch (error) {
              if (attempt >= 5 || !/Could not parse script result/.test(error.message)) throw error;
              await sleep(100);
            }
          }
        },
        press: (key) => driver.actions().sendKeys(keys[key] ?? key).perform(),
        close: async () => {},
      };
    },
    close: () => driver.quit(),
  };
}

const stats = (page) => page.evaluate(() => (window.vxStats ? window.vxStats() : null));
const waitTaken = (page) => waitFor("the program to take its input", async () => {
  const s = await stats(page);
  return s && s.taken === s.queued;
});
const twin = (page) => page.evaluate(() => (window.vxScreenText ? window.vxScreenText() : null));
const violations = (page) => page.evaluate(() => window.__vxViolations ?? ["(the watch did not start)"]);

async function shows(page, name) {
  const png = PNG.sync.read(await readFile(path.join(shots, `${name}.png`)));
  const expected = Buffer.from(png.data).toString("base64");
  await waitTaken(page);
  const end = Date.now() + 15000;
  let differing;
  for (;;) {
    differing = await page.evaluate((width, height, base64) => {
      const canvas = document.getElementById("screen");
      if (canvas.width !== width || canvas.height !== height) return width * height;
      window.__vxExpected ??= Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bytes = window.__vxExpected;
      const shown = canvas.getContext("2d").getImageData(0, 0, width, height).data;
      let n = 0;
      for (let i = 0; i < shown.length; i += 4) {
        if (shown[i] !== bytes[i] || shown[i + 1] !== bytes[i + 1] || shown[i + 2] !== bytes[i + 2]) n++;
      }
      return n;
    }, png.width, png.height, expected);
    if (differing === 0 || Date.now() > end) break;
    await sleep(50);
  }
  await page.evaluate(() => { delete window.__vxExpected; });
  if (differing === 0) return true;
  const url = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
  await writeFile(path.join(work, `${engine}-${name}.page.png`), Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
  fail(`shot ${name}: ${differing} pixels differ from vxplay's`);
  return false;
}

const keyNames = { esc: "Escape", enter: "Enter", space: " ", tab: "Tab", backspace: "Backspace", pgup: "PageUp",
                   pgdn: "PageDown", left: "ArrowLeft", right: "ArrowRight", up: "ArrowUp", down: "ArrowDown" };
const wheel = (page, deltaY) => page.evaluate((dy) => {
  document.getElementById("stage").dispatchEvent(new WheelEvent("wheel", { deltaY: dy, deltaMode: 0, bubbles: true, cancelable: true }));
}, deltaY);

// The policy's watch: the page records what the browser reports as blocked. It is in the page itself
// (index.html cannot hold an inline script), so the test server adds it as a file of the page.
const watch = Buffer.from(`window.__vxViolations = [];
document.addEventListener("securitypolicyviolation", (e) => window.__vxViolations.push(e.violatedDirective + " " + e.blockedURI));`);
const index = (await readFile(path.join(site, "index.html"), "utf8")).replace("<head>", '<head>\n<script src="policy-watch.js"></script>');
const { server, origin } = await startServer(site, {
  extra: { "/policy-watch.js": watch, "/index.html": Buffer.from(index) },
  headers: { "Content-Security-Policy": strictPolicy },
  compress: true,
});

const browser = await openBrowser();
try {
  // ---- the keyboard tour ----------------------------------------------------------------------------
  const steps = (await readFile(stepsFile, "utf8")).split("\n").map((l) => l.replace(/#.*/, "").trim()).filter(Boolean)
    .map((l) => { const [cmd, ...args] = l.split(/\s+/); return { cmd, args }; });
  const page = await browser.open(`${origin}/`);
  await waitFor("the program to start", async () => (await stats(page)) !== null, 30000);
  let shotCount = 0;
  let exitCode = 0;
  for (const { cmd, args } of steps) {
    switch (cmd) {
      case "key": {
        const name = args[0];
        if (name.startsWith("ctrl-")) {
          // Ctrl+Q: typed by the page's own handler as the key with Control held
          await page.evaluate((k) => {
            document.dispatchEvent(new KeyboardEvent("keydown", { key: k, code: `Key${k.toUpperCase()}`, ctrlKey: true, bubbles: true, cancelable: true }));
            document.dispatchEvent(new KeyboardEvent("keyup", { key: k, code: `Key${k.toUpperCase()}`, ctrlKey: true, bubbles: true }));
          }, name.slice(5));
        } else {
          await page.press(keyNames[name] ?? name);
        }
        break;
      }
      case "wheel-up": await wheel(page, -notchPx); break;
      case "wheel-down": await wheel(page, notchPx); break;
      case "frames": await sleep((Number(args[0]) * 1000) / 60); break;
      case "settle":
        await waitTaken(page);
        await waitFor("the program to wait for input", async () => (await stats(page)).quietReads >= 10);
        break;
      case "shot": if (await shows(page, args[0])) shotCount++; break;
      case "exit": exitCode = Number(args[0]); break;
      default: break; // sound, saved files and the window's size are the Chromium test's
    }
  }
  const total = steps.filter((s) => s.cmd === "shot").length;
  if (shotCount === total) pass(`the keyboard tour: ${shotCount} shots equal vxplay's, wheel notches of ${notchPx} px`);
  const ended = await waitFor("the program to end", async () => {
    const s = await stats(page);
    return s.exitCode !== null ? s : null;
  }, 10000).catch(() => null);
  if (ended?.exitCode === exitCode) pass(`the keyboard tour ended with ${exitCode}`);
  else fail(`the keyboard tour ended with ${ended?.exitCode}`);
  const broken = await violations(page);
  if (broken.length === 0) pass(`no violation of "${strictPolicy}", served compressed`);
  else fail(`the policy was broken: ${broken.join("; ")}`);
  await page.close();

  // ---- answers tapped, the text twin ----------------------------------------------------------------
  const tapped = await browser.open(`${origin}/?second=1`);
  await waitFor("the program to start", async () => (await stats(tapped)) !== null, 30000);
  for (const key of ["n", "0"]) {
    await waitFor(`the answer ${key}`, () => tapped.evaluate((k) => document.querySelector(`#answers button[data-key="${k}"]`) !== null, key), 15000);
    await tapped.evaluate((k) => document.querySelector(`#answers button[data-key="${k}"]`).click(), key);
    await waitTaken(tapped);
  }
  await waitFor("the title picture", async () => (await stats(tapped)).quietReads >= 5 &&
    (await tapped.evaluate(() => document.getElementById("screen").height)) === 480, 20000);
  await tapped.evaluate(() => {
    // A click in the middle of the title picture (a tap), as page.js takes it from the mouse.
    const c = document.getElementById("screen");
    const r = c.getBoundingClientRect();
    const at = { clientX: r.left + r.width / 2, clientY: r.top + r.height / 2, button: 0, pointerType: "mouse", bubbles: true, pointerId: 1 };
    c.dispatchEvent(new PointerEvent("pointerdown", at));
    c.dispatchEvent(new PointerEvent("pointerup", at));
  });
  const menu = await waitFor("the menu's twin", async () => ((await twin(tapped))?.kind === "menu" ? twin(tapped) : null), 15000).catch(() => null);
  if (menu?.rows?.length >= 5) pass(`answered by its buttons; the menu's twin lists ${menu.rows.length} entries (${menu.rows[0].title}, …)`);
  else fail(`the menu's twin: ${JSON.stringify(menu)}`);
  await tapped.evaluate(() => document.querySelector("#twin-body button").click());
  const article = await waitFor("the article's twin", async () => ((await twin(tapped))?.kind === "article" ? twin(tapped) : null), 15000).catch(() => null);
  if (article?.lines?.length > 3) pass(`the twin's button opens the entry; its page is in the twin (${article.lines.length} lines)`);
  else fail(`the article's twin: ${JSON.stringify(article)}`);
  await tapped.close();
} catch (error) {
  fail(error.stack ?? String(error));
} finally {
  await browser.close().catch(() => {});
  server.closeAllConnections();
  server.close();
}
console.log(failures === 0 ? `PASS: the reader's web page in ${engine}` : `${failures} checks failed in ${engine}`);
process.exit(failures === 0 ? 0 : 1);
