// What the browser tests share: the machine's Chromium, our server on 127.0.0.1, a phone-sized page with touch,
// fingers through the DevTools protocol (press, move, lift), waiting on the game's test hook, and PNG pixels.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const phone = { width: 412, height: 915 };

// The Chromium to drive: SKYVANE_CHROMIUM, else the first of the usual names on PATH.
export function findChromium() {
  if (process.env.SKYVANE_CHROMIUM) return existsSync(process.env.SKYVANE_CHROMIUM) ? process.env.SKYVANE_CHROMIUM : null;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (found) return found;
    } catch {
      // not this one
    }
  }
  return null;
}

// The development web build the tests play (it has the window.skyvane hook).
export function siteDir() {
  return process.env.SKYVANE_WEB_SITE || path.join(repoRoot, 'build', 'web-dev', 'site');
}

// Starts web/serve.py on a free port of 127.0.0.1 (or the given one); resolves to { url, port, stop }.
export function startServer(site, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(repoRoot, 'web', 'serve.py'), site, '--port', String(port), '--quiet'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let text = '';
    const timer = setTimeout(() => { server.kill(); reject(new Error('the server did not start in 10 s')); }, 10000);
    server.on('exit', (code) => { clearTimeout(timer); reject(new Error(`the server stopped (${code})`)); });
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = text.match(/serving (http:\/\/127\.0\.0\.1:(\d+)\/)/);
      if (match) {
        clearTimeout(timer);
        server.removeAllListeners('exit');
        // Stopped once it has exited (or after 5 s, whatever it does).
        const stopped = new Promise((done) => { server.on('exit', done); setTimeout(done, 5000).unref(); });
        resolve({ url: match[1], port: Number(match[2]), stop: () => { server.kill(); return stopped; } });
      }
    });
  });
}

// A persistent profile (so localStorage survives a reload) in a phone viewport with touch (or, touch: false, a
// desktop browser's window of the same size with a mouse).
export async function launchPhone(chromium, { deviceScaleFactor = 1, touch = true } = {}) {
  const { chromium: driver } = await import('playwright-core');
  const profile = mkdtempSync(path.join(tmpdir(), 'skyvane-browser-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  const context = await driver.launchPersistentContext(profile, {
    executablePath: chromium,
    headless: true,
    viewport: phone,
    hasTouch: touch,
    isMobile: touch,
    deviceScaleFactor,
    args,
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
  const cdp = await context.newCDPSession(page);
  return {
    context, page, cdp, problems,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Waits until fn (run in the page) returns a truthy value; returns it. Fails with what it last saw.
export async function waitFor(page, fn, { timeout = 20000, what = 'the page', arg } = {}) {
  const until = Date.now() + timeout;
  let last;
  while (Date.now() < until) {
    last = await page.evaluate(fn, arg);
    if (last) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out after ${timeout} ms waiting for ${what}; last value ${JSON.stringify(last)}`);
}

// Brings up the first level's menu: the level ready, the loading screen tapped away.
export async function toTheMenu(page) {
  await waitFor(page, () => window.skyvane && window.skyvane.stateName === 'BeforeFly' && window.skyvane.birdHeight !== null,
    { what: 'the first level to be ready' });
  await frames(page, 2);
  for (let tap = 0; tap < 3 && (await page.evaluate(() => window.skyvane.loadingVisible)); tap++) {
    await page.touchscreen.tap(phone.width / 2, phone.height / 2);
    await waitFor(page, () => !window.skyvane.loadingVisible, { what: 'the loading screen to fade out', timeout: 3000 })
      .catch(() => {});
  }
  if (await page.evaluate(() => window.skyvane.loadingVisible)) throw new Error('three taps did not dismiss the loading screen');
  await frames(page, 3);
}

// The widget whose path ends with `suffix` ("MenuScreen/BottomBar/OptionButton"), as laid out now; null if none.
export async function widget(page, suffix) {
  const all = await page.evaluate(() => window.skyvane.widgets());
  return all.find((w) => w.path === suffix || w.path.endsWith('/' + suffix)) || null;
}

// A tap in the middle of a widget.
export async function tapWidget(page, suffix) {
  const w = await widget(page, suffix);
  if (!w) throw new Error(`no widget ${suffix} on screen`);
  await page.touchscreen.tap(w.x + w.width / 2, w.y + w.height / 2);
}

// Waits for n more frames of the game.
export async function frames(page, n) {
  const start = await page.evaluate(() => window.skyvane.frame);
  await waitFor(page, (target) => window.skyvane.frame >= target, { arg: start + n, what: `${n} frames` });
}

// One finger on the touch screen, in CSS pixels from the top-left.
export class Finger {
  constructor(cdp, id = 1) { this.cdp = cdp; this.id = id; }
  point(x, y) { return [{ x, y, id: this.id, radiusX: 2, radiusY: 2, force: 1 }]; }
  async down(x, y) { this.x = x; this.y = y; await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.point(x, y) }); }
  async move(x, y) { this.x = x; this.y = y; await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.point(x, y) }); }
  async up() { await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }); }
}

// Decodes an 8-bit RGB or RGBA PNG (what screenshots are) to { width, height, channels, pixels }.
export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]} is not RGB(A)`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// How varied a picture is: distinct colours (to 4 bits a channel) and the spread of brightness.
export function pictureStats({ width, height, channels, pixels }) {
  const colours = new Set();
  let sum = 0, sumSquares = 0;
  for (let i = 0; i < width * height; i++) {
    const r = pixels[i * channels], g = pixels[i * channels + 1], b = pixels[i * channels + 2];
    colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
    const luma = 0.299 * r + 0.587 * g + 0.114 * b;
    sum += luma;
    sumSquares += luma * luma;
  }
  const n = width * height;
  const mean = sum / n;
  return { colours: colours.size, brightnessSpread: Math.sqrt(Math.max(0, sumSquares / n - mean * mean)), mean };
}
