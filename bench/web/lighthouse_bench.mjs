// Lighthouse's mobile performance score of the reader's page served compressed (FILE.br / FILE.gz as a
// production server sends them), beside a blank page from the same server in the same run.
// Usage: node lighthouse_bench.mjs SITE
import { startServer } from "../../tests/web/page_driver.mjs";
import { runLighthouse } from "../../tests/web/lighthouse.mjs";

const [site] = process.argv.slice(2);
const blank = Buffer.from('<!DOCTYPE html><html lang="en"><meta charset="utf-8"><meta name="viewport" content="width=device-width"><title>blank</title><p>blank</p>');
const { server, origin } = await startServer(site, { extra: { "/blank.html": blank }, compress: true });
try {
  const page = await runLighthouse(`${origin}/`);
  const anchor = await runLighthouse(`${origin}/blank.html`);
  const mb = (b) => `${(b / 1e6).toFixed(2)} MB`;
  console.log(`| Lighthouse 12 mobile performance, the page served compressed | ${page.score} (largest paint ${(page.lcp / 1000).toFixed(1)} s, layout shift ${page.cls.toFixed(2)}, ${mb(page.bytes)} sent) | a blank page from the same server: ${anchor.score} (largest paint ${(anchor.lcp / 1000).toFixed(1)} s) |`);
} finally {
  server.closeAllConnections();
  server.close();
}
