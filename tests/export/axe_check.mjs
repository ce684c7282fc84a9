// Runs axe-core on pages of an exported site in headless Chromium, at a phone's width and a desktop's,
// and prints every violation. Exit code 0 when there is none, 1 when there are, 2 when it cannot run.
// Usage: node axe_check.mjs CHROMIUM PAGE.html...
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const [chromium, ...pages] = process.argv.slice(2);
if (!chromium || pages.length === 0) {
  console.error('usage: node axe_check.mjs CHROMIUM PAGE.html...');
  process.exit(2);
}

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--allow-file-access-from-files'],
});
let violations = 0;
try {
  const tab = await browser.newPage();
  for (const width of [390, 1280]) {
    await tab.setViewport({ width, height: 844 });
    for (const page of pages) {
      await tab.goto(pathToFileURL(page).href, { waitUntil: 'load' });
      await tab.evaluate(axeSource);
      const result = await tab.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
      for (const v of result.violations) {
        violations += 1;
        console.log(`${page} at ${width} px: ${v.id} (${v.impact}): ${v.help}`);
        for (const node of v.nodes.slice(0, 3)) console.log(`    ${node.target.join(' ')}: ${node.failureSummary.split('\n').join(' ')}`);
      }
      console.log(`${page} at ${width} px: ${result.passes ? result.passes.length + ' rules passed, ' : ''}${result.violations.length} violations`);
    }
  }
} finally {
  await browser.close();
}
process.exit(violations === 0 ? 0 : 1);
