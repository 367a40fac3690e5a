// The web build played in Chromium as a phone: a 412x915 touch screen, one finger, the page served on 127.0.0.1.
// The steps run in order on one page, as a player would: load, dismiss the loading screen, take off, climb, reload.
// The game is read through window.skyvane (development builds only).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { readFileSync } from 'node:fs';
import path from 'node:path';

import { Finger, decodePng, findChromium, frames, launchPhone, phone, pictureStats, repoRoot, siteDir, startServer,
  tapWidget, waitFor } from './harness.mjs';

let server, browser, page, cdp;

function assertNoProblems() {
  assert.deepEqual(browser.problems, [], 'the page reported errors');
}

// The race is waiting for its first tap: the level is up behind the loading screen or with the menu showing.
const levelReady = () => window.skyvane && window.skyvane.stateName === 'BeforeFly' && window.skyvane.birdHeight !== null;

describe('the phone build in Chromium', () => {
  before(async () => {
    server = await startServer(siteDir());
    browser = await launchPhone(findChromium());
    page = browser.page;
    cdp = browser.cdp;
    // Record the haptic ticks instead of asking a vibration motor the test machine does not have.
    await browser.context.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
    });
    await page.goto(server.url);
  });

  after(async () => {
    await browser?.close();
    server?.stop();
  });

  test('the page loads and draws the game', async () => {
    await waitFor(page, () => performance.getEntriesByName('skyvane-first-frame').length > 0, { what: 'the first frame' });
    const marks = await page.evaluate(() => Object.fromEntries(['skyvane-downloaded', 'skyvane-runtime', 'skyvane-first-frame']
      .map((name) => [name.replace('skyvane-', ''), Math.round(performance.getEntriesByName(name)[0]?.startTime ?? -1)])));
    console.log(`# from navigation: downloaded ${marks.downloaded} ms, runtime ready ${marks.runtime} ms, first frame ${marks['first-frame']} ms`);
    // Our loading cover goes once the game has drawn, and the canvas fills the phone's screen.
    await waitFor(page, () => document.getElementById('loading').hidden, { what: 'the loading cover to go' });
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height, ratio: devicePixelRatio };
    });
    const ratio = Math.min(canvas.ratio, 2);
    assert.deepEqual([canvas.cssWidth, canvas.cssHeight], [phone.width, phone.height]);
    assert.deepEqual([canvas.width, canvas.height], [Math.round(phone.width * ratio), Math.round(phone.height * ratio)]);
    await frames(page, 10);
    const picture = decodePng(await page.screenshot());
    const stats = pictureStats(picture);
    // A blank or single-colour canvas has a handful of colours and no spread; text on the sky has both.
    assert.ok(stats.colours >= 16, `only ${stats.colours} colours on screen`);
    assert.ok(stats.brightnessSpread >= 4, `brightness spread only ${stats.brightnessSpread.toFixed(2)}`);
    assertNoProblems();
  });

  test('the browser can install it as a full-screen portrait app with our icons', async () => {
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const fields = await (await fetch(manifest.url)).json();
    assert.equal(fields.display, 'fullscreen');
    assert.equal(fields.orientation, 'portrait');
    for (const icon of fields.icons) {
      const png = decodePng(Buffer.from(await (await fetch(new URL(icon.src, manifest.url))).arrayBuffer()));
      assert.equal(`${png.width}x${png.height}`, icon.sizes, `${icon.src} is not the size it claims`);
    }
    assert.ok(fields.icons.some((i) => i.sizes === '512x512' && i.purpose === 'maskable'), 'a maskable icon for Android');
  });

  test('the canvas follows a resize of the page', async () => {
    await page.setViewportSize({ width: 360, height: 640 });
    await waitFor(page, () => document.getElementById('canvas').width === Math.round(360 * Math.min(devicePixelRatio, 2)),
      { what: 'the canvas to take the new width' });
    await page.setViewportSize(phone);
    await waitFor(page, () => document.getElementById('canvas').height === Math.round(915 * Math.min(devicePixelRatio, 2)),
      { what: 'the canvas to take the phone size again' });
    assertNoProblems();
  });

  test('a tap dismisses the loading screen without starting the race', async () => {
    await waitFor(page, levelReady, { what: 'the first level to be ready' });
    assert.equal(await page.evaluate(() => window.skyvane.loadingVisible), true, 'the loading screen should cover the level');
    // The screen accepts a tap a frame after the level has started; a player whose first tap came too early taps again.
    await frames(page, 2);
    for (let tap = 0; tap < 3 && (await page.evaluate(() => window.skyvane.loadingVisible)); tap++) {
      await page.touchscreen.tap(phone.width / 2, phone.height / 2);
      await waitFor(page, () => !window.skyvane.loadingVisible, { what: 'the loading screen to fade out', timeout: 3000 })
        .catch(() => {});
    }
    assert.equal(await page.evaluate(() => window.skyvane.loadingVisible), false, 'three taps did not dismiss the loading screen');
    await frames(page, 5);
    assert.equal(await page.evaluate(() => window.skyvane.stateName), 'BeforeFly');
    assertNoProblems();
  });

  test('one tap on the sound switch turns the sound off, and the next turns it on', async () => {
    const tapOn = async (name) => {
      const at = await page.evaluate((n) => window.skyvane.placeOf(n), name);
      assert.ok(at, `${name} is not on screen`);
      await page.touchscreen.tap(at.x, at.y);
      await frames(page, 3);
    };
    const stored = () => page.evaluate(() => localStorage.getItem('skyvane.SoundsOn'));
    await tapOn('OptionButton');
    assert.ok(await page.evaluate(() => window.skyvane.placeOf('SoundSwitch')), 'the options screen should be open');
    const before = await stored();
    await tapOn('SoundSwitch');
    assert.equal(await stored(), 'i:0', `stored before the tap: ${before}`);
    await tapOn('SoundSwitch');
    assert.equal(await stored(), 'i:1');
    await tapOn('Back');
    assert.equal(await page.evaluate(() => window.skyvane.placeOf('SoundSwitch')), null, 'back to the menu');
    assert.equal(await page.evaluate(() => window.skyvane.stateName), 'BeforeFly', 'no tap on a menu starts the race');
    assertNoProblems();
  });

  test('a tap outside the menu starts the flight, with a haptic tick', async () => {
    const ticksBefore = await page.evaluate(() => window.vibrations.length);
    // Low on the screen, below the title and away from the corner buttons.
    await page.touchscreen.tap(phone.width / 2, phone.height * 0.77);
    await waitFor(page, () => window.skyvane.stateName === 'Fly', { what: 'the race to start' });
    const ticks = await page.evaluate(() => window.vibrations);
    assert.ok(ticks.length > ticksBefore, 'the tap gave no haptic tick');
    assert.ok(ticks.every((t) => typeof t === 'number' && t > 0 && t <= 50), `ticks should be short: ${ticks}`);
    // The finger is up again on the first level: the hint says how to fly.
    await waitFor(page, () => window.skyvane.last('hint')?.shown === true, { what: 'the first level\'s hint' });
    assertNoProblems();
  });

  test('a held finger pushed upwards makes the bird climb, and it falls once let go', async () => {
    // The sound output opened at the first tap; listen to what the game sends it while the bird climbs.
    await page.evaluate(() => {
      const audio = Module.skyvaneAudio;
      window.loudest = 0;
      if (!audio || !audio.worklet) return;
      const post = audio.node.port.postMessage.bind(audio.node.port);
      audio.node.port.postMessage = (chunk, transfer) => {
        for (let i = 0; i < chunk.length; i++) window.loudest = Math.max(window.loudest, Math.abs(chunk[i]));
        post(chunk, transfer);
      };
    });
    const finger = new Finger(cdp);
    const x = phone.width / 2, y = phone.height * 0.65;
    await finger.down(x, y);
    await frames(page, 2);
    assert.equal(await page.evaluate(() => window.skyvane.last('hint')?.shown), false, 'a touch hides the hint');
    // Half a joystick height and more above the anchor: full climb.
    for (let step = 1; step <= 6; step++) {
      await finger.move(x, y - step * 25);
      await frames(page, 1);
    }
    // The bird climbs once its take-off is over and it follows its path.
    await waitFor(page, () => window.skyvane.birdProgress > 0, { what: 'the take-off to end' });
    const start = await page.evaluate(() => window.skyvane.birdHeight);
    await frames(page, 20);
    const climbed = await page.evaluate(() => ({ h: window.skyvane.birdHeight, state: window.skyvane.stateName }));
    assert.equal(climbed.state, 'Fly', 'the bird should still be flying');
    assert.ok(climbed.h > start + 0.5, `height ${start} -> ${climbed.h} while the finger pushed up`);
    const sound = await page.evaluate(() => ({ worklet: !!Module.skyvaneAudio?.worklet, loudest: window.loudest }));
    assert.ok(sound.worklet, 'the sound output should play through an audio worklet on 127.0.0.1');
    assert.ok(sound.loudest > 0.01, `the wing beats should be heard: loudest sample ${sound.loudest}`);
    await finger.up();
    // Waited for in game terms, not in frames: on a loaded machine each frame is long, and a fall of many frames
    // ends on the ground.
    await waitFor(page, (h) => window.skyvane.birdHeight !== null && window.skyvane.birdHeight < h - 0.5,
      { what: 'the bird to fall once let go', arg: climbed.h });
    assert.equal(await page.evaluate(() => window.skyvane.birdInput), 0, 'let go: no steering');
    // A touch the browser cancels is not a finger lifted: the bird keeps its climb and does not fall.
    await finger.down(x, y);
    await frames(page, 2);
    await finger.move(x, y - 150);
    await waitFor(page, () => window.skyvane.birdInput === 1, { what: 'the renewed climb' });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await frames(page, 5);
    const afterCancel = await page.evaluate(() => ({ input: window.skyvane.birdInput, state: window.skyvane.stateName }));
    assert.deepEqual(afterCancel, { input: 1, state: 'Fly' }, 'the canceled touch keeps its climb');
    await finger.down(x, y);
    await finger.up();
    assertNoProblems();
  });

  test('the game stands still while the page is hidden, and goes on when it is shown again (after a tap mid-race)', async () => {
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { value, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const frozenAt = await page.evaluate(() => window.skyvane.frame);
    await page.waitForTimeout(400);
    const hidden = await page.evaluate(() => ({ frame: window.skyvane.frame, sound: Module.skyvaneAudio?.context.state }));
    assert.equal(hidden.frame, frozenAt, 'no game frame may run while hidden');
    assert.equal(hidden.sound, 'suspended');
    const midRace = await page.evaluate(() => window.skyvane.stateName === 'Fly');
    await setHidden(false);
    if (midRace) {
      // A race waits for the player on its paused state.
      await page.waitForTimeout(200);
      assert.equal(await page.evaluate(() => window.skyvane.frame), frozenAt, 'the race waits for a tap');
      await tapWidget(page, 'UI/PauseScreen/Backdrop');
    }
    await frames(page, 5);
    assert.equal(await page.evaluate(() => Module.skyvaneAudio?.context.state), 'running');
    assertNoProblems();
  });

  test('analytics lines reach localStorage', async () => {
    const lines = await page.evaluate(() => (localStorage.getItem('skyvane-analytics') || '').trim().split('\n').filter(Boolean));
    const events = lines.map((l) => JSON.parse(l));
    const starts = events.filter((e) => e.name === 'level_start');
    // One start of the first level, and one more for each time the bird may have crashed and the level restarted.
    assert.ok(starts.length >= 1, `a level_start so far: ${lines}`);
    for (const e of events) assert.match(e.utc, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
    assert.deepEqual(starts[0].params, { level: 0 });
    assert.equal(starts.length, 1 + events.filter((e) => e.name === 'level_finish').length);
  });

  test('links open in a new tab only for http and https', async () => {
    const refused = await page.evaluate(() => window.skyvane.openURL('javascript:alert(1)'));
    assert.equal(refused, false);
    const target = `${server.url}manifest.webmanifest`;
    const [popup] = await Promise.all([
      browser.context.waitForEvent('page', { timeout: 5000 }),
      page.evaluate((url) => window.skyvane.openURL(url), target),
    ]);
    await popup.waitForLoadState();
    assert.equal(popup.url(), target);
    await popup.close();
    assert.equal(browser.context.pages().length, 1, 'the refused link must not have opened a page');
    assertNoProblems();
  });

  test('progress survives a reload', async () => {
    const startsOf = () => page.evaluate(() => (localStorage.getItem('skyvane-analytics') || '').trim().split('\n')
      .filter((l) => l && JSON.parse(l).name === 'level_start').length);
    const startsBefore = await startsOf();
    const before = await page.evaluate(() => ({ quote: window.skyvane.pref('Quote'), stored: localStorage.getItem('skyvane.Quote') }));
    assert.ok(Number.isInteger(before.quote) && before.quote > 0, `the game should have stored quotes shown: ${before.quote}`);
    assert.equal(before.stored, `i:${before.quote}`);
    await page.reload();
    await waitFor(page, levelReady, { what: 'the level after the reload' });
    const afterReload = await page.evaluate(() => window.skyvane.pref('Quote'));
    // A fresh store would count from 0 again and land below the first visit's count.
    assert.ok(afterReload > before.quote, `quotes shown: ${before.quote} before the reload, ${afterReload} after`);
    assert.equal(await startsOf(), startsBefore + 1, 'the analytics lines of both visits');
    assertNoProblems();
  });
});

describe('the page says why the game cannot start', () => {
  let server, browser;
  before(async () => {
    server = await startServer(siteDir());
    browser = await launchPhone(findChromium());
  });
  after(async () => {
    await browser?.close();
    server?.stop();
  });

  const message = (page) => page.evaluate(() => {
    const box = document.getElementById('message');
    return box.hidden ? null : { title: document.getElementById('message-title').textContent,
      text: document.getElementById('message-text').textContent };
  });

  test('a browser without WebGL 2 gets a clear message and no game', async () => {
    const page = await browser.context.newPage();
    await page.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
      };
    });
    await page.goto(server.url);
    const shown = await waitFor(page, () => !document.getElementById('message').hidden && true, { what: 'the message' })
      .then(() => message(page));
    assert.equal(shown.title, 'WebGL 2 is missing');
    assert.match(shown.text, /WebGL 2/);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game must not start');
    await page.close();
  });

  test('a download that fails is reported on the page', async () => {
    const page = await browser.context.newPage();
    await page.route('**/game.data', (route) => route.fulfill({ status: 404, body: 'gone' }));
    await page.goto(server.url);
    await waitFor(page, () => !document.getElementById('message').hidden, { what: 'the message' });
    const shown = await message(page);
    assert.equal(shown.title, 'Skyvane cannot start');
    assert.match(shown.text, /game\.data: 404/);
    await page.close();
  });

  test('content the game cannot run stops it with the reason on the page', async () => {
    // The shipped quotes, blanked inside the downloaded package: the loading screen has nothing to show.
    const quotes = readFileSync(path.join(repoRoot, 'assets', 'text', 'quotes.txt'));
    const page = await browser.context.newPage();
    await page.route('**/game.data', async (route) => {
      const body = Buffer.from(await (await route.fetch()).body());
      const at = body.indexOf(quotes);
      assert.ok(at >= 0, 'the quotes are in the package');
      body.fill('\n', at, at + quotes.length);
      await route.fulfill({ status: 200, body, contentType: 'application/octet-stream' });
    });
    await page.goto(server.url);
    await waitFor(page, () => !document.getElementById('message').hidden, { what: 'the message' });
    const shown = await message(page);
    assert.match(shown.text, /the loading screen has no quotes/);
    const frame = await page.evaluate(() => window.skyvane?.frame ?? null);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.skyvane?.frame ?? null), frame, 'the game stops');
    await page.close();
  });

  test('stored values the game cannot use are kept aside and replaced', async () => {
    const page = await browser.context.newPage();
    // Stored before the game's first line runs, as a player's earlier visit (or a damaged profile) left them.
    await page.addInitScript(() => {
      localStorage.clear();
      localStorage.setItem('skyvane.Bird', 'i:99');
      localStorage.setItem('skyvane.Level', 's:3');
      localStorage.setItem('skyvane.Quote', 'garbage');
    });
    await page.goto(server.url);
    await waitFor(page, levelReady, { what: 'the level' });
    const stored = await page.evaluate(() => Object.fromEntries(
      ['skyvane.Bird', 'skyvane.Level', 'kept.skyvane.Bird', 'kept.skyvane.Level', 'kept.skyvane.Quote']
        .map((key) => [key, localStorage.getItem(key)])));
    assert.deepEqual(stored, {
      'skyvane.Bird': 'i:0', 'skyvane.Level': 'i:3',
      'kept.skyvane.Bird': 'i:99', 'kept.skyvane.Level': 's:3', 'kept.skyvane.Quote': 'garbage',
    });
    const start = await page.evaluate(() => window.skyvane.last('analytics'));
    assert.deepEqual([start.name, start.params.level], ['level_start', 3], 'the race is level 3\'s');
    await page.close();
  });
});

test('on a dense phone screen the game draws at twice the CSS size at most', async () => {
  const server = await startServer(siteDir());
  const dense = await launchPhone(findChromium(), { deviceScaleFactor: 2.75 });
  try {
    await dense.page.goto(server.url);
    await waitFor(dense.page, () => performance.getEntriesByName('skyvane-first-frame').length > 0, { what: 'the first frame' });
    const size = await dense.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, [phone.width * 2, phone.height * 2]);
    assert.deepEqual(dense.problems, []);
  } finally {
    await dense.close();
    server.stop();
  }
});

test('in a desktop browser the mouse and the keyboard play the game', async () => {
  const server = await startServer(siteDir());
  const desktop = await launchPhone(findChromium(), { touch: false });
  const { page } = desktop;
  try {
    await page.goto(server.url);
    await waitFor(page, levelReady, { what: 'the first level to be ready' });
    await frames(page, 2);
    for (let click = 0; click < 3 && (await page.evaluate(() => window.skyvane.loadingVisible)); click++) {
      await page.mouse.click(phone.width / 2, phone.height / 2);
      await waitFor(page, () => !window.skyvane.loadingVisible, { what: 'the loading screen to go', timeout: 3000 }).catch(() => {});
    }
    assert.equal(await page.evaluate(() => window.skyvane.loadingVisible), false, 'clicks did not dismiss the loading screen');
    // The loading cover's fade-out takes no clicks; a player who clicked into it clicks again.
    for (let click = 0; click < 3 && (await page.evaluate(() => window.skyvane.stateName)) !== 'Fly'; click++) {
      await page.mouse.click(phone.width / 2, phone.height * 0.77);
      await waitFor(page, () => window.skyvane.stateName === 'Fly', { what: 'a click to start the race', timeout: 5000 }).catch(() => {});
    }
    assert.equal(await page.evaluate(() => window.skyvane.stateName), 'Fly', 'three clicks did not start the race');
    // The up arrow held is a finger pushed up from the screen's middle; the bird climbs once its take-off is over.
    await page.keyboard.down('ArrowUp');
    await frames(page, 3);
    await waitFor(page, () => window.skyvane.birdProgress > 0, { what: 'the take-off to end' });
    const start = await page.evaluate(() => window.skyvane.birdHeight);
    await frames(page, 20);
    const climbed = await page.evaluate(() => window.skyvane.birdHeight);
    const state = await page.evaluate(() => window.skyvane.stateName);
    await page.keyboard.up('ArrowUp');
    assert.ok(climbed > start + 0.5, `height ${start} -> ${climbed} with the up arrow held (${state})`);
    assert.deepEqual(desktop.problems, []);
  } finally {
    await desktop.close();
    server.stop();
  }
});
