// Figures of a web build (not a test: it asserts nothing): what a phone downloads, compressed with gzip as a
// server would send it, and how long headless Chromium takes from navigation to the game's first drawn frame on
// 127.0.0.1 with a fresh profile each time (nothing cached).
// Usage: node measure.mjs [SITE_DIR] [LOADS]   (default: build/web/site, 5 loads)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { findChromium, launchPhone, repoRoot, startServer, waitFor } from './harness.mjs';

const site = path.resolve(process.argv[2] || path.join(repoRoot, 'build', 'web', 'site'));
const loads = Number(process.argv[3] || 5);

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    return statSync(full).isDirectory() ? files(full) : [full];
  });
}

const sizes = files(site).map((file) => {
  const bytes = readFileSync(file);
  return { file: path.relative(site, file), bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}).sort((a, b) => b.gzip - a.gzip);
const total = sizes.reduce((sum, s) => ({ bytes: sum.bytes + s.bytes, gzip: sum.gzip + s.gzip }), { bytes: 0, gzip: 0 });
for (const s of sizes) console.log(`${s.file.padEnd(28)} ${String(s.bytes).padStart(9)} bytes ${String(s.gzip).padStart(9)} gzipped`);
console.log(`${'all'.padEnd(28)} ${String(total.bytes).padStart(9)} bytes ${String(total.gzip).padStart(9)} gzipped`);

const chromium = findChromium();
if (!chromium) {
  console.log('no Chromium on PATH: no start-up times');
  process.exit(0);
}
const server = await startServer(site);
const runs = [];
try {
  for (let i = 0; i < loads; i++) {
    const phone = await launchPhone(chromium);
    try {
      await phone.page.goto(server.url);
      await waitFor(phone.page, () => performance.getEntriesByName('skyvane-first-frame').length > 0,
        { what: 'the first frame', timeout: 30000 });
      runs.push(await phone.page.evaluate(() => {
        const at = (name) => performance.getEntriesByName(name)[0]?.startTime ?? NaN;
        return { downloaded: at('skyvane-downloaded'), runtime: at('skyvane-runtime'), firstFrame: at('skyvane-first-frame') };
      }));
    } finally {
      await phone.close();
    }
  }
} finally {
  server.stop();
}
const median = (key) => {
  const values = runs.map((r) => r[key]).sort((a, b) => a - b);
  return Math.round(values[Math.floor(values.length / 2)]);
};
console.log(`navigation to first frame, median of ${runs.length} cold loads: ${median('firstFrame')} ms ` +
  `(program and data downloaded ${median('downloaded')} ms, runtime ready ${median('runtime')} ms)`);
console.log(JSON.stringify({ site, gzipBytes: total.gzip, bytes: total.bytes, firstFrameMs: median('firstFrame'),
  downloadedMs: median('downloaded'), runtimeMs: median('runtime'), loads: runs.length }));
