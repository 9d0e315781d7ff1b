// Shared by the browser tests: the bundled server serving the built page, Debian's Chromium as a phone
// (touch, 480 x 800 at device scale 2), touches and waits timed on the game's own clock, and picture compares
// done by the browser itself.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { deflateSync } from 'node:zlib';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

export const source = resolve(new URL('.', import.meta.url).pathname, '../..');
export const bin = process.env.POMI_BIN_DIR || join(source, 'build/bin');
export const page = process.env.POMI_WEB_PAGE || join(source, 'build-web/page');

export function workDir() {
  const dir = mkdtempSync(join(tmpdir(), 'pomi-web-'));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

/// pomi-server on a free loopback port with the page under /play/; resolves to { url, stop }.
export async function startServer(work) {
  const server = spawn(join(bin, 'pomi-server'), ['--port', '0', '--config', join(source, 'server/config/default.json'),
    '--db', join(work, 'server.sqlite'), '--static', join(bin, '../server-static'), '--page', page],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  server.stderr.on('data', (d) => { errors += d; });
  const url = await new Promise((ok, fail) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /^listening on (\S+)/m.exec(out);
      if (m) ok(m[1]);
    });
    server.on('exit', (code) => fail(new Error(`pomi-server ended (${code}): ${errors}`)));
  });
  return { url, stop: () => new Promise((done) => { server.once('exit', done); server.kill(); }) };
}

export function chromiumPath() {
  if (process.env.POMI_CHROMIUM) return process.env.POMI_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = join(dir, name);
      if (dir && existsSync(p)) return p;
    }
  }
  return null;
}

/// Chromium as a phone. The network is closed here: the flags keep Chromium from calling out.
export async function launchPhone() {
  const executablePath = chromiumPath();
  if (!executablePath) throw new Error('no chromium on PATH (set POMI_CHROMIUM)');
  const browser = await chromium.launch({ executablePath, headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic',
           // WebGL on the CPU (SwiftShader through ANGLE): machines here have no GPU.
           '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
  const context = await browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 2,
    isMobile: true, hasTouch: true });
  return { browser, context };
}

/// Opens the game with the given page options (?seed=11&…) and waits for its first frame.
export async function openGame(context, url, options = {}) {
  const tab = await context.newPage();
  const messages = [];
  tab.on('console', (m) => messages.push(m.text()));
  tab.on('pageerror', (e) => messages.push('pageerror: ' + e.message));
  const query = new URLSearchParams({ trace: '', ...options }).toString();
  await tab.goto(`${url}/play/?${query}`);
  await tab.waitForFunction(() => window.pomi && pomi.firstFrameMs !== null, null, { timeout: 60000 });
  return new Game(tab, messages);
}

export class Game {
  constructor(tab, messages) {
    this.tab = tab;
    this.messages = messages;
    this.at = 0;  // game seconds the script has reached
    this.cdp = null;
  }
  async now() { return this.tab.evaluate(() => Module.pomiTime || 0); }
  /// Waits until the game clock reaches `t` seconds (wall time is whatever the browser needs).
  async until(t) {
    await this.tab.waitForFunction((t) => (Module.pomiTime || 0) >= t - 1e-9, t, { polling: 'raf', timeout: 120000 });
  }
  async wait(seconds) {
    this.at = Math.max(this.at, await this.now()) + seconds;
    await this.until(this.at);
  }
  async frame() { await this.until((await this.now()) + 1 / 60); }
  async touch(type, points) {
    this.cdp ??= await this.tab.context().newCDPSession(this.tab);
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  async tap(x, y) {
    await this.touch('touchStart', [{ x, y, id: 1 }]);
    await this.frame();
    await this.touch('touchEnd', []);
    await this.frame();
  }
  /// Finger down, a move every frame along the line for `seconds`, up.
  async drag(x1, y1, x2, y2, seconds) {
    const frames = Math.max(1, Math.round(seconds * 60));
    await this.touch('touchStart', [{ x: x1, y: y1, id: 1 }]);
    for (let i = 1; i <= frames; ++i) {
      await this.frame();
      await this.touch('touchMove', [{ x: x1 + (x2 - x1) * i / frames, y: y1 + (y2 - y1) * i / frames, id: 1 }]);
    }
    await this.frame();
    await this.touch('touchEnd', []);
    await this.frame();
  }
  async shot(path) {
    await this.tab.screenshot({ path });
    return path;
  }
  async trace() { return this.tab.evaluate(() => pomi.trace); }
  async log() { return this.tab.evaluate(() => pomi.log); }
  async readFile(path) { return Buffer.from(await this.tab.evaluate((p) => pomi.readFile(p), path), 'base64'); }
}

/// Plays the same script on the desktop build (headless), for its screenshots; resolves to its trace.
export function playDesktop(work, script, args) {
  writeFileSync(join(work, 'desktop.txt'), script);
  const trace = join(work, 'desktop-trace.jsonl');
  return new Promise((ok, fail) => {
    const game = spawn(join(bin, 'pomi-kitchen'), ['--headless', '--screen', '480x800', '--script',
      join(work, 'desktop.txt'), '--trace', trace, ...args], { stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    let errors = '';
    game.stderr.on('data', (d) => { errors += d; });
    game.on('exit', (code) => code === 0 ? ok(readFileSync(trace, 'utf8').trim().split('\n').map((l) => JSON.parse(l)))
                                         : fail(new Error(`desktop game ended with ${code}: ${errors.slice(-2000)}`)));
  });
}

/// How far two screenshots differ, measured in the browser: both scaled to 240 x 400 (which also evens out
/// the device scale), then over what `ignore` leaves (rectangles in stage units, 480 x 800) the mean absolute
/// difference per channel (0-255) and the share of pixels that differ by more than 48 in some channel.
export async function compareShots(tab, pathA, pathB, ignore = []) {
  const a = readFileSync(pathA).toString('base64');
  const b = readFileSync(pathB).toString('base64');
  return tab.evaluate(async ([a, b, ignore]) => {
    const load = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = new OffscreenCanvas(240, 400);
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, 240, 400);
      return g.getImageData(0, 0, 240, 400).data;
    };
    const [pa, pb] = await Promise.all([load(a), load(b)]);
    const skipped = (x, y) => ignore.some(([l, t, w, h]) => x * 2 >= l && x * 2 < l + w && y * 2 >= t && y * 2 < t + h);
    let sum = 0, far = 0, count = 0;
    for (let y = 0; y < 400; ++y) {
      for (let x = 0; x < 240; ++x) {
        if (skipped(x, y)) continue;
        const i = (y * 240 + x) * 4;
        let worst = 0;
        for (let k = 0; k < 3; ++k) {
          const d = Math.abs(pa[i + k] - pb[i + k]);
          sum += d;
          worst = Math.max(worst, d);
        }
        if (worst > 48) ++far;
        ++count;
      }
    }
    return { mean: sum / (count * 3), farShare: far / count };
  }, [a, b, ignore]);
}

/// Plays a game script (the desktop's script language) inside the page on the game's own frames, counted as
/// the desktop's script player counts them: each touch is a DOM TouchEvent on the canvas, dispatched after
/// the frame before the one that must see it, so the browser's input path (SDL's touch handling, the
/// canvas's coordinates) takes it as a finger's. A screenshot is the canvas as drawn that frame.
/// Resolves to { name: PNG bytes } for the script's screenshots; Module.pomiScriptFrom is then the game time
/// of the frame after which its first command went out.
export async function playScriptInPage(tab, script) {
  const shots = await tab.evaluate((text) => new Promise((done, fail) => {
    const canvas = document.getElementById('canvas');
    const commands = text.split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean)
      .map((l) => l.split(/\s+/)).map(([op, ...a]) => ({ op, a, n: a.map(Number) }));
    const touches = new Map();
    const send = (type, id, x, y) => {
      const rect = canvas.getBoundingClientRect();
      const touch = new Touch({ identifier: id, target: canvas, clientX: rect.left + x, clientY: rect.top + y,
                                pageX: rect.left + x, pageY: rect.top + y, screenX: x, screenY: y });
      if (type === 'touchend') touches.delete(id); else touches.set(id, touch);
      canvas.dispatchEvent(new TouchEvent(type, { touches: [...touches.values()], targetTouches: [...touches.values()],
        changedTouches: [touch], bubbles: true, cancelable: true }));
    };
    const shots = {};
    let next = 0, resumeAt = 0, op = null, frame = 0, startFrame = null;
    const step = (now) => {
      if (op && op.kind === 'tapUp') { send('touchend', 1, op.x, op.y); op = null; resumeAt = now + 1; return; }
      if (op && op.kind === 'drag') {
        if (op.step < op.steps) {
          ++op.step;
          const f = op.step / op.steps;
          send('touchmove', 1, op.x + (op.x2 - op.x) * f, op.y + (op.y2 - op.y) * f);
        } else {
          send('touchend', 1, op.x2, op.y2);
          op = null;
          resumeAt = now + 1;
        }
        return;
      }
      while (next < commands.length && now >= resumeAt) {
        const { op: name, a, n } = commands[next++];
        if (name === 'wait') { resumeAt = now + Math.round(n[0] * 60); }
        else if (name === 'tap') { send('touchstart', 1, n[0], n[1]); op = { kind: 'tapUp', x: n[0], y: n[1] }; return; }
        else if (name === 'drag') {
          send('touchstart', 1, n[0], n[1]);
          op = { kind: 'drag', x: n[0], y: n[1], x2: n[2], y2: n[3], step: 0, steps: Math.max(1, Math.round(n[4] * 60)) };
          return;
        } else if (name === 'down' || name === 'move' || name === 'up') {
          send(name === 'down' ? 'touchstart' : name === 'move' ? 'touchmove' : 'touchend', n[0] + 1, n[1], n[2]);
          resumeAt = now + 1;
          return;
        } else if (name === 'screenshot') { shots[a[0]] = canvas.toDataURL('image/png').split(',')[1]; }
        else if (name === 'quit') { next = commands.length; }
        else { Module.pomiTick = null; fail(new Error('unknown script command ' + name)); return; }
      }
    };
    Module.pomiTick = () => {
      const f = Math.round(Module.pomiTime * 60);
      if (startFrame === null) {
        startFrame = f;
        Module.pomiScriptFrom = Module.pomiTime;
      }
      // Frames the game ran since the last tick, in order (a slow tick runs several).
      while (frame <= f - startFrame) {
        step(frame++);
        if (next >= commands.length && !op && frame > resumeAt) {
          Module.pomiTick = null;
          done(shots);
          return;
        }
      }
    };
  }), script);
  return Object.fromEntries(Object.entries(shots).map(([k, v]) => [k, Buffer.from(v, 'base64')]));
}

/// A PNG file of width x height, RGB, each pixel's colour from `colourAt(x, y)` as [r, g, b].
export function makePng(width, height, colourAt) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    for (let k = 0; k < 8; ++k) n = n & 1 ? 0xedb88320 ^ (n >>> 1) : n >>> 1;
    return n >>> 0;
  });
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type), data]);
    let crc = 0xffffffff;
    for (const b of body) crc = crcTable[(crc ^ b) & 0xff] ^ (crc >>> 8);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE((crc ^ 0xffffffff) >>> 0, body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) rows.set(colourAt(x, y), y * (width * 3 + 1) + 1 + x * 3);
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

/// The colours [r, g, b] of a screenshot (PNG bytes) at the given points in stage units (480 x 800).
export async function pixelsOf(tab, png, points) {
  return tab.evaluate(async ([data, points]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(480, 800);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, 480, 800);
    return points.map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, [png.toString('base64'), points]);
}
