// The demo issue's tour (tests/e2e/tour.steps) played in the reader's web page in headless Chromium:
// every canvas shot must equal vxplay's shot of the same step pixel for pixel, sound must be played
// while module 1 plays, the saved article must download with the entry's stored bytes, and quitting
// must end the program with the tour's exit code. The same for the tour by keyboard and wheel alone
// (tests/e2e/keyboard_tour.steps) beside vxplay's shots of it. Then the page's other paths: the attached program
// (it cannot run: the text screen says so, and the file downloads), a missing issue file, a damaged one,
// and a browser without WebAssembly.
//
// Usage: node web_tour.mjs SITE STEPS VXPLAY_SHOTS EXTRACTED WORK KEYBOARD_STEPS KEYBOARD_SHOTS
// SITE the built page, VXPLAY_SHOTS the folder of vxplay's NAME.png shots of the same steps,
// EXTRACTED `vxtool extract` of the issue, WORK a scratch folder (captures of failing shots go there),
// KEYBOARD_SHOTS vxplay's shots of KEYBOARD_STEPS.
import { mkdir, readFile, writeFile, readdir } from "node:fs/promises";
import path from "node:path";
import { PNG } from "pngjs";
import {
  startServer, launchBrowser, sleep, stats, waitFor, waitTaken, setExpected, differingPixels, canvasPng,
  screenPoint, fileExists, strictPolicy,
} from "./page_driver.mjs";

const [site, stepsFile, shots, extracted, work, keyboardStepsFile, keyboardShots] = process.argv.slice(2);
if (!keyboardShots) {
  console.error("usage: node web_tour.mjs SITE STEPS VXPLAY_SHOTS EXTRACTED WORK KEYBOARD_STEPS KEYBOARD_SHOTS");
  process.exit(2);
}
await mkdir(path.join(work, "downloads"), { recursive: true });

let failures = 0;
const fail = (message) => { failures++; console.log(`FAIL: ${message}`); };
const pass = (message) => console.log(`ok: ${message}`);

const readSteps = async (file) => (await readFile(file, "utf8")).split("\n")
  .map((line) => line.replace(/#.*/, "").trim()).filter(Boolean)
  .map((line) => { const [cmd, ...args] = line.split(/\s+/); return { cmd, args }; });
const steps = await readSteps(stepsFile);
const keyboardSteps = await readSteps(keyboardStepsFile);

// The steps' key names as the page's keyboard knows them; "ctrl-q" is Q with Control held.
const keyNames = {
  esc: "Escape", enter: "Enter", space: " ", tab: "Tab", backspace: "Backspace", pgup: "PageUp", pgdn: "PageDown",
  left: "ArrowLeft", right: "ArrowRight", up: "ArrowUp", down: "ArrowDown",
};
async function pressKey(page, name) {
  const [modifier, key] = name.startsWith("ctrl-") ? ["Control", name.slice(5)] : [null, name];
  if (modifier) await page.keyboard.down(modifier);
  await page.keyboard.press(keyNames[key] ?? key);
  if (modifier) await page.keyboard.up(modifier);
}
const issueBytes = await readFile(path.join(site, "RO#44.EXE"));
// Cut inside its archive: shorter than its data block records.
const truncated = issueBytes.subarray(0, issueBytes.length - 500000);
const { server, origin } = await startServer(site, {
  extra: { "/cut.EXE": truncated, "/elsewhere/ISSUE.EXE": issueBytes, "/100%.EXE": issueBytes,
           "/drop.EXE": issueBytes, "/stall.EXE": issueBytes },
  broken: { "/drop.EXE": "drop", "/stall.EXE": "stall" },
  headers: { "Content-Security-Policy": strictPolicy },
});

async function openPage(browser, query = "") {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  page.on("pageerror", (error) => fail(`the page threw: ${error.message}`));
  await watchPolicy(page);
  const client = await page.createCDPSession();
  await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: path.resolve(work, "downloads") });
  await page.goto(`${origin}/${query}`);
  return page;
}

// Every answer of the server carries the strict policy: anything the page does that it forbids (an
// inline script, a data: URL, eval) is reported by the browser and fails the test.
async function watchPolicy(page) {
  await page.evaluateOnNewDocument(() => {
    window.__vxViolations = [];
    document.addEventListener("securitypolicyviolation", (e) => window.__vxViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
}
async function checkPolicy(page, label) {
  const violations = await page.evaluate(() => window.__vxViolations ?? []);
  if (violations.length) fail(`${label}: the page broke the policy "${strictPolicy}": ${violations.join("; ")}`);
}

async function click(page, x, y, button = "left") {
  const at = await screenPoint(page, x, y);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}

async function play(page, { cmd, args }) {
  switch (cmd) {
    case "key": await pressKey(page, args[0]); break;
    // A mouse's notch, where the page's mouse stands: the keyboard tour never moves it onto the picture.
    case "wheel-up": await page.mouse.wheel({ deltaY: -100 }); break;
    case "wheel-down": await page.mouse.wheel({ deltaY: 100 }); break;
    case "esc-down": await page.keyboard.down("Escape"); break;
    case "esc-up": await page.keyboard.up("Escape"); break;
    case "move": {
      const at = await screenPoint(page, Number(args[0]), Number(args[1]));
      await page.mouse.move(at.x, at.y);
      break;
    }
    case "click": await click(page, Number(args[0]), Number(args[1])); break;
    case "tap": { // a finger on a touch screen, down about as long as a person's tap
      const at = await screenPoint(page, Number(args[0]), Number(args[1]));
      await page.touchscreen.touchStart(at.x, at.y);
      await sleep(60);
      await page.touchscreen.touchEnd();
      break;
    }
    case "frames": await sleep((Number(args[0]) * 1000) / 60); break;
    default: return false;
  }
  return true;
}

// Until the canvas shows the pixels of vxplay's shot NAME in SHOTS (the tour's unless given); false
// (and the capture kept) when it does not come to.
async function shows(page, name, timeoutMs = 15000, shotsFolder = shots) {
  const png = PNG.sync.read(await readFile(path.join(shotsFolder, `${name}.png`)));
  await setExpected(page, png);
  await waitTaken(page);
  const end = Date.now() + timeoutMs;
  let differing;
  while ((differing = await differingPixels(page)) !== 0 && Date.now() < end) await sleep(25);
  if (differing === 0) return true;
  await writeFile(path.join(work, `${name}.page.png`), await canvasPng(page));
  fail(`shot ${name}: ${differing} pixels differ from vxplay's (the page's is ${name}.page.png)`);
  return false;
}

async function downloaded(page, name, timeoutMs = 10000) {
  const link = await page.$(`#downloads a[download="${name}"]`);
  if (!link) return null;
  await link.click();
  const file = path.join(work, "downloads", name);
  try {
    await waitFor(`${name} to download`, () => fileExists(file), timeoutMs);
  } catch {
    return null;
  }
  await sleep(200);
  return readFile(file);
}

const storedBytes = async (title, file) =>
  readFile(path.join(extracted, file.endsWith(".PCX") ? `${title}.pcx` : `${title}.cp437.txt`));

// One tour in a page of its own: its steps played, every shot equal to vxplay's in SHOTS_FOLDER, the
// exit code, and every file it saves downloaded with the entry's stored bytes.
async function tour(browser, label, tourSteps, shotsFolder) {
  const page = await openPage(browser);
  await waitFor("the program to start", async () => (await stats(page)) !== null);
  const canvasRect = () => page.$eval("#screen", (c) => JSON.stringify(c.getBoundingClientRect()));
  const firstRect = await canvasRect();
  let shotCount = 0;
  let soundFrom = null;
  const saved = [];
  let exitCode = 0;
  for (const step of tourSteps) {
    if (await play(page, step)) continue;
    switch (step.cmd) {
      case "shot": if (await shows(page, step.args[0], 15000, shotsFolder)) shotCount++; break;
      case "settle":
        await waitTaken(page);
        await waitFor("the program to wait for input", async () => (await stats(page)).quietReads >= 10);
        break;
      case "sound-from": soundFrom = await stats(page); break;
      case "sound-to": {
        await sleep(300);
        const now = await stats(page);
        const heard = now.nonSilent - soundFrom.nonSilent;
        if (heard > 0) pass(`sound played while module 1 played: ${heard} frames not silent of ${now.played - soundFrom.played}, ${now.underruns} underruns, ${now.audioRate} Hz`);
        else fail(`no sound between sound-from and sound-to (audio ${now.audioState}, ${now.played} frames played)`);
        break;
      }
      case "saved": saved.push({ file: step.args[0], title: step.args.slice(1).join(" ") }); break;
      case "exit": exitCode = Number(step.args[0]); break;
      case "window": break; // the window's size: the page has its own
      default: fail(`unknown step ${step.cmd}`);
    }
  }
  const shotTotal = tourSteps.filter((s) => s.cmd === "shot").length;
  if (shotCount === shotTotal) pass(`${label}: ${shotCount} shots of the page equal vxplay's`);
  try {
    await waitFor("the program to end", async () => (await stats(page)).exitCode !== null, 10000);
    const code = (await stats(page)).exitCode;
    if (code === exitCode) pass(`${label}: the program ended with ${code}`);
    else fail(`${label}: the program ended with ${code}, not ${exitCode}`);
  } catch {
    fail(`${label}: the program did not end after the last step`);
  }
  for (const { file, title } of saved) {
    const bytes = await downloaded(page, file);
    if (!bytes) fail(`${file} was not offered for download`);
    else if (!bytes.equals(await storedBytes(title, file))) fail(`the downloaded ${file} does not hold the stored bytes of '${title}'`);
    else pass(`${file} downloaded with the stored bytes of '${title}'`);
  }
  if (saved.length) {
    const lastRect = await canvasRect();
    if (lastRect === firstRect) pass(`${label}: the picture stays where it was when a download is offered`);
    else fail(`${label}: the picture moved from ${firstRect} to ${lastRect} once a download was offered`);
  }
  await checkPolicy(page, label);
  const offered = await page.$$eval("#downloads a", (links) => links.map((a) => a.download));
  const unexpected = offered.filter((name) => !saved.some((s) => s.file === name));
  if (unexpected.length) fail(`${label}: files offered that the tour did not save: ${unexpected.join(", ")}`);
  await page.close();
}

const browser = await launchBrowser();
try {
  // ---- the tours: with the pointer, then by keyboard and wheel alone ---------------------------------
  await tour(browser, "the tour", steps, shots);
  await tour(browser, "the keyboard tour", keyboardSteps, keyboardShots);

  // ---- the attached program: page 6, right column, row 2; the way there tapped on a touch screen --------
  {
    const attached = await openPage(browser);
    await waitFor("the program to start", async () => (await stats(attached)) !== null);
    for (const step of ["key n", "key 0", "tap 320 240", "tap 100 450", "tap 100 450", "tap 100 450",
                        "tap 100 450", "tap 100 450"]) {
      const [cmd, ...args] = step.split(" ");
      await play(attached, { cmd, args });
      await waitTaken(attached);
      // Each step once the reader waits again: a press longer than a frame that falls while the reader
      // reads no input (a fade) is not a click, by the short-click rule, and a tap may take that long.
      await waitFor("the reader to wait again", async () => (await stats(attached)).quietReads >= 5);
    }
    if (await shows(attached, "taps-menu-6")) pass("taps turn the pages as clicks do: menu page 6 as vxplay shows it");
    await play(attached, { cmd: "click", args: ["400", "152"] });
    // The message stands on the text screen for two seconds, then the menu comes back.
    const seen = await waitFor("the start failure on the text screen", async () => {
      const text = await attached.$eval("#status", (e) => e.textContent);
      const mode = await attached.$eval("#screen", (c) => `${c.width}x${c.height}`);
      return text.startsWith("Cannot start") && mode === "640x400" ? text : null;
    }, 10000).catch(() => null);
    if (seen && seen.includes("VXKVIZ44.RUN")) pass(`the attached program: "${seen}", on the text screen`);
    else fail(`the attached program: no start failure on the text screen (status "${await attached.$eval("#status", (e) => e.textContent)}")`);
    const bytes = await downloaded(attached, "VXKVIZ44.RUN");
    const stored = await readFile(path.join(extracted, "VXKVIZ44.RUN")).catch(() => null);
    if (bytes && stored && bytes.equals(stored)) pass("the attached program downloads with its stored bytes");
    else fail(`the attached program was not offered with its stored bytes (${bytes ? bytes.length : "none"})`);
    // After its message the menu comes back.
    await waitFor("the menu to come back", async () => (await attached.$eval("#screen", (c) => c.width)) === 640 &&
      (await attached.$eval("#screen", (c) => c.height)) === 480, 10000)
      .then(() => pass("the menu comes back after the message"), () => fail("the menu did not come back"));
    await attached.close();
  }

  // ---- the sound as rendered: the intro's first half second equals the native rendering's ------------
  {
    const listened = await browser.newPage();
    await listened.setViewport({ width: 800, height: 600 });
    await listened.evaluateOnNewDocument(() => { window.vxRecordAudioSeconds = 3; });
    await listened.goto(`${origin}/`);
    await waitFor("the program to start", async () => (await stats(listened)) !== null);
    for (const key of ["i", "1", "1", "1", "0"]) {
      await listened.keyboard.press(key);
      await waitTaken(listened);
    }
    await sleep(2500);
    const page16 = new Int16Array(Uint8Array.from(Buffer.from(await listened.evaluate(() => window.vxRecordedAudio()), "base64")).buffer);
    const wav = await readFile(path.join(shots, "..", "intro.wav"));
    const data = wav.indexOf("data", 12, "latin1");
    const native16 = new Int16Array(wav.buffer.slice(wav.byteOffset + data + 8, wav.byteOffset + wav.length));
    const firstSound = (samples) => samples.findIndex((v) => v !== 0) & ~1;
    const [p0, n0] = [firstSound(page16), firstSound(native16)];
    const compared = 2 * 11025;
    if (p0 < 0 || n0 < 0 || page16.length < p0 + compared || native16.length < n0 + compared) {
      fail(`the intro's sound: too little to compare (page ${page16.length} samples from ${p0}, native ${native16.length} from ${n0})`);
    } else {
      let differing = 0;
      for (let i = 0; i < compared; i++) if (page16[p0 + i] !== native16[n0 + i]) differing++;
      if (differing === 0) pass(`the intro's first ${compared / 2} frames of sound equal the native rendering's`);
      else fail(`the intro's sound: ${differing} of ${compared} samples differ from the native rendering's`);
    }
    await listened.close();
  }

  // ---- another issue file: named in the query, or chosen while one is read ---------------------------
  {
    const other = await openPage(browser, "?issue=elsewhere/ISSUE.EXE");
    await waitFor("the program to start", async () => (await stats(other)) !== null);
    if (await shows(other, "question")) pass("?issue=URL reads that issue file");
    await other.keyboard.press("n");
    await waitTaken(other);
    const chooser = await other.$("#bar .issue-chooser");
    await chooser.uploadFile(path.join(site, "RO#44.EXE"));
    await waitFor("the chosen file to start", async () => (await stats(other))?.taken === 0 &&
      (await other.$eval("#status", (e) => e.textContent)).startsWith("RO#44.EXE:"));
    if (await shows(other, "question")) pass("a chosen issue file starts the reader afresh at its question");
    await other.close();
  }

  // ---- loading faults: each ends on the problem page with a way to try again -------------------------
  {
    // A served name that holds "%": read, and named as the user knows it.
    const percent = await openPage(browser, "?issue=100%25.EXE");
    try {
      await waitFor("the program to start", async () => (await stats(percent)) !== null);
      const name = await percent.$eval("#status", (e) => e.textContent);
      if ((await shows(percent, "question")) && name.startsWith("100%.EXE")) pass(`?issue=100%25.EXE reads 100%.EXE ("${name}")`);
      else fail(`?issue=100%25.EXE: the status says "${name}"`);
    } catch (error) {
      fail(`?issue=100%25.EXE: ${error.message}`);
    }
    await percent.close();
  }
  for (const [query, title, text] of [
    ["?issue=drop.EXE", "did not arrive whole", /broke off after [\d,]+ of [\d,]+ bytes/],
    ["?issue=stall.EXE", "The server does not answer", /Nothing came from the server for \d+ seconds/],
  ]) {
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail(`${query}: the page threw: ${error.message}`));
    await page.evaluateOnNewDocument(() => { window.vxStallMs = 2000; });
    await page.goto(`${origin}/${query}`);
    try {
      await waitFor(`the problem page for ${query}`, () => page.evaluate(() => document.body.dataset.state === "problem"), 15000);
      const shown = await page.$eval("#problem", (e) => e.innerText);
      const retry = await page.$eval("#retry-line", (e) => !e.hidden);
      if (shown.includes(title) && text.test(shown) && retry) pass(`${query}: "${shown.split("\n").slice(0, 2).join(" / ")}", with Try again`);
      else fail(`${query}: the problem page says "${shown}" (Try again ${retry ? "offered" : "missing"})`);
    } catch (error) {
      fail(`${query}: ${error.message} (the page shows "${await page.$eval("body", (e) => e.innerText)}")`);
    }
    await page.close();
  }
  {
    // Try again, once the server sends the file whole: the reader starts.
    const faults = { "/flaky.EXE": "drop" };
    const { server: flaky, origin: flakyOrigin } = await startServer(site, { extra: { "/flaky.EXE": issueBytes }, broken: faults });
    const page = await browser.newPage();
    await page.goto(`${flakyOrigin}/?issue=flaky.EXE`);
    await waitFor("the problem page", () => page.evaluate(() => document.body.dataset.state === "problem"), 15000).catch(() => {});
    delete faults["/flaky.EXE"];
    await page.click("#retry");
    if (await waitFor("the reader to start", async () => (await stats(page)) !== null, 15000).catch(() => false)) pass("Try again reads the issue once the server sends it whole");
    else fail(`Try again: the page shows "${await page.$eval("body", (e) => e.innerText)}"`);
    await page.close();
    flaky.closeAllConnections();
    flaky.close();
  }

  // ---- one wheel notch is one page, whatever the engine makes of it ---------------------------------
  {
    const page = await openPage(browser);
    await waitFor("the program to start", async () => (await stats(page)) !== null);
    const cases = [
      ["Chromium's notch", [[120, 0]], 1], ["Firefox's notch", [[114, 0]], 1], ["WebKit's notch", [[71, 0]], 1],
      ["three lines", [[3, 1]], 1], ["a page", [[1, 2]], 1], ["six notches of 71", Array(6).fill([71, 0]), 6],
      ["a touchpad's ten steps of 10 px", Array(10).fill([10, 0]), 1], ["a notch up", [[-114, 0]], 1],
    ];
    for (const [label, events, notches] of cases) {
      const before = (await stats(page)).queued;
      await page.evaluate((list) => {
        for (const [deltaY, deltaMode] of list) {
          document.getElementById("stage").dispatchEvent(new WheelEvent("wheel", { deltaY, deltaMode, bubbles: true, cancelable: true }));
        }
      }, events);
      const queued = (await stats(page)).queued - before;
      if (queued === notches) pass(`wheel: ${label} turns ${notches} page${notches > 1 ? "s" : ""}`);
      else fail(`wheel: ${label} turns ${queued} pages, not ${notches}`);
    }
    await page.close();
  }

  // ---- a phone: touch only, no keyboard, portrait and landscape ----------------------------------
  for (const [label, width, height] of [["portrait", 390, 844], ["landscape", 844, 390]]) {
    const phone = await browser.newPage();
    phone.on("pageerror", (error) => fail(`phone ${label}: the page threw: ${error.message}`));
    await watchPolicy(phone);
    await phone.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await phone.goto(`${origin}/`);
    const twin = () => phone.evaluate(() => window.vxScreenText());
    const tapAnswer = async (key) => {
      const button = await waitFor(`the answer ${key}`, () => phone.$(`#answers button[data-key="${key}"]`), 15000);
      const box = await button.boundingBox();
      await phone.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await waitTaken(phone);
    };
    const settle = async () => {
      await waitTaken(phone);
      await waitFor("the reader to wait", async () => (await stats(phone)).quietReads >= 5, 20000);
    };
    const tapAt = async (x, y, holdMs = 60) => {
      const at = await screenPoint(phone, x, y);
      await phone.touchscreen.touchStart(at.x, at.y);
      await sleep(holdMs);
      await phone.touchscreen.touchEnd();
      await settle();
    };
    try {
      await waitFor("the program to start", async () => (await stats(phone)) !== null);
      await tapAnswer("n");
      await tapAnswer("0");
      const rect = await phone.$eval("#screen", (c) => c.getBoundingClientRect().toJSON());
      // As wide as the screen in portrait; never under two thirds of what fits.
      const stageHeight = await phone.$eval("#stage", (e) => e.clientHeight);
      const fits = Math.min(width / 640, stageHeight / 480) * 640;
      const wide = label === "portrait" ? Math.abs(rect.width - width) < 1 : rect.width >= (2 / 3) * fits - 1;
      if (wide) pass(`phone ${label}: the picture is ${Math.round(rect.width)}x${Math.round(rect.height)} px (${Math.round((100 * rect.width) / fits)} % of what fits)`);
      else fail(`phone ${label}: the picture is ${Math.round(rect.width)}x${Math.round(rect.height)} px in ${width}x${height}`);
      await settle();
      await tapAt(320, 240); // the title picture: a tap goes on to the menu
      await waitFor("the menu", async () => (await twin())?.kind === "menu", 15000);
      const menu = await twin();
      const row = menu.rows[0];
      // A long press on the row is no click; a swipe that starts on it turns the page and opens nothing.
      await tapAt(row.x / 2, row.y / 2, 900);
      const afterLong = await twin();
      await phone.touchscreen.touchStart(...Object.values(await screenPoint(phone, row.x / 2, row.y / 2)));
      await phone.touchscreen.touchMove(...Object.values(await screenPoint(phone, row.x / 2 - 200, row.y / 2 + 5)));
      await phone.touchscreen.touchEnd();
      await settle();
      await sleep(1500);
      await settle();
      const afterSwipe = await twin();
      if (afterLong.kind === "menu" && JSON.stringify(afterLong.rows) === JSON.stringify(menu.rows)) pass(`phone ${label}: a long press on a row opens nothing`);
      else fail(`phone ${label}: a long press on a row gave ${afterLong.kind}`);
      if (afterSwipe.kind === "menu" && afterSwipe.rows[0]?.title !== row.title) pass(`phone ${label}: a swipe turns the menu page and opens no row`);
      else fail(`phone ${label}: a swipe left gave ${afterSwipe.kind} ${afterSwipe.rows?.[0]?.title}`);
      // Back to the first menu page with a swipe the other way, then the first entry by a tap.
      await phone.touchscreen.touchStart(...Object.values(await screenPoint(phone, 100, 200)));
      await phone.touchscreen.touchMove(...Object.values(await screenPoint(phone, 300, 205)));
      await phone.touchscreen.touchEnd();
      await settle();
      await waitFor("the first menu page", async () => (await twin())?.rows?.[0]?.title === row.title, 15000);
      await tapAt(row.x / 2, row.y / 2);
      await waitFor("the article", async () => (await twin())?.kind === "article", 15000);
      const article = await twin();
      const twinText = await phone.$eval("#twin", (e) => e.textContent);
      if (article.lines.length > 3 && twinText.includes(article.lines.find((l) => l.trim().length > 10))) {
        pass(`phone ${label}: a tap opens "${row.title}"; its page is in the text twin (${article.lines.length} lines)`);
      } else {
        fail(`phone ${label}: the article's text twin holds ${JSON.stringify(article.lines)}`);
      }
      const back = article.buttons.find((b) => b.name === "Back to the menu");
      await tapAt(back.x / 2, back.y / 2);
      await waitFor("the menu again", async () => (await twin())?.kind === "menu", 15000)
        .then(() => pass(`phone ${label}: the bar's back button, tapped, comes back to the menu`),
              () => fail(`phone ${label}: the back button's tap did not come back to the menu`));
    } catch (error) {
      fail(`phone ${label}: ${error.message}`);
      await writeFile(path.join(work, `phone-${label}.png`), await phone.screenshot());
    }
    await checkPolicy(phone, `phone ${label}`);
    await phone.close();
  }

  // ---- the text twin and the accessibility check --------------------------------------------------
  {
    const axeSource = await readFile(path.join(path.dirname(new URL(import.meta.url).pathname), "node_modules/axe-core/axe.min.js"), "utf8");
    const page = await openPage(browser);
    const axe = async (where) => {
      await page.evaluate(axeSource); // evaluated by the test, not loaded by the page: the policy stands
      const result = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id} (${v.nodes.length}: ${v.nodes.slice(0, 2).map((n) => n.target.join(" ")).join(", ")})`));
      if (result.length === 0) pass(`axe-core: no violation on ${where}`);
      else fail(`axe-core on ${where}: ${result.join("; ")}`);
    };
    const twin = () => page.evaluate(() => window.vxScreenText());
    await waitFor("the question", async () => (await twin())?.kind === "text", 15000);
    await axe("the music question");
    await page.keyboard.press("n");
    await waitFor("the display question", async () => (await twin())?.lines?.some((l) => l.includes("Choose a display")), 15000);
    await page.keyboard.press("0");
    await waitTaken(page);
    await waitFor("the reader to wait", async () => (await stats(page)).quietReads >= 5, 20000);
    await click(page, 320, 240);
    await waitFor("the menu", async () => (await twin())?.kind === "menu", 15000);
    const titles = await page.$$eval("#twin-body button", (b) => b.map((e) => e.textContent));
    if (titles.includes("Beköszöntő") && titles.length >= 5) pass(`the text twin lists the menu's entries as buttons: ${titles.slice(0, 4).join(", ")}…`);
    else fail(`the text twin's menu: ${JSON.stringify(titles)}`);
    const barButtons = await page.$$eval("#twin-buttons button", (b) => b.map((e) => e.textContent));
    if (barButtons.includes("Next menu page") && barButtons.includes("Quit")) pass(`the text twin names the bar's buttons: ${barButtons.join(", ")}`);
    else fail(`the text twin's bar: ${JSON.stringify(barButtons)}`);
    const live = await page.$eval("#twin-body", (e) => e.getAttribute("aria-live"));
    const hidden = await page.$eval("#screen", (e) => e.getAttribute("aria-hidden"));
    if (live === "polite" && hidden === "true") pass("the twin is a live region; the canvas is hidden from screen readers");
    else fail(`aria-live "${live}", the canvas's aria-hidden "${hidden}"`);
    await axe("the menu");
    // The twin's button for an entry opens it, as a click on its row does.
    // (as a screen reader activates it: it is off the screen)
    await page.$eval("#twin-body button", (button) => button.click());
    await waitFor("the article", async () => (await twin())?.kind === "article", 15000)
      .then(() => pass("the twin's button opens its entry"), () => fail("the twin's entry button opened nothing"));
    await axe("an article page");
    await page.close();
  }

  // ---- sound that cannot start: said in the bar, the reader goes on silent -----------------------------
  {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    // As Firefox without a sound server: the context stays suspended and its resume never settles.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(AudioContext.prototype, "state", { get: () => "suspended" });
      AudioContext.prototype.resume = () => new Promise(() => {});
    });
    await page.goto(`${origin}/`);
    await waitFor("the program to start", async () => (await stats(page)) !== null);
    for (const key of ["i", "1", "1", "1", "0"]) {
      await page.keyboard.press(key);
      await waitTaken(page);
    }
    const said = await waitFor("the bar to say so", async () => {
      const text = await page.$eval("#status", (e) => e.textContent);
      return text.startsWith("No sound") ? text : null;
    }, 15000).catch(() => null);
    // The reader goes on: Esc held ends the intro, the title picture closes on a key, the menu comes.
    await page.keyboard.down("Escape");
    await waitTaken(page);
    await sleep(300);
    await page.keyboard.up("Escape");
    await waitFor("the title picture", async () => (await page.$eval("#screen", (c) => c.height)) === 480 &&
      (await stats(page)).quietReads >= 5, 20000).catch(() => {});
    await page.keyboard.press(" ");
    const goesOn = await waitFor("the menu", async () => (await page.evaluate(() => window.vxScreenText()))?.kind === "menu", 15000)
      .then(() => true, () => false);
    if (said && goesOn) pass(`sound that cannot start: "${said}", and the reader goes on to the menu`);
    else fail(`sound that cannot start: the bar says "${await page.$eval("#status", (e) => e.textContent)}", the menu ${goesOn ? "came" : "did not come"}`);
    await page.close();
  }

  // ---- offline: a second visit with the server gone ---------------------------------------------
  {
    const { server: online, origin: home } = await startServer(site, { headers: { "Content-Security-Policy": strictPolicy } });
    const first = await browser.newPage();
    await first.goto(`${home}/`);
    await waitFor("the program to start", async () => (await stats(first)) !== null);
    const kept = await first.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100; i++) {
        const issue = await (await caches.open("vx44-issue")).keys();
        const pageFiles = await (await caches.open("vx44-page")).keys();
        if (issue.length === 1 && pageFiles.length >= 10) return true;
        await new Promise((r) => setTimeout(r, 100));
      }
      return false;
    });
    if (!kept) fail("offline: the worker did not keep the page and the issue");
    const manifest = await first.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const m = await (await fetch(link.href)).json();
      const icons = await Promise.all(m.icons.map(async (i) => (await fetch(i.src)).ok));
      return { name: m.name, display: m.display, icons: icons.length, ok: icons.every(Boolean) };
    });
    if (manifest.name && manifest.icons >= 2 && manifest.ok) pass(`installable: a manifest "${manifest.name}" (${manifest.display}) with ${manifest.icons} icons served`);
    else fail(`the manifest: ${JSON.stringify(manifest)}`);
    await first.close();
    online.closeAllConnections();
    await new Promise((resolve) => online.close(resolve));
    const second = await browser.newPage();
    second.on("pageerror", (error) => fail(`offline: the page threw: ${error.message}`));
    await second.setViewport({ width: 800, height: 600 });
    await second.goto(`${home}/?second=visit`);
    try {
      await waitFor("the program to start offline", async () => (await stats(second)) !== null, 15000);
      if (await shows(second, "question")) pass("offline: a second visit, the server gone, reads the last issue");
    } catch (error) {
      fail(`offline: ${error.message} (the page shows "${await second.$eval("body", (e) => e.innerText).catch(() => "nothing")}")`);
    }
    await second.close();
  }

  // ---- broken issue files ------------------------------------------------------------------------
  for (const [query, title, detail] of [
    ["?issue=NOTHERE.EXE", "The issue file is missing", /404/],
    // Named as the file the page loaded, once: not as the page's own copy, RO#44.EXE.
    ["?issue=cut.EXE", "The issue cannot be read", /cut\.EXE: (?!.*RO#44\.EXE)/],
  ]) {
    const broken = await openPage(browser, query);
    try {
      await waitFor(`the problem page for ${query}`, () => broken.evaluate(() => document.body.dataset.state === "problem"));
      const shown = await broken.$eval("#problem", (e) => e.innerText);
      if (shown.includes(title) && detail.test(shown)) pass(`${query}: "${shown.split("\n").slice(0, 3).join(" / ")}"`);
      else fail(`${query}: the problem page says "${shown}"`);
    } catch (error) {
      fail(`${query}: ${error.message}`);
    }
    await broken.close();
  }
} finally {
  await browser.close();
}

// ---- no WebAssembly: the page as a browser without it (or with it switched off) loads it --------------
{
  const plain = await launchBrowser();
  try {
    const page = await plain.newPage();
    await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
    await page.goto(`${origin}/`);
    const shown = await page.$eval("#problem", (e) => (e.hidden ? "" : e.innerText));
    if (shown.includes("cannot run the reader")) pass("without WebAssembly the page says so");
    else fail(`without WebAssembly the page shows "${shown}"`);
  } finally {
    await plain.close();
  }
}
server.close();

console.log(failures === 0 ? "PASS: the reader's web page" : `${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
