// The phone build as an app, in Chromium at 412x915 with touch: every screen fits the real page (and a notch),
// leaving and coming back pauses the race until the player taps, Back walks the screens as phones do, and the
// installed app starts and plays with no network.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { Finger, findChromium, frames, launchPhone, phone, repoRoot, siteDir, startServer, tapWidget, toTheMenu, waitFor,
  widget } from './harness.mjs';

async function open(url) {
  const browser = await launchPhone(findChromium());
  await browser.context.addInitScript(() => { navigator.vibrate = () => true; });
  await browser.page.goto(url);
  return browser;
}

const showing = async (page, suffix) => (await widget(page, suffix)) !== null;

async function startRace(page) {
  await page.touchscreen.tap(phone.width / 2, phone.height * 0.77);
  await waitFor(page, () => window.skyvane.stateName === 'Fly', { what: 'the race to start' });
}

test('every screen fits the phone, and keeps clear of a notch', async () => {
  const server = await startServer(siteDir());
  const browser = await open(server.url);
  const { page } = browser;
  try {
    await toTheMenu(page);
    const audit = async (screen) => assert.deepEqual(await page.evaluate(() => window.skyvane.layoutProblems()), [], screen);
    await audit('menu');
    await tapWidget(page, 'MenuScreen/BottomBar/OptionButton');
    await waitFor(page, () => window.skyvane.widgets().some((w) => w.path === 'UI/OptionsScreen'), { what: 'the options' });
    await audit('options');
    await tapWidget(page, 'OptionsScreen/Panel/Authors');
    await waitFor(page, () => window.skyvane.widgets().some((w) => w.path === 'UI/AuthorsScreen'), { what: 'the authors' });
    await audit('authors');
    await tapWidget(page, 'AuthorsScreen/Panel/Back');
    await frames(page, 2);
    await tapWidget(page, 'OptionsScreen/Panel/Back');
    await frames(page, 2);
    await startRace(page);
    await frames(page, 10);
    await audit('race');
    const bar = await widget(page, 'GameScreen/TopBar/LevelPill');
    assert.ok(bar.x >= 0 && bar.x + bar.width <= phone.width, `the level pill sits on the screen: ${JSON.stringify(bar)}`);

    // A phone with a camera cut-out: the page's safe area says so, and the head-up display moves below it.
    await page.addStyleTag({ content: '#safe-area { padding: 34px 0 24px 0 !important; }' });
    await page.setViewportSize({ width: phone.width, height: phone.height - 1 });
    await page.setViewportSize(phone);
    await frames(page, 3);
    const below = await widget(page, 'GameScreen/TopBar/LevelPill');
    assert.ok(below.y >= 34, `the level pill clears the notch: top at ${below.y}`);
    await audit('race under a notch');
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
    server.stop();
  }
});

test('leaving mid-race pauses it; coming back it waits for a tap', async () => {
  const server = await startServer(siteDir());
  const browser = await open(server.url);
  const { page, cdp } = browser;
  try {
    await toTheMenu(page);
    await startRace(page);
    // The finger holds the bird up when the window loses the focus (a notification, another app).
    const finger = new Finger(cdp);
    const x = phone.width / 2, y = phone.height * 0.65;
    await finger.down(x, y);
    await frames(page, 2);
    for (let step = 1; step <= 6; step++) {
      await finger.move(x, y - step * 25);
      await frames(page, 1);
    }
    await waitFor(page, () => window.skyvane.birdProgress > 0, { what: 'the take-off to end' });
    await frames(page, 5);
    assert.equal(await page.evaluate(() => window.skyvane.stateName), 'Fly');
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await waitFor(page, () => window.skyvane.paused, { what: 'the pause' });
    const frozen = await page.evaluate(() => ({ frame: window.skyvane.frame, height: window.skyvane.birdHeight,
      state: window.skyvane.stateName }));
    assert.equal(frozen.state, 'Fly', 'paused mid-race');
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.skyvane.frame), frozen.frame, 'no game time passes while away');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.skyvane.paused), true, 'back in front, the race still waits');
    assert.ok(await showing(page, 'UI/PauseScreen'), 'the paused state shows');
    assert.equal(await page.evaluate(() => window.skyvane.frame), frozen.frame);
    // A host's pause and resume do the same.
    await page.evaluate(() => { window.skyvaneHost.pause(); window.skyvaneHost.resume(); });
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => window.skyvane.paused), true);
    await finger.up();

    await tapWidget(page, 'UI/PauseScreen/Backdrop');
    await waitFor(page, () => !window.skyvane.paused, { what: 'the race to go on' });
    assert.equal(await showing(page, 'UI/PauseScreen'), false);
    await frames(page, 10);
    const after = await page.evaluate(() => ({ state: window.skyvane.stateName, height: window.skyvane.birdHeight }));
    assert.equal(after.state, 'Fly', 'the bird is still in the race');
    // The finger held at the pause was let go: the bird glides down rather than climbing on.
    assert.ok(after.height < frozen.height, `height ${frozen.height} -> ${after.height} with no finger down`);
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
    server.stop();
  }
});

test('Back closes the overlays like their buttons, and leaves from the menu', async () => {
  const server = await startServer(siteDir());
  const browser = await launchPhone(findChromium());
  const { page } = browser;
  try {
    // Something to go back to before the game, as a player arriving from a link has.
    await page.route('**/__from.html', (route) => route.fulfill({ contentType: 'text/html',
      body: '<!doctype html><link rel="icon" href="data:,"><title>elsewhere</title><p>elsewhere</p>' }));
    await page.goto(`${server.url}__from.html`);
    await page.goto(server.url);
    await toTheMenu(page);
    const optionsOpen = () => showing(page, 'UI/OptionsScreen');
    const openOptions = async () => {
      await tapWidget(page, 'MenuScreen/BottomBar/OptionButton');
      await waitFor(page, () => window.skyvane.widgets().some((w) => w.path === 'UI/OptionsScreen'), { what: 'the options' });
    };
    await openOptions();
    await page.goBack({ waitUntil: 'commit' }).catch(() => {});
    await waitFor(page, () => !window.skyvane.widgets().some((w) => w.path === 'UI/OptionsScreen'), { what: 'browser Back to close the options' });
    assert.ok(page.url().startsWith(server.url) && !page.url().includes('__from'), `still in the game: ${page.url()}`);
    await openOptions();
    await page.keyboard.press('Escape');
    await waitFor(page, () => !window.skyvane.widgets().some((w) => w.path === 'UI/OptionsScreen'), { what: 'Esc to close the options' });
    await openOptions();
    await page.evaluate(() => window.skyvaneHost.back());
    await frames(page, 2);
    assert.equal(await optionsOpen(), false, "the host's back closes the options");
    assert.ok(await showing(page, 'UI/MenuScreen'));

    // On the menu, a hosting app is asked to close; a browser goes back to where the player came from.
    await page.evaluate(() => { window.SkyvaneAndroid = { exitApp: () => { window.exited = true; } }; window.skyvaneHost.back(); });
    await waitFor(page, () => window.exited === true, { what: 'the host to be asked to leave' });
    await page.evaluate(() => { delete window.SkyvaneAndroid; });
    await page.goBack({ waitUntil: 'commit' }).catch(() => {});
    await page.waitForURL(/__from\.html$/, { timeout: 5000 });
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
    server.stop();
  }
});

test('the installed app starts and plays with no network', async () => {
  const server = await startServer(siteDir());
  const browser = await open(server.url);
  const { page } = browser;
  try {
    // The server sent the program and its data compressed, and said so.
    await waitFor(page, () => performance.getEntriesByName('skyvane-first-frame').length > 0, { what: 'the first frame' });
    const wire = await page.evaluate(() => ['game.wasm', 'game.data'].map((name) => {
      const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + name));
      return { name, sent: entry.encodedBodySize, size: entry.decodedBodySize };
    }));
    for (const file of wire) assert.ok(file.sent > 0 && file.sent < file.size * 0.8, `${file.name} compressed: ${JSON.stringify(file)}`);
    const headers = await new Promise((resolve, reject) => {
      http.get(`${server.url}game.wasm`, { headers: { 'Accept-Encoding': 'gzip, br' } }, (response) => {
        response.resume();
        resolve({ type: response.headers['content-type'], encoding: response.headers['content-encoding'], vary: response.headers.vary });
      }).on('error', reject);
    });
    assert.deepEqual(headers, { type: 'application/wasm', encoding: 'gzip', vary: 'Accept-Encoding' });
    await waitFor(page, () => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
      { what: 'the offline copy to take over the page', timeout: 30000 });
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('skyvane-')));
      return (await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop());
    });
    for (const file of ['game.wasm', 'game.data', 'game.js', 'page.js', 'index.html', 'icon-192.png'])
      assert.ok(cached.includes(file), `${file} is kept offline: ${cached}`);
    await server.stop();
    await page.reload();
    await toTheMenu(page);
    await startRace(page);
    await frames(page, 10);
    assert.equal(await page.evaluate(() => window.skyvane.stateName), 'Fly');
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
    server.stop();
  }
});

test('a new build served later replaces the offline copy', async () => {
  // A copy of the build that the test can rebuild: a changed page and a newly stamped service worker.
  const site = mkdtempSync(path.join(tmpdir(), 'skyvane-site-'));
  cpSync(siteDir(), site, { recursive: true });
  const server = await startServer(site);
  const browser = await open(server.url);
  try {
    const builds = () => browser.context.pages()[0].evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('skyvane-')));
    await waitFor(browser.page, () => navigator.serviceWorker.controller !== null, { what: 'the first offline copy', timeout: 30000 });
    const [first] = await builds();
    appendFileSync(path.join(site, 'page.js'), '\n// the next build\n');
    execFileSync('python3', [path.join(repoRoot, 'web', 'stamp-worker.py'), path.join(repoRoot, 'web', 'service-worker.js.in'), site]);
    await browser.page.reload();
    await waitFor(browser.page, async () => (await caches.keys()).filter((n) => n.startsWith('skyvane-')).length === 2,
      { what: 'the new build to be fetched beside the old', timeout: 30000 });
    // The running game keeps its build; the next start gets the new one and the old copy goes.
    const next = await browser.context.newPage();
    await browser.page.close();
    await next.waitForTimeout(1000);  // the browser hands over to the waiting worker once the last page has gone
    await next.goto(server.url);
    await waitFor(next, async () => {
      const names = (await caches.keys()).filter((n) => n.startsWith('skyvane-'));
      return names.length === 1 && navigator.serviceWorker.controller !== null;
    }, { what: 'the new build to take over', timeout: 30000 });
    const [now] = await builds();
    assert.notEqual(now, first);
    await server.stop();
    await next.reload();
    await waitFor(next, () => window.skyvane && window.skyvane.stateName === 'BeforeFly', { what: 'the new build offline' });
    assert.ok((await next.evaluate(() => fetch('page.js').then((r) => r.text()))).includes('the next build'));
    assert.deepEqual(browser.problems, []);
  } finally {
    await browser.close();
    server.stop();
    rmSync(site, { recursive: true, force: true });
  }
});
