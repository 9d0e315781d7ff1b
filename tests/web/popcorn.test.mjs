// Popcorn played by touch in Debian's Chromium as a phone, against the bundled server serving the web build:
// the title, the popcorn card, the recipe, the decoration, the ending (three bites, a stroke, a sticker, the
// drawing baked, a photo saved, a background photo picked in the file chooser, the picture shared without and
// with a share sheet) and replay. The touches are touch events on the page's canvas, on the game frames the
// desktop's script player would use, except the gestures a file chooser and a share sheet need, which are the
// browser's own touches; the trace must show what the desktop e2e checks, and every screenshot must match the
// desktop build's at the same moment of the same script.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { workDir, startServer, launchPhone, openGame, playDesktop, playScriptInPage, compareShots, makePng, pixelsOf }
  from './lib.mjs';
import { script } from './popcorn-script.mjs';

test('popcorn by touch in the browser, to the ending and back, as on the desktop', { timeout: 600000 }, async () => {
  const work = workDir();
  const shots = process.env.POMI_WEB_SHOTS || join(work.dir, 'shots');
  mkdirSync(shots, { recursive: true });
  const server = await startServer(work.dir);
  const { browser, context } = await launchPhone();
  try {
    // The "photo library": one landscape picture, teal with a yellow band at its left end.
    const library = join(work.dir, 'library.png');
    writeFileSync(library, makePng(1600, 600, (x) => (x < 200 ? [240, 200, 40] : [30, 160, 160])));
    const desktop = playDesktop(work.dir, script.replace(/^screenshot (\S+)$/gm, (_, f) => `screenshot ${join(shots, 'desktop-' + f)}`),
      ['--seed', '11', '--ad-fill', '0', '--server', server.url, '--data-dir', join(work.dir, 'desktop-data'),
       '--pick-photo', library]);
    const game = await openGame(context, server.url, { seed: '11', 'ad-fill': '0' });
    const downloads = [];
    game.tab.on('download', (d) => downloads.push(d.suggestedFilename()));

    // The script in pieces between its gestures, each gesture a touch of the browser's own with the test's
    // part in what it opens.
    const pieces = script.split(/^tap (\d+) (\d+)\s*# gesture$/m);
    assert.equal(pieces.length, 10, 'three gestures in the script');
    const [toBackground, bgX, bgY, toShare, shareX, shareY, betweenShares, , , rest] = pieces;
    const pictures = {};
    const play = async (part) => Object.assign(pictures, await playScriptInPage(game.tab, part));
    const choose = async () => {
      const chooser = game.tab.waitForEvent('filechooser', { timeout: 30000 });
      await game.tap(Number(bgX), Number(bgY));
      return chooser;
    };
    // The picked photo lies behind the dish, turned by 90 degrees: teal where the chef and table were, its
    // yellow left end along the top.
    const assertBackground = async (png, what) => {
      const [low, top] = await pixelsOf(game.tab, png, [[30, 400], [30, 60]]);
      const near = (a, b) => a.every((v, k) => Math.abs(v - b[k]) <= 8);
      assert.ok(near(low, [30, 160, 160]) && near(top, [240, 200, 40]), `${what}: the photo is not the background (${low}; ${top})`);
    };
    await play(toBackground);
    const chooser = await choose();
    assert.equal(await chooser.element().getAttribute('accept'), 'image/*', 'the chooser asks for pictures');
    assert.ok(!chooser.isMultiple(), 'one picture');
    await chooser.setFiles(library);
    await play(toShare);
    await assertBackground(pictures['ending-background.png'], 'picked');

    // The chooser's other answers change nothing: backed out of (its cancel event), closed without a word (a
    // browser without that event: the button must still open a chooser next time), and a file that is no
    // picture, which the log says was refused.
    await (await choose()).element().dispatchEvent('cancel');
    await choose();
    const notPicture = await choose();
    await notPicture.setFiles({ name: 'notes.png', mimeType: 'image/png', buffer: Buffer.from('no picture here\n') });
    await game.tab.waitForFunction(() => pomi.log.some((l) => l.includes('refused')), null, { timeout: 30000 });
    await assertBackground((await playScriptInPage(game.tab, 'screenshot now.png'))['now.png'], 'after the other answers');
    const log = await game.log();
    const refusals = log.filter((l) => l.includes('refused'));
    assert.equal(refusals.length, 1, refusals.join('\n'));
    assert.match(refusals[0], /\[warn\] \[EndingScreen\] photo \/tmp\/picked-[0-9]+\.png refused: /);
    assert.equal(log.filter((l) => l.includes('earlier chooser closed')).length, 1, 'only the unanswered chooser was left open');

    // Shared where the browser has no share sheet (as headless Chromium), then with a stand-in for one that
    // keeps what it is given: no real share sheet is opened here.
    await game.tap(Number(shareX), Number(shareY));
    await play(betweenShares);
    await game.tab.evaluate(() => {
      window.pomiShared = [];
      navigator.canShare = (data) => Array.isArray(data?.files) && data.files.length > 0;
      navigator.share = async (data) => {
        const active = navigator.userActivation.isActive;
        const files = await Promise.all(data.files.map(async (f) => ({ name: f.name, type: f.type, size: f.size,
          head: Array.from(new Uint8Array(await f.slice(0, 8).arrayBuffer())) })));
        pomiShared.push({ title: data.title, files, active });
      };
    });
    await game.tap(Number(shareX), Number(shareY));
    await play(rest);
    const restFrom = await game.tab.evaluate(() => Module.pomiScriptFrom);
    const taken = Object.entries(pictures).map(([name, bytes]) => {
      writeFileSync(join(shots, 'web-' + name), bytes);
      return join(shots, 'web-' + name);
    });
    const trace = await game.trace();
    writeFileSync(join(shots, 'web-trace.jsonl'), trace.map((e) => JSON.stringify(e)).join('\n') + '\n');
    writeFileSync(join(shots, 'web-log.txt'), (await game.log()).join('\n') + '\n');
    const desktopTrace = await desktop;

    const scenes = trace.filter((e) => e.ev === 'scene').map((e) => e.n);
    assert.deepEqual(scenes, [0, 1, 2, 15, 0], 'scene order');
    // The same script on the same frames: each scene begins when it does on the desktop, within a quarter
    // second. Not to the frame: the server's answers and the ad stand-in's loads come on wall time, and a
    // loaded machine runs the browser's frames late, so what waits on them can move by a few frames.
    const desktopScenes = desktopTrace.filter((e) => e.ev === 'scene');
    assert.deepEqual(desktopScenes.map((e) => e.n), scenes, 'the desktop played the same scenes');
    // The test's own steps at the gestures take game time the desktop does not spend: a scene after them is
    // timed from where the script's last piece began, which on the desktop is the frame after the last
    // share's tap let go.
    const desktopRest = desktopTrace.filter((e) => e.ev === 'file' && e.op === 'share').at(-1).t + 1 / 60;
    trace.filter((e) => e.ev === 'scene').forEach((e, i) => {
      const from = e.t > restFrom ? [restFrom, desktopRest] : [0, 0];
      const [t, td] = [e.t - from[0], desktopScenes[i].t - from[1]];
      assert.ok(Math.abs(t - td) < 0.25, `scene ${e.n} at ${t} s, on the desktop at ${td} s (from ${from})`);
    });
    const t15 = trace.find((e) => e.ev === 'scene' && e.n === 15).t;
    const saved = trace.find((e) => e.ev === 'toast' && e.text.startsWith('File saved! '));
    assert.ok(saved, 'a saved-photo toast: ' + JSON.stringify(trace.filter((e) => e.ev === 'toast')));
    const at15 = (pred) => trace.filter((e) => Math.abs(e.t - t15) < 0.001 && pred(e)).length;
    assert.equal(at15((e) => e.ev === 'sound' && e.bank === 'game' && e.index === 2), 1, 'game sound 2 as the ending opens');
    assert.equal(at15((e) => e.ev === 'music' && e.index === 1), 1, 'the ending music as it opens');
    const bites = trace.filter((e) => e.ev === 'sound' && e.bank === 'game' && e.index === 4 && e.t >= t15 && e.t < saved.t);
    assert.equal(bites.length, 3, 'three bites');

    // Scene 1's key timings, from the prop clicks (knob, butter pack, corn, salt), as the desktop e2e reads them.
    const scene1 = trace.find((e) => e.ev === 'scene' && e.n === 1).t;
    const sounds = (index, bank = 'game', after = scene1) =>
      trace.filter((e) => e.ev === 'sound' && e.bank === bank && e.index === index && e.t >= after - 1e-9).map((e) => e.t);
    const [, butter, corn, salt] = sounds(0);
    const near = (index, start, offset, bank = 'game') => {
      const t = sounds(index, bank, start).find((t) => t < start + offset + 0.5);
      assert.ok(t !== undefined && Math.abs(t - start - offset) < 1e-6, `sound ${bank}/${index} ${offset} s after ${start}`);
    };
    near(9, butter, 0.6);
    near(12, corn, 0.3);
    near(10, salt, 3.5);
    near(6, salt, 9.5, 'common');

    // The photo: in the data folder under the toast's path, a 480 x 800 PNG, handed to the media scan and
    // so offered as a download.
    const path = saved.text.slice('File saved! '.length);
    assert.match(path, /^\/sdcard\/ROZIVEDID\/[0-9]{13}\.png$/);
    assert.ok(trace.some((e) => e.ev === 'file' && e.op === 'scan' && e.path === path), 'the photo was scanned');
    const photo = await game.readFile('/data' + path);
    assert.equal(photo.subarray(1, 4).toString(), 'PNG');
    assert.equal(photo.readUInt32BE(16), 480);
    assert.equal(photo.readUInt32BE(20), 800);
    // Each share saved the picture again, and each save is offered as a download (the first share, with no
    // share sheet, once); the second also goes to the share sheet: one PNG file under the saved name, the
    // share chooser's title, while the tap's user activation lasts (a browser refuses a share without it).
    const shared = trace.filter((e) => e.ev === 'file' && e.op === 'share').map((e) => e.path);
    assert.equal(shared.length, 2, 'two shares');
    const name = (p) => p.split('/').pop();
    assert.deepEqual(downloads, [path, ...shared].map(name), 'each saved photo is offered as a download, once');
    const sheet = await game.tab.evaluate(() => pomiShared);
    assert.equal(sheet.length, 1, 'one share sheet');
    assert.equal(sheet[0].title, 'SHARE');
    assert.ok(sheet[0].active, 'shared within the touch\'s user activation');
    assert.equal(sheet[0].files.length, 1, 'one file shared');
    const [file] = sheet[0].files;
    assert.deepEqual([file.name, file.type], [name(shared[1]), 'image/png']);
    assert.deepEqual(file.head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'a PNG signature');
    assert.equal(file.size, (await game.readFile('/data' + shared[1])).length, 'the whole saved picture');

    // Each screenshot beside the desktop's at the same frame of the same script. Left out: the banner strip,
    // the ad stand-in's placeholder laid out in device pixels (960 wide here, 480 there), and on the title
    // the house-ad banner, which the server picks per visit, with the logo dropping in below it (where it
    // is at 1.5 s follows the start-up's wall time: 40 units apart on a loaded machine). The rest differs by the two CPU rasterisers'
    // edges and the scaling to 240 x 400: measured a mean of 0.2-1.8 of 255 and at most 0.8 % of pixels off
    // by more than 48 (the photo toast's text). A wrong scene, a missing prop or a shifted layout is far
    // beyond a mean of 4 or 2 % of pixels. Where a gesture came before, the last save's toast is left out
    // too: it shows for 2 s, and the test's round trips at the gesture, on wall time, take game time the
    // desktop does not spend (0.25 s at a load of 10), so the toast may have faded on the web side.
    const report = [];
    const afterGesture = ['ending-background.png', 'ending-replayed.png'];
    for (const web of taken) {
      const name = web.split('/').pop().slice('web-'.length);
      const ignore = [[0, 750, 480, 50], ...(name === 'title.png' ? [[0, 0, 480, 180]] : []),
                      ...(afterGesture.includes(name) ? [[0, 650, 480, 75]] : [])];
      const d = await compareShots(game.tab, web, join(shots, 'desktop-' + name), ignore);
      report.push({ name, mean: d.mean, far: d.farShare * 100 });
    }
    console.log(report.map((r) => `${r.name}: mean ${r.mean.toFixed(2)}, far ${r.far.toFixed(2)} %`).join('\n'));
    // The title at 1.5 s is mid-animation (the pulsing start button, the logo's drop left out above), and
    // when it began follows start-up work done on wall time (server answers, atlas uploads): measured up to
    // a mean of 7.6 and 5.8 % with the logo, 2.5 and 1.6 % without it; its bound is a mean of 8 and 6 %.
    for (const r of report) {
      const [mean, far] = r.name === 'title.png' ? [8, 6] : [4, 2];
      assert.ok(r.mean < mean && r.far < far, `${r.name} differs from the desktop's: mean ${r.mean}, far ${r.far} %`);
    }
  } finally {
    await browser.close();
    await server.stop();
    if (!process.env.POMI_WEB_SHOTS) work.remove();
  }
});
