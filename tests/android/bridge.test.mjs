// The Android package's page and host meeting in Chromium: the web build taken out of the APK itself, served at the
// app's origin with the content types the app's AssetServer gives, played at a phone's size with touch, with a
// stand-in for the Java bridge (window.SkyvaneAndroid) that records its calls. The activity's side is the scripts
// its classes.dex really hands to evaluateJavascript, read back with dexdump.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { findChromium, launchPhone, phone, repoRoot, waitFor } from '../browser/harness.mjs';

const apk = process.env.SKYVANE_APK || path.join(repoRoot, 'build', 'android', 'skyvane.apk');
const origin = 'https://appassets.androidplatform.net';

// The string constants of each method of the dex, in code order: { onPause: [...], mimeType: [...], ... }.
function dexStrings(dex) {
  const strings = {};
  let method = null;
  for (const line of execFileSync('dexdump', ['-d', dex], { encoding: 'utf8' }).split('\n')) {
    const name = line.match(/^\s+name\s+: '([^']+)'/);
    if (name) method = name[1];
    const text = line.match(/const-string(?:\/jumbo)? v\d+, "(.*)" \/\/ string@/);
    if (text && method) (strings[method] ||= []).push(text[1]);
  }
  return strings;
}

// AssetServer.mimeType's table, as the dex holds it: pairs of (file ending, type), then the type of anything else.
function contentTypes(strings) {
  const list = strings.mimeType;
  return { pairs: Array.from({ length: (list.length - 1) / 2 }, (_, i) => [list[2 * i], list[2 * i + 1]]), other: list.at(-1) };
}

// What AssetServer answers for a path of the app's origin: the packaged file ("/" is index.html) with its type and,
// for text, UTF-8, and no length; a 404 for a missing file or a path that climbs out of the site.
function answer(site, types, pathname) {
  const name = pathname.endsWith('/') ? `${pathname}index.html` : pathname;
  const file = path.join(site, name);
  if (name.includes('..') || !existsSync(file) || !statSync(file).isFile()) return { status: 404, body: '' };
  const type = (types.pairs.find(([ending]) => name.endsWith(ending)) || [null, types.other])[1];
  const text = type.startsWith('text/') || type.endsWith('json');
  return { status: 200, contentType: text ? `${type}; charset=utf-8` : type, body: readFileSync(file) };
}

let unpacked, browser, page, scripts, types;

// What the page has asked of the host and of the game's host interface since the last look.
async function takeCalls() {
  return page.evaluate(() => window.hostCalls.splice(0));
}

describe('the Android package in Chromium, with a stand-in for the Java bridge', () => {
  before(async () => {
    unpacked = mkdtempSync(path.join(tmpdir(), 'skyvane-apk-'));
    execFileSync('unzip', ['-q', apk, 'assets/site/*', 'classes.dex', '-d', unpacked]);
    const strings = dexStrings(path.join(unpacked, 'classes.dex'));
    scripts = Object.fromEntries(['onBackPressed', 'onPause', 'onWindowFocusChanged']
      .map((method) => [method, (strings[method] || []).filter((text) => text.includes('skyvaneHost'))]));
    types = contentTypes(strings);
    const site = path.join(unpacked, 'assets', 'site');
    browser = await launchPhone(findChromium());
    page = browser.page;
    // The WebView asks the app for every request; here the same answers come from a route on the same origin.
    await browser.context.route(`${origin}/**`, (route) => {
      const { status, contentType, body } = answer(site, types, new URL(route.request().url()).pathname);
      return route.fulfill({ status, contentType, body });
    });
    await browser.context.addInitScript(() => {
      window.hostCalls = [];
      // The Java object WebView.addJavascriptInterface puts on every page of the app.
      window.SkyvaneAndroid = {
        hapticFeedback() { window.hostCalls.push('hapticFeedback'); return true; },
        exitApp() { window.hostCalls.push('exitApp'); },
      };
      // The haptic tick must take the bridge, not the browser's vibration.
      navigator.vibrate = () => { window.hostCalls.push('navigator.vibrate'); return true; };
    });
    await page.goto(`${origin}/`);
    await waitFor(page, () => performance.getEntriesByName('skyvane-first-frame').length > 0, { what: 'the first frame' });
  });

  after(async () => {
    await browser?.close();
    if (unpacked) rmSync(unpacked, { recursive: true, force: true });
  });

  test('the activity runs a script for back, pause and resume, and serves wasm as wasm', () => {
    // The page compiles the program while it downloads only when it comes as application/wasm.
    assert.equal(types.pairs.find(([ending]) => ending === '.wasm')?.[1], 'application/wasm');
    assert.equal(scripts.onBackPressed?.length, 1, `onBackPressed: ${scripts.onBackPressed}`);
    assert.equal(scripts.onPause?.length, 1, `onPause: ${scripts.onPause}`);
    assert.equal(scripts.onWindowFocusChanged?.length, 2, `onWindowFocusChanged: ${scripts.onWindowFocusChanged}`);
  });

  test('a tap gives its haptic tick through the bridge', async () => {
    // A player taps until the game answers: the first tap that lands once the level is up dismisses the loading
    // screen, a later one starts the flight, which ticks. A release build has no hook to wait on instead.
    let calls = [];
    const until = Date.now() + 40000;
    while (Date.now() < until && !calls.includes('hapticFeedback')) {
      await page.touchscreen.tap(phone.width / 2, phone.height * 0.77);
      await page.waitForTimeout(400);
      calls = calls.concat(await takeCalls());
    }
    assert.ok(calls.includes('hapticFeedback'), `no tick reached the bridge in 40 s of tapping: ${calls}`);
    assert.ok(!calls.includes('navigator.vibrate'), 'the tick went to navigator.vibrate as well');
    assert.deepEqual(browser.problems, [], 'the page reported errors');
  });

  test("back, pause and resume reach the page's skyvaneHost", async () => {
    // Each call is recorded, then handed on to the page's own host, where it has one.
    await page.evaluate(() => {
      const own = window.skyvaneHost;
      window.skyvaneHost = Object.fromEntries(['back', 'pause', 'resume'].map((name) => [name, () => {
        window.hostCalls.push(name);
        if (own && typeof own[name] === 'function') own[name]();
      }]));
    });
    await takeCalls();
    await page.evaluate(scripts.onPause[0]);
    assert.deepEqual(await takeCalls(), ['pause']);
    const focus = [];
    for (const script of scripts.onWindowFocusChanged) {
      await page.evaluate(script);
      focus.push(...(await takeCalls()));
    }
    assert.deepEqual(focus, ['resume', 'pause'], 'window focus: gained resumes, lost pauses');
    await page.evaluate(scripts.onBackPressed[0]);
    // The game handles Back in its next frame, and on the menu it leaves the app from there: let those frames run,
    // so what Back leads to is counted here and not in the next test.
    await page.waitForTimeout(500);
    const back = await takeCalls();
    assert.equal(back[0], 'back', `back: ${back}`);
    assert.deepEqual(browser.problems, [], 'the page reported errors');
  });

  test('back on a page without skyvaneHost leaves the app', async () => {
    await page.evaluate(() => { delete window.skyvaneHost; });
    await takeCalls();
    await page.evaluate(scripts.onBackPressed[0]);
    assert.deepEqual(await takeCalls(), ['exitApp']);
    for (const script of [...scripts.onPause, ...scripts.onWindowFocusChanged]) await page.evaluate(script);
    assert.deepEqual(await takeCalls(), [], 'pause and resume do nothing there');
    assert.deepEqual(browser.problems, [], 'the page reported errors');
  });
});
