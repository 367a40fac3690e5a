// Runs bridge.test.mjs when it can, else says why and exits 77 (CTest's "skipped"); with CI=true a test that
// cannot run fails instead. Needs the package (scripts/build-android), unzip and dexdump (scripts/setup android),
// a Chromium and playwright-core (scripts/setup web, npm ci --prefix tests/browser).
import { spawnSync, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { findChromium, repoRoot } from '../browser/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const skip = (why) => {
  if (process.env.CI === 'true') {
    console.log(`FAILED: android bridge test: ${why} (CI=true: it must run)`);
    process.exit(1);
  }
  console.log(`SKIPPED: android bridge test: ${why}`);
  process.exit(77);
};
const onPath = (tool) => {
  try {
    execFileSync('sh', ['-c', `command -v ${tool}`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
};

const apk = process.env.SKYVANE_APK || path.join(repoRoot, 'build', 'android', 'skyvane.apk');
for (const tool of ['unzip', 'dexdump']) if (!onPath(tool)) skip(`no ${tool} (scripts/setup android installs it)`);
if (!findChromium()) skip('no Chromium on PATH (scripts/setup web installs it)');
if (!existsSync(path.join(repoRoot, 'tests', 'browser', 'node_modules', 'playwright-core'))) {
  skip('playwright-core is not installed (npm ci --prefix tests/browser)');
}
if (!existsSync(apk)) skip(`no package ${apk} (scripts/build-android makes it)`);
const run = spawnSync(process.execPath, ['--test', '--test-reporter=spec', path.join(here, 'bridge.test.mjs')], {
  stdio: 'inherit',
  cwd: here,
});
process.exit(run.status ?? 1);
