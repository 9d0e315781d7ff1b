// Figures of the web build, run by hand after `scripts/test-web.sh` has installed what it needs:
//   node bench/web_figures.mjs [runs]
// Transfer of a first visit (what the page loads, compressed as pomi-server sends it) and of the wasm alone;
// time from navigation to the page's first frame and to the title screen (the trace's "screen intro"), in
// headless Chromium against a loopback server, median of `runs` (default 5) fresh visits.
import { workDir, startServer, launchPhone, openGame } from '../tests/web/lib.mjs';

const runs = Number(process.argv[2] || 5);
const work = workDir();
const server = await startServer(work.dir);
const { browser, context } = await launchPhone();
try {
  let total = 0;
  const sizes = {};
  for (const file of ['', 'pomi-kitchen.js', 'pomi-kitchen.wasm', 'pomi-kitchen.data', 'manifest.webmanifest', 'icon-192.png']) {
    const r = await fetch(`${server.url}/play/${file}`, { headers: { 'Accept-Encoding': 'gzip' } });
    const bytes = Number(r.headers.get('content-length'));
    sizes[file || 'index.html'] = bytes;
    total += bytes;
    await r.arrayBuffer();
  }
  console.log('transfer (gzip):', Object.entries(sizes).map(([f, b]) => `${f} ${(b / 1e6).toFixed(2)} MB`).join(', '));
  console.log(`first visit ${(total / 1e6).toFixed(2)} MB, wasm alone ${(sizes['pomi-kitchen.wasm'] / 1e6).toFixed(2)} MB`);

  const first = [], title = [];
  for (let i = 0; i < runs; ++i) {
    const visit = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const start = Date.now();
    const game = await openGame(visit, server.url, { seed: '11', 'ad-fill': '0' });
    first.push(await game.tab.evaluate(() => pomi.firstFrameMs));
    await game.tab.waitForFunction(() => pomi.trace.some((e) => e.ev === 'screen' && e.id === 'intro'), null, { timeout: 60000 });
    title.push(Date.now() - start);
    await visit.close();
  }
  const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  console.log(`first frame ${median(first).toFixed(0)} ms, title ${median(title)} ms after navigation (median of ${runs})`);
} finally {
  await browser.close();
  await context.close().catch(() => {});
  await server.stop();
  work.remove();
}
