// The promo's web page in a real headless Chromium, served from 127.0.0.1 as any static host
// would serve it. Needs the page (preset web) and promo-capture (preset default) built.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {PNG} from 'pngjs';

import {launchChromium, openPage} from './browser.mjs';
import {serveFolder} from './static_server.mjs';

const kSourceRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kPageFolder = process.env.PROMO_WEB_PAGE ?? path.join(kSourceRoot, 'build/web/page');
const kCapture = process.env.PROMO_CAPTURE ?? path.join(kSourceRoot, 'build/default/tools/promo-capture');

const kWidth = 320;
const kHeight = 200;
const kBandRows = [188, 197];
const kBallBox = {left: 23, right: 300, top: 7, bottom: 170};  // Where the paths can put a ball.

// A 6-bit DAC level on the 8-bit scale of the canvas and of screenshots.
const eightBit = (level) => Math.floor((level * 255 + 31) / 63);
// The band's ten drawn rows: 59 along the top, then 55 down to 39 in the middle and back to 55.
const kGlyphGreys = new Set([59, 55, 51, 47, 43, 39].map(eightBit));
const kCommonGlyphGreys = [55, 51, 47, 43, 39].map(eightBit);  // Row 0 has pixels in few glyphs.
const kBallGreys = new Set([40, 27, 19].map(eightBit));

let server;
let browser;
before(async () => {
  server = await serveFolder(kPageFolder);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const statusOf = (page) => page.evaluate(() => window.promoPage.status());

// Opens the page and waits for its first picture.
async function openRunningPage(options = {}) {
  const opened = await openPage(browser, server.url + (options.query ?? ''), options.viewport);
  await opened.page.waitForFunction(() => window.promoPage?.status().presents > 0);
  return opened;
}

async function waitForSteps(page, steps) {
  await page.waitForFunction((n) => window.promoPage.status().steps >= n, steps);
}

describe('loading', () => {
  test('asks nothing of any host but its own, logs no error and shows a first frame', async () => {
    const {page, record, close} = await openRunningPage();
    await waitForSteps(page, 70);
    const origin = new URL(server.url).origin;
    assert.deepEqual(record.requests.filter((url) => new URL(url).origin !== origin), []);
    assert.deepEqual(new Set(server.requests), new Set(['/', '/promo.css', '/promo.js', '/promo.wasm']));
    assert.deepEqual(record.errors, []);
    const status = await statusOf(page);
    assert.equal(status.ended, false);
    assert.deepEqual(status.canvasSize, [kWidth, kHeight]);
    await close();
  });

  // A page put on a host without all its files says so, rather than stay blank.
  for (const missing of ['promo.js', 'promo.wasm']) {
    test(`says so when ${missing} is missing`, async () => {
      const dir = mkdtempSync(path.join(tmpdir(), 'promo-web-test-'));
      cpSync(kPageFolder, dir, {recursive: true});
      rmSync(path.join(dir, missing));
      const partial = await serveFolder(dir);
      const {page, close} = await openPage(browser, partial.url);
      await page.waitForFunction(() => /could not be started/.test(
          document.getElementById('status').textContent));
      const text = await page.locator('#status').textContent();
      await close();
      await partial.close();
      rmSync(dir, {recursive: true, force: true});
      assert.ok(text.includes(`${missing} did not load beside this page`), text);
    });
  }
});

// The 320 x 200 picture as the screenshot shows it: each pixel sampled at its centre.
function picturePixels(png) {
  const pixels = [];
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      const sx = Math.floor((x + 0.5) * png.width / kWidth);
      const sy = Math.floor((y + 0.5) * png.height / kHeight);
      const i = 4 * (sy * png.width + sx);
      pixels.push({x, y, rgb: [png.data[i], png.data[i + 1], png.data[i + 2]]});
    }
  }
  return pixels;
}

describe('the picture', () => {
  test('shows the band\'s greys and the balls where the paths can put them', async () => {
    const {page, close} = await openRunningPage({viewport: {width: 1100, height: 760}});
    // Past the four spaces that open the message, with every ball on the move.
    await waitForSteps(page, 150);
    const png = PNG.sync.read(await page.locator('#screen').screenshot());
    await close();

    const band = new Set();
    const balls = new Set();
    for (const {x, y, rgb: [r, g, b]} of picturePixels(png)) {
      const where = `(${x}, ${y}) is ${r},${g},${b}`;
      if (r === 0 && g === 0 && b === 0) continue;
      assert.ok(r === g && g === b, `${where}: every colour shown is a grey`);
      if (y >= kBandRows[0] && y <= kBandRows[1]) {
        assert.ok(kGlyphGreys.has(r), `${where}: not a grey of the font`);
        band.add(r);
      } else {
        assert.ok(kBallGreys.has(r), `${where}: not a grey of the ball`);
        assert.ok(x >= kBallBox.left && x <= kBallBox.right && y >= kBallBox.top &&
                  y <= kBallBox.bottom, `${where}: a ball where the paths never go`);
        balls.add(`${x},${y}`);
      }
    }
    for (const grey of kCommonGlyphGreys) assert.ok(band.has(grey), `grey ${grey} in the band`);
    // Eleven balls of 16 pixels, a few of which may overlap or be cut by a later ball's erase.
    assert.ok(balls.size > 9 * 16, `ball pixels: ${balls.size}`);
  });

  const kWindows = [
    {name: 'wide', viewport: {width: 1600, height: 600}},
    {name: 'tall', viewport: {width: 500, height: 1000}},
    {name: 'small', viewport: {width: 333, height: 277}},
  ];
  for (const {name, viewport} of kWindows) {
    test(`keeps 4:3, centred and letterboxed in black, in a ${name} window`, async () => {
      const {page, close} = await openRunningPage({viewport});
      const [canvas, player] = await Promise.all(['#screen', '#player'].map(
          (selector) => page.locator(selector).boundingBox()));
      const playerShot = PNG.sync.read(await page.locator('#player').screenshot());
      const rendering = await page.evaluate(
          () => getComputedStyle(document.getElementById('screen')).imageRendering);
      await close();

      assert.equal(rendering, 'pixelated');
      assert.ok(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01, JSON.stringify(canvas));
      assert.ok(Math.abs(canvas.width - player.width) < 1 || Math.abs(canvas.height - player.height) < 1,
                'fills the window one way');
      assert.ok(Math.abs(canvas.x - player.x - (player.width - canvas.width) / 2) < 1, 'centred across');
      assert.ok(Math.abs(canvas.y - player.y - (player.height - canvas.height) / 2) < 1, 'centred down');
      // The letterbox: the player's corners are black.
      for (const [x, y] of [[0, 0], [playerShot.width - 1, 0], [0, playerShot.height - 1],
        [playerShot.width - 1, playerShot.height - 1]]) {
        const i = 4 * (y * playerShot.width + x);
        assert.deepEqual([...playerShot.data.subarray(i, i + 3)], [0, 0, 0], `corner ${x},${y}`);
      }
    });
  }
});

describe('the pace', () => {
  test('is 70 column steps a second on the page\'s clock', async () => {
    const {page, close} = await openRunningPage();
    await waitForSteps(page, 35);
    const first = await statusOf(page);
    await sleep(6000);
    const last = await statusOf(page);
    await close();
    const rate = (last.steps - first.steps) / ((last.clockMs - first.clockMs) / 1000);
    assert.ok(Math.abs(rate - 70) <= 70 * 0.02, `${rate.toFixed(2)} steps a second`);
  });

  test('stops while the page is hidden and goes on at the same pace, owing nothing', async () => {
    const {page, close} = await openRunningPage();
    await waitForSteps(page, 35);
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => value});
      Object.defineProperty(document, 'visibilityState', {
        configurable: true, get: () => (value ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
      return performance.now();
    }, hidden);
    await setHidden(true);
    const hidden = await statusOf(page);
    await sleep(1500);
    const stillHidden = await statusOf(page);
    assert.equal(stillHidden.steps, hidden.steps, 'no step while hidden');
    assert.equal(stillHidden.frames, hidden.frames, 'no frame while hidden');

    const shownAt = await setHidden(false);
    await sleep(3000);
    const {steps, frameTimeMs} = await statusOf(page);
    await close();
    // Steps since the page came back, by the time of the frame that ran them; had the hidden time
    // been owed too, some 105 more would have run.
    const due = 70 * (frameTimeMs - shownAt) / 1000;
    assert.ok(Math.abs(steps - hidden.steps - due) < 5, `${steps - hidden.steps} steps, ${due} due`);
  });
});

describe('the keys', () => {
  test('Shift, Ctrl, Alt, the lock keys and Print Screen alone queue nothing', async () => {
    const {page, close} = await openRunningPage();
    for (const key of ['Shift', 'Control', 'Alt', 'Meta', 'CapsLock', 'NumLock', 'ScrollLock',
      'PrintScreen']) {
      await page.keyboard.press(key);
    }
    const before = await statusOf(page);
    await waitForSteps(page, before.steps + 14);
    const status = await statusOf(page);
    await close();
    assert.equal(status.ended, false);
    assert.equal(status.queuedKeys, 0);
  });

  test('Alt+Enter toggles full screen and never reaches the program', async () => {
    const {page, close} = await openRunningPage();
    const fullScreenElement = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await fullScreenElement(), 'player');
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement === null);
    const before = await statusOf(page);
    await waitForSteps(page, before.steps + 14);
    assert.equal((await statusOf(page)).ended, false);
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await close();
  });

  test('Pause freezes the program until the next key, which the pause swallows', async () => {
    const {page, close} = await openRunningPage();
    await waitForSteps(page, 35);
    await page.keyboard.press('Pause');
    await sleep(100);
    const paused = await statusOf(page);
    await sleep(700);
    assert.equal((await statusOf(page)).steps, paused.steps, 'frozen');
    await page.keyboard.press('Shift');  // A shift key alone does not end a pause.
    await sleep(300);
    assert.equal((await statusOf(page)).steps, paused.steps, 'still frozen');
    await page.keyboard.press('x');
    await waitForSteps(page, paused.steps + 35);
    const resumed = await statusOf(page);
    assert.equal(resumed.ended, false, 'the key that ended the pause is not a keystroke');
    // Going on at the same pace: the frozen second is owed nothing.
    assert.ok(resumed.steps - paused.steps < 35 + 20, `${resumed.steps - paused.steps} steps`);
    await page.keyboard.press('y');
    await page.waitForFunction(() => window.promoPage.status().ended);
    await close();
  });

  test('any keystroke ends it with exit code 0, then nothing more is drawn, and it starts again',
       async () => {
         const {page, close} = await openRunningPage();
         for (const key of ['a', 'Space', 'Enter', 'Escape', 'F1', 'ArrowUp', 'Control+c',
           'Alt+x', 'Control+Pause']) {
           await waitForSteps(page, 10);
           await page.keyboard.press(key);
           await page.waitForFunction(() => window.promoPage.status().ended);
           const ended = await statusOf(page);
           await sleep(400);
           const later = await statusOf(page);
           const text = await page.locator('#status').textContent();
           const textScreen = await page.evaluate(() => {
             const canvas = document.getElementById('screen');
             const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
             return data.every((value, i) => i % 4 === 3 || value === 0);
           });
           assert.equal(ended.exitCode, 0, key);
           assert.match(text, /ended with exit code 0\./, key);
           assert.deepEqual(later.canvasSize, [720, 400], `${key}: the 80 x 25 text screen`);
           assert.ok(textScreen, `${key}: the text screen is cleared`);
           assert.equal(later.presents, ended.presents, `${key}: nothing drawn after the end`);
           assert.equal(later.steps, ended.steps, `${key}: no step after the end`);
           await page.click('#start-again');
           await page.waitForFunction(() => !window.promoPage.status().ended);
         }
         await close();
       });

  test('until the page has focus it says how to give it focus', async () => {
    const {page, close} = await openRunningPage();
    const noteShown = () => page.locator('#focus-note').isVisible();
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    assert.equal(await noteShown(), true);
    await page.click('#player');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    assert.equal(await noteShown(), false);
    await close();
  });
});

describe('the test hook', () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'promo-web-test-'));
  after(() => rmSync(dir, {recursive: true, force: true}));

  // Around the phase wrap (629), the end of text 0 (208 characters) and a whole pass (4,095).
  for (const steps of [0, 1, 36, 628, 629, 1872, 4095, 4096, 12000]) {
    test(`the frame after ${steps} steps equals promo-capture --steps ${steps} --raw`, async () => {
      const rawPath = path.join(dir, `${steps}.raw`);
      execFileSync(kCapture, ['--steps', String(steps), '--raw', rawPath]);
      const expected = readFileSync(rawPath);

      const {page, record, close} = await openPage(browser, `${server.url}?steps=${steps}`);
      await page.waitForFunction(() => window.promoPage?.status().heldAfter !== null);
      const raw = Buffer.from(await page.evaluate(() => window.promoPage.rawFrame()), 'base64');
      const canvas = await page.evaluate(() => {
        const context = document.getElementById('screen').getContext('2d');
        return [...context.getImageData(0, 0, 320, 200).data];
      });
      await close();

      assert.deepEqual(record.errors, []);
      assert.ok(raw.equals(expected), 'screen memory and DAC as promo-capture writes them');
      // And the canvas shows that memory through that DAC.
      const dac = expected.subarray(kWidth * kHeight);
      for (let offset = 0; offset < kWidth * kHeight; ++offset) {
        const entry = expected[offset];
        const want = [0, 1, 2].map((c) => eightBit(dac[3 * entry + c]));
        const got = canvas.slice(4 * offset, 4 * offset + 3);
        if (got.some((value, c) => value !== want[c])) {
          assert.fail(`pixel ${offset % kWidth}, ${Math.floor(offset / kWidth)}: ${got} not ${want}`);
        }
      }
    });
  }

  test('a bad option ends the program with exit code 1 and a clear line', async () => {
    const {page, close} = await openPage(browser, `${server.url}?steps=12x`);
    await page.waitForFunction(() => window.promoPage?.status().ended);
    const status = await statusOf(page);
    const text = await page.locator('#status').textContent();
    await close();
    assert.equal(status.exitCode, 1);
    assert.match(text, /exit code 1: promo: the page's only option is --steps N/);
    assert.equal(status.presents, 0, 'the display untouched');
  });
});
