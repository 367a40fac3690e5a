// Figures of a web build (not a test: it asserts nothing): what a phone downloads, compressed with gzip as a
// server would send it, what web/serve.py (scripts/play --web) really sent on a visit, and how long headless
// Chromium takes from navigation to the game's first drawn frame on 127.0.0.1 with a fresh profile each time
// (nothing cached), beside the same browser's first frame of an empty page with a WebGL 2 context, in the same run.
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
// The least a page can do before its first WebGL 2 frame: make the context, clear, and wait for the frame.
const emptyPage = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<canvas id="c" style="position:fixed;inset:0;width:100vw;height:100vh"></canvas><script>
const gl = document.getElementById('c').getContext('webgl2');
gl.clearColor(0.2, 0.4, 0.8, 1); gl.clear(gl.COLOR_BUFFER_BIT);
requestAnimationFrame(() => performance.mark('empty-first-frame'));
</script>`;

const server = await startServer(site);
const runs = [];
const empty = [];
try {
  for (let i = 0; i < loads; i++) {
    const baseline = await launchPhone(chromium);
    try {
      await baseline.page.route('**/__empty-webgl2.html', (route) => route.fulfill({ contentType: 'text/html', body: emptyPage }));
      await baseline.page.goto(`${server.url}__empty-webgl2.html`);
      await waitFor(baseline.page, () => performance.getEntriesByName('empty-first-frame').length > 0, { what: 'the empty frame' });
      empty.push(await baseline.page.evaluate(() => performance.getEntriesByName('empty-first-frame')[0].startTime));
    } finally {
      await baseline.close();
    }
    const phone = await launchPhone(chromium);
    try {
      await phone.page.goto(server.url);
      await waitFor(phone.page, () => performance.getEntriesByName('skyvane-first-frame').length > 0,
        { what: 'the first frame', timeout: 30000 });
      runs.push(await phone.page.evaluate(() => {
        const at = (name) => performance.getEntriesByName(name)[0]?.startTime ?? NaN;
        // Bytes on the wire (headers and bodies, compressed as sent) of the page and everything it fetched.
        const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
        return { context: at('skyvane-context'), downloaded: at('skyvane-downloaded'), runtime: at('skyvane-runtime'), firstFrame: at('skyvane-first-frame'),
          sent: entries.reduce((sum, e) => sum + (e.transferSize || 0), 0) };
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
const emptyMs = Math.round([...empty].sort((a, b) => a - b)[Math.floor(empty.length / 2)]);
console.log(`sent by web/serve.py on a first visit: ${(median('sent') / 1e6).toFixed(2)} MB`);
console.log(`navigation to first frame, median of ${runs.length} cold loads: ${median('firstFrame')} ms ` +
  `(graphics context ${median('context')} ms, program and data downloaded ${median('downloaded')} ms, ` +
  `runtime ready ${median('runtime')} ms); ` +
  `an empty page's first WebGL 2 frame: ${emptyMs} ms, so the game adds ${median('firstFrame') - emptyMs} ms`);
console.log(JSON.stringify({ site, gzipBytes: total.gzip, bytes: total.bytes, sentBytes: median('sent'),
  firstFrameMs: median('firstFrame'), emptyWebGl2FrameMs: emptyMs, downloadedMs: median('downloaded'),
  runtimeMs: median('runtime'), loads: runs.length }));
