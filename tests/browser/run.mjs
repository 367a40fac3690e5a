// Runs the browser tests when they can run, else says why and exits 77 (CTest's "skipped"), or 1 with CI=true.
// Needs: a Chromium on PATH (or SKYVANE_CHROMIUM), playwright-core installed here (npm ci), and the development
// web build (scripts/build-web --dev, or SKYVANE_WEB_SITE naming its site folder).
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { findChromium, siteDir } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// In CI a run that could not test the phone build is a failed run, not a green one.
const skip = (why) => {
  if (process.env.CI === 'true') {
    console.log(`FAILED: browser tests cannot run: ${why} (CI=true: a skipped step fails the run)`);
    process.exit(1);
  }
  console.log(`SKIPPED: browser tests: ${why}`);
  process.exit(77);
};

if (!findChromium()) skip('no Chromium on PATH (scripts/setup web installs it)');
if (!existsSync(path.join(here, 'node_modules', 'playwright-core'))) skip('playwright-core is not installed (npm ci --prefix tests/browser)');
for (const file of ['index.html', 'game.js', 'game.wasm', 'game.data']) {
  if (!existsSync(path.join(siteDir(), file))) skip(`no web build in ${siteDir()} (scripts/build-web --dev)`);
}
// One file after the other: each drives its own Chromium, and two at once only slow both down.
const run = spawnSync(process.execPath, ['--test', '--test-concurrency=1', '--test-reporter=spec', path.join(here, 'game.test.mjs'),
  path.join(here, 'app.test.mjs')], {
  stdio: 'inherit',
  cwd: here,
});
process.exit(run.status ?? 1);
