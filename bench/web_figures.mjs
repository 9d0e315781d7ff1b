// Figures of the web build, run by hand after `scripts/test-web.sh` has installed what it needs:
//   node bench/web_figures.mjs [runs]
// Transfer of a first visit (what the page loads, compressed as pomi-server sends it) and of the wasm alone;
// time from navigation to the page's first frame and to the title screen (the trace's "screen intro"), in
// headless Chromium against a loopback server, median of `runs` (default 5) fresh visits; then the frame
// cost of each scene the popcorn script passes through: each main-loop iteration's wall time on the page's
// main thread and its thread CPU from the browser's trace (the game's update and its draw submission, what
// bench_scene_frames times on the desktop, where `--screen 960x1600` gives the page's drawable; the GPU
// process's rasterising is not in it), divided by the game frames it ran, by the scene it ran in.
import { workDir, startServer, launchPhone, openGame, playScriptInPage } from '../tests/web/lib.mjs';
import { script } from '../tests/web/popcorn-script.mjs';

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

  const visit = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const game = await openGame(visit, server.url, { seed: '11', 'ad-fill': '0' });
  await game.tab.evaluate(() => {
    pomi.frameCost = {};
    let started = 0, frame = 0;
    Module.preMainLoop = () => {
      started = performance.now();
      frame = Math.round((Module.pomiTime || 0) * 60);
    };
    Module.postMainLoop = () => {
      const frames = Math.round((Module.pomiTime || 0) * 60) - frame;
      if (frames < 1) return;
      const scene = pomi.trace.findLast((e) => e.ev === 'scene')?.n ?? 0;
      (pomi.frameCost[scene] ||= []).push((performance.now() - started) / frames);
      // Names the iteration in the browser's trace, whose animation-frame event holds its thread CPU time.
      console.timeStamp(`pomi ${scene} ${frames}`);
    };
  });
  await browser.startTracing(game.tab, { categories: ['devtools.timeline'] });
  await playScriptInPage(game.tab, script.replace(/^(screenshot .*|quit)$/gm, ''));
  const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  const costs = await game.tab.evaluate(() => pomi.frameCost);
  // Thread CPU of each main-loop iteration (`tdur`): the wall time above less the waits and whatever else
  // the machine ran meanwhile.
  const cpu = {};
  const stamps = events.filter((e) => e.name === 'TimeStamp' && /^pomi /.test(e.args?.data?.message));
  const iterations = events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X' && e.tdur !== undefined);
  for (const it of iterations) {
    const stamp = stamps.find((s) => s.pid === it.pid && s.tid === it.tid && s.ts >= it.ts && s.ts <= it.ts + it.dur);
    if (!stamp) continue;
    const [, scene, frames] = stamp.args.data.message.split(' ');
    (cpu[scene] ||= []).push(it.tdur / 1000 / Number(frames));
  }
  const at = (xs, q) => xs.sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];
  const figures = (xs) => xs?.length ? `median ${at(xs, 0.5).toFixed(2)}, p90 ${at(xs, 0.9).toFixed(2)}, p99 ${at(xs, 0.99).toFixed(2)}` : 'none';
  console.log('ms a game frame on the page\'s main thread: wall time of the iteration, and its thread CPU');
  for (const [scene, ms] of Object.entries(costs))
    console.log(`scene ${scene}: ${ms.length} iterations; wall ${figures(ms)}; CPU ${figures(cpu[scene])}`);
  await visit.close();
} finally {
  await browser.close();
  await context.close().catch(() => {});
  await server.stop();
  work.remove();
}
