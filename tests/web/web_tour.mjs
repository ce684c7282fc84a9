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
  screenPoint, fileExists,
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
const { server, origin } = await startServer(site, { "/cut.EXE": truncated, "/elsewhere/ISSUE.EXE": issueBytes });

async function openPage(browser, query = "") {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  page.on("pageerror", (error) => fail(`the page threw: ${error.message}`));
  const client = await page.createCDPSession();
  await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: path.resolve(work, "downloads") });
  await page.goto(`${origin}/${query}`);
  return page;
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

  // ---- broken issue files ------------------------------------------------------------------------
  for (const [query, title, detail] of [
    ["?issue=NOTHERE.EXE", "The issue file is missing", /404/],
    ["?issue=cut.EXE", "The issue cannot be read", /RO#44\.EXE/],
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
