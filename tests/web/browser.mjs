// Debian's Chromium, headless, driven by playwright-core, kept off every host but 127.0.0.1.
import {execFileSync} from 'node:child_process';
import {chromium} from 'playwright-core';

const kFlags = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // Without this it still tries to reach hosts of its own.
  '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1',
];

function chromiumOnPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch {
    throw new Error('no chromium on PATH: install Debian\'s chromium (scripts/install-web-deps)');
  }
}

export async function launchChromium() {
  return chromium.launch({
    executablePath: chromiumOnPath(),
    args: kFlags,
    // Chromium's sandbox cannot run as root; playwright then passes --no-sandbox itself.
    chromiumSandbox: process.getuid() !== 0,
  });
}

// A new page that records what it asks of the network and every console error and uncaught
// exception, so that a test can hold them against the page.
export async function openPage(browser, url, viewport = {width: 1024, height: 800}) {
  const context = await browser.newContext({viewport});
  const page = await context.newPage();
  const record = {requests: [], errors: []};
  page.on('request', (request) => record.requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      record.errors.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => record.errors.push(`uncaught: ${error.message}`));
  await page.goto(url);
  return {page, record, close: () => context.close()};
}
