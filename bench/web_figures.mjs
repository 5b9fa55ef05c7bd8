// Prints the web page's figures: its files' sizes (plain and gzip), a clean build's time, the time
// from loading to the first frame, and what a frame costs in the browser. Run after
// scripts/test-web (which installs and builds what this needs): node bench/web_figures.mjs
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

import {launchChromium, openPage} from '../tests/web/browser.mjs';
import {serveFolder} from '../tests/web/static_server.mjs';

const kSourceRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const kPageFolder = path.join(kSourceRoot, 'build/web/page');
const kLoads = 5;
const kFrameSeconds = 5;
const kUnpacedSteps = 200000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const fixed = (value, digits = 2) => value.toFixed(digits);

function printSizes() {
  console.log('The page\'s files (bytes, plain and gzip -9):');
  let plain = 0;
  let gzip = 0;
  for (const name of readdirSync(kPageFolder).sort()) {
    const bytes = readFileSync(path.join(kPageFolder, name));
    const zipped = gzipSync(bytes, {level: 9}).length;
    plain += bytes.length;
    gzip += zipped;
    console.log(`  ${name.padEnd(12)} ${String(bytes.length).padStart(7)} ${String(zipped).padStart(7)}`);
  }
  console.log(`  ${'all'.padEnd(12)} ${String(plain).padStart(7)} ${String(gzip).padStart(7)}`);
}

function printBuildTime() {
  const dir = mkdtempSync(path.join(tmpdir(), 'promo-web-build-'));
  try {
    const run = (args) => {
      const start = process.hrtime.bigint();
      execFileSync('cmake', args, {cwd: kSourceRoot, stdio: 'ignore'});
      return Number(process.hrtime.bigint() - start) / 1e9;
    };
    const configure = run(['--preset', 'web', '-B', dir]);
    const build = run(['--build', dir]);
    console.log(`A clean build of the page: configure ${fixed(configure, 1)} s, build ${fixed(build, 1)} s`);
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

async function printBrowserFigures(browser, url) {
  const firsts = [];
  for (let i = 0; i < kLoads; ++i) {
    const {page, close} = await openPage(browser, url);
    await page.waitForFunction(() => window.promoPage?.status().presents > 0);
    firsts.push((await page.evaluate(() => window.promoPage.status())).firstPictureMs);
    await close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`Load to first frame (from navigation, ${kLoads} loads from 127.0.0.1): ` +
              `median ${fixed(firsts[kLoads >> 1], 1)} ms, best ${fixed(firsts[0], 1)} ms`);

  const {page, close} = await openPage(browser, url);
  await page.waitForFunction(() => window.promoPage?.status().steps > 70);
  const first = await page.evaluate(() => window.promoPage.status());
  await sleep(kFrameSeconds * 1000);
  const last = await page.evaluate(() => window.promoPage.status());
  await close();
  const frames = last.frames - first.frames;
  const presents = last.presents - first.presents;
  console.log(`A frame in the browser, over ${kFrameSeconds} s (${frames} frames, ` +
              `${last.steps - first.steps} steps): ${fixed((last.busyMs - first.busyMs) / frames, 3)} ms ` +
              'of work (steps, colouring, putImageData), of which putImageData ' +
              `${fixed((last.presentMs - first.presentMs) / presents, 3)} ms`);

  const held = await openPage(browser, `${url}?steps=${kUnpacedSteps}`);
  await held.page.waitForFunction(() => window.promoPage?.status().heldAfter !== null);
  const {startedMs, heldMs} = await held.page.evaluate(() => window.promoPage.status());
  await held.close();
  const unpacedMs = heldMs - startedMs;
  console.log(`Unpaced in WebAssembly, ${kUnpacedSteps} steps take ${fixed(unpacedMs, 0)} ms ` +
              `(${fixed(unpacedMs * 1000 / kUnpacedSteps, 2)} µs a step)`);
}

printSizes();
printBuildTime();
const server = await serveFolder(kPageFolder);
const browser = await launchChromium();
try {
  await printBrowserFigures(browser, server.url);
} finally {
  await browser.close();
  await server.close();
}
