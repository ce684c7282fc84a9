// The reader's web page in headless Chromium: how long the page takes to show the music question, and
// the CPU the browser uses while the page waits on the first menu (without music, and with module 1
// playing into the audio worklet), each beside an anchor measured in the same run: a blank page's load,
// and the same browser showing a blank page for the same time. CPU is every process of the browser
// (page, GPU, audio service), from /proc, in percent of one core.
// Usage: node page_bench.mjs SITE SECONDS
import { readFile, readdir } from "node:fs/promises";
import { startServer, launchBrowser, sleep, stats, waitFor, waitTaken, screenPoint } from "../../tests/web/page_driver.mjs";

const [site, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg ?? 5);
const { server, origin } = await startServer(site, { extra: { "/blank.html": Buffer.from("<!DOCTYPE html><title>blank</title>") } });

// CPU time (ns) of `pid` and all its descendants.
async function treeCpuNs(root) {
  const parents = new Map();
  for (const name of await readdir("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = await readFile(`/proc/${name}/stat`, "utf8");
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch { /* gone */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === root) return true; return false; };
  let ns = 0;
  for (const pid of parents.keys()) {
    if (!inTree(pid)) continue;
    try {
      for (const task of await readdir(`/proc/${pid}/task`)) {
        ns += Number((await readFile(`/proc/${pid}/task/${task}/schedstat`, "utf8")).split(" ")[0]);
      }
    } catch { /* gone */ }
  }
  return ns;
}

async function cpuPercent(browser) {
  const pid = browser.process().pid;
  const ns0 = await treeCpuNs(pid);
  const t0 = process.hrtime.bigint();
  await sleep(seconds * 1000);
  const ns1 = await treeCpuNs(pid);
  const t1 = process.hrtime.bigint();
  return (100 * (ns1 - ns0)) / Number(t1 - t0);
}

async function click(page, x, y) {
  const at = await screenPoint(page, x, y);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.up();
}

async function readerPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  return page;
}

// To the first menu, and the pointer out of the way.
async function toMenu(page, keys) {
  await waitFor("the question", async () => ((await stats(page)) ?? { frames: 0 }).frames >= 1);
  for (const key of keys) {
    await page.keyboard.press(key);
    await waitTaken(page);
    await sleep(300);
  }
  if (keys[0] === "i") {
    await page.keyboard.down("Escape");
    await sleep(100);
    await page.keyboard.up("Escape");
  }
  await waitTaken(page);
  await waitFor("the title", async () => (await stats(page)).quietReads >= 10, 30000);
  await click(page, 320, 240);
  await waitTaken(page);
  await waitFor("the menu", async () => (await stats(page)).quietReads >= 20, 30000);
  const at = await screenPoint(page, 630, 476);
  await page.mouse.move(at.x, at.y);
  await waitTaken(page);
  await sleep(1000);
}

const rows = [];
const browser = await launchBrowser();
try {
  // Load: from the navigation to the music question on the canvas, five times.
  const loads = [];
  const blanks = [];
  for (let i = 0; i < 5; i++) {
    const blank = await readerPage(browser);
    let t0 = performance.now();
    await blank.goto(`${origin}/blank.html`);
    blanks.push(performance.now() - t0);
    await blank.close();
    const page = await readerPage(browser);
    t0 = performance.now();
    await page.goto(`${origin}/`);
    await waitFor("the question", async () => ((await stats(page)) ?? { frames: 0 }).frames >= 1, 30000, 5);
    loads.push(performance.now() - t0);
    await page.close();
  }
  const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)];
  rows.push(["page load to the music question (median of 5)", `${median(loads).toFixed(0)} ms`,
             `a blank page from the same server: ${median(blanks).toFixed(0)} ms`]);

  const idle = await readerPage(browser);
  await idle.goto(`${origin}/blank.html`);
  const blankCpu = await cpuPercent(browser);
  await idle.close();
  for (const [label, keys] of [["no music", ["n", "0"]], ["module 1 playing (Amiga 500 style, 22,050 Hz)", ["i", "1", "1", "1", "0"]]]) {
    const page = await readerPage(browser);
    await page.goto(`${origin}/`);
    await toMenu(page, keys);
    const before = await stats(page);
    const cpu = await cpuPercent(browser);
    const after = await stats(page);
    const sound = after.played > before.played ? `, ${after.nonSilent - before.nonSilent} frames of sound, ${after.underruns - before.underruns} underruns` : "";
    rows.push([`idle CPU of the page on the menu, ${label}`, `${cpu.toFixed(1)} % of a core${sound}`,
               `the browser on a blank page: ${blankCpu.toFixed(1)} %`]);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
for (const [what, figure, anchor] of rows) console.log(`| ${what} | ${figure} | ${anchor} |`);
