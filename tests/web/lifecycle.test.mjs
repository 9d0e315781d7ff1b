// The page's life on a phone: a reload keeps the data (the device ID), a hidden page stands still and is
// silent until shown again, and the browser's back button is the phone's back key (the exit pop-up, and its
// OK leaves the game).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { workDir, startServer, launchPhone, openGame, source } from './lib.mjs';

const deviceOf = async (game) => {
  const line = (await game.log()).find((l) => l.includes('platform: browser'));
  return /device ([0-9a-f]{16})/.exec(line || '')?.[1];
};

test('the page through reload, hiding and the back button', { timeout: 300000 }, async () => {
  const work = workDir();
  const server = await startServer(work.dir);
  const { browser, context } = await launchPhone();
  try {
    let game = await openGame(context, server.url, { seed: '11', 'ad-fill': '0' });
    const first = await deviceOf(game);
    assert.ok(first, 'a device ID');
    await game.tab.waitForFunction(() => pomi.persisted > 0, null, { timeout: 20000 });
    await game.wait(1);
    await game.tap(240, 400);  // into the game, so the reload comes mid-game
    await game.wait(4);
    assert.ok((await game.trace()).some((e) => e.ev === 'screen' && e.id === 'ingame'), 'the game started');
    await game.tab.close();
    game = await openGame(context, server.url, { seed: '11', 'ad-fill': '0' });
    assert.equal(await deviceOf(game), first, 'the device ID after a reload');

    // The sounds arrive coded for the transfer and the page restores them before the game reads them: each
    // as the desktop build made it, or at half the rate with half the samples where nothing audible is lost.
    const sounds = join(source, 'build/assets/sounds');
    const kinds = { same: 0, halved: 0 };
    for (const name of readdirSync(sounds).filter((n) => n.endsWith('.wav'))) {
      const desktop = readFileSync(join(sounds, name));
      const web = await game.readFile('/assets/sounds/' + name);
      if (web.length === desktop.length) {
        assert.ok(web.equals(desktop), `${name} as the desktop made it`);
        ++kinds.same;
      } else {
        assert.equal(web.readUInt32LE(24) * 2, desktop.readUInt32LE(24), `${name} at half the rate`);
        assert.equal(web.readUInt32LE(40), Math.ceil(desktop.readUInt32LE(40) / 4) * 2, `${name}: half the samples`);
        ++kinds.halved;
      }
    }
    assert.ok(kinds.same > 0 && kinds.halved > 0, JSON.stringify(kinds));

    // Hidden and shown again. Headless Chromium keeps every tab visible, so the page's visibility is set
    // and announced as a browser does when the phone leaves the app: the game is put away (its volume goes
    // to 0, its stage stops) and the sound is suspended; shown, both come back.
    await game.tap(240, 400);  // a first touch starts the sound, as browsers require
    await game.wait(1);
    const audio = () => game.tab.evaluate(() => Module.SDL2?.audioContext?.state);
    assert.equal(await audio(), 'running', 'sound after the first touch');
    const setHidden = (hidden) => game.tab.evaluate((hidden) => {
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const volumes = async () => (await game.trace()).filter((e) => e.ev === 'volume').map((e) => e.value);
    const before = (await volumes()).length;
    await setHidden(true);
    await game.wait(0.5);
    assert.deepEqual((await volumes()).slice(before), [0], 'hidden: the game is put away');
    assert.equal(await audio(), 'suspended', 'the sound is paused while hidden');
    await setHidden(false);
    await game.wait(0.5);
    assert.deepEqual((await volumes()).slice(before), [0, 1], 'shown: the game comes back');
    assert.equal(await audio(), 'running', 'the sound is back');

    // The back button opens the exit pop-up, a second closes it; open again, its OK leaves the game.
    const popups = async () => (await game.trace()).filter((e) => e.ev === 'popup' && e.code === 'exit').length;
    await game.tab.goBack();
    await game.wait(0.5);
    assert.equal(await popups(), 1, 'back opened the exit pop-up');
    await game.tab.goBack();
    await game.wait(0.5);
    await game.tab.goBack();
    await game.wait(0.5);
    assert.equal(await popups(), 2, 'back closed it and opened it again');
    // OK: the game quits and the page goes back past its entry, here to the tab's blank start.
    await game.touch('touchStart', [{ x: 90, y: 680, id: 1 }]);
    await game.frame();
    await game.touch('touchEnd', []);
    await game.tab.waitForURL('about:blank', { timeout: 20000 });
    assert.ok(game.messages.some((m) => m.includes('"ev":"quit"')), 'OK quit the game');
  } finally {
    await browser.close();
    await server.stop();
    work.remove();
  }
});
