// The browser's figures for ./run-bench, in Debian's headless Chromium on 127.0.0.1:
//  - the page's download: what comes before the first frame (the page, its script, the wasm,
//    the first package) and what comes after it (the rest of the packaged files);
//  - start-up to the first frame, from the page's start (a fresh profile: nothing cached);
//  - the dress-up's frame with bursts against the bare SDL web loop drawing its quads, side by
//    side in one page (bench.html): "ratio NAME VALUE goal <= GOAL" lines.
//
//   node run_bench.js DIR     (DIR: the page and bench.html, from apps/web/build with
//                              -DMF_WEB_BENCH=ON; playwright-core from NODE_PATH)
'use strict';
const path = require('path');
const { serve, failures, launch, watch, finish, conclude } = require('../../tests/web/browser');

const dir = path.resolve(process.argv[2] || '');
const patience = 600000;  // ms; only a guard against a state that never comes
const f = failures();
const kb = (bytes) => (bytes / 1024).toFixed(0) + ' KB';

async function main() {
  const { server, base } = await serve(dir, 0, ['bench.html']);
  const browser = await launch({ viewport: { width: 768, height: 1024 } });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    watch(page, f);
    const until = (fn) => Promise.race([page.waitForFunction(fn, null, { timeout: patience, polling: 100 }), f.broken]);

    // Start-up and download: the game's page as a parent opens it.
    await page.goto(base + 'index.html');
    await until(() => window.moonfeast && (window.moonfeast.state === 'running' || window.moonfeast.state === 'failed'));
    await until(() => Object.values(window.moonfeast.packages).every((p) => p.state !== 'coming'));
    const start = await page.evaluate(() => {
      const m = window.moonfeast;
      const files = performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
        .map((e) => ({ name: e.name.replace(/^.*\//, '').replace(/\?.*/, '') || 'index.html', bytes: e.encodedBodySize, end: e.responseEnd }));
      return { firstFrameMs: m.firstFrameMs, launchMs: m.launchMs, files };
    });
    const before = start.files.filter((e) => e.end <= start.firstFrameMs && e.bytes > 0);
    const after = start.files.filter((e) => e.end > start.firstFrameMs && e.bytes > 0);
    const sum = (list) => list.reduce((a, e) => a + e.bytes, 0);
    const list = (l) => l.map((e) => e.name + ' ' + kb(e.bytes)).join(', ');
    console.log('web download before the first frame: ' + list(before) + ' (' + kb(sum(before)) + ' in all)');
    console.log('web download after it: ' + list(after) + ' (' + kb(sum(after)) + ')');
    console.log('web start-up to the first frame: ' + start.firstFrameMs.toFixed(0) + ' ms from the page\'s start (the game launched at ' +
                start.launchMs.toFixed(0) + ' ms, once its first package was in)');

    // The frame: the benchmark's page.
    await page.goto(base + 'bench.html');
    await until(() => window.benchDressup && (window.benchDressup.phase === 'done' || window.benchDressup.error));
    const b = await page.evaluate(() => window.benchDressup);
    if (b.error) throw new Error('the benchmark failed: ' + b.error);
    if (b.unlikeFrames) throw new Error(b.unlikeFrames + ' engine frames drew otherwise than the same frame drawn afresh');
    const s = b.rounds.submitted, d = b.rounds.drawn;
    const ms = (v) => v.toFixed(3) + ' ms';
    console.log('web dress-up frame with bursts (' + s.quads.toFixed(0) + ' quads in ' + s.batches.toFixed(0) + ' batches, ' +
                s.shownQuads.toFixed(0) + ' of them on the screen in ' + s.shownBatches.toFixed(0) + '), the median of ' + s.runs +
                ' runs of each side\'s best block of 40 frames (timer: ' + (b.isolated ? 'microseconds' : 'coarse') + '):');
    console.log('  submitted to WebGL: engine ' + ms(s.engineMs) + ', its renderer drawing the same quads ' + ms(s.rendererMs) +
                ', bare SDL ' + ms(s.bareMs) + ', bare SDL leaving out the quads off the screen ' + ms(s.bareShownMs) +
                ' (every vertex made ahead), the same making again the vertices of the quads that changed ' + ms(s.bareRebuiltMs) +
                '; the runs\' ratios ' + s.ratioMin.toFixed(3) + ' to ' + s.ratioMax.toFixed(3));
    if (s.movedQuads !== undefined)
      console.log('  moving: ' + s.movedQuads.toFixed(0) + ' of the ' + s.quads.toFixed(0) + ' quads differ a frame from the frame before\'s; ' +
                  'the bare loop makes its vertices from the engine\'s quads outside its timing (' + ms(s.buildMs) + ' a frame here), ' +
                  'the on-screen reference those of the changed ones again inside it (' + ms(s.rebuildMs) + ')');
    console.log('  drawn: engine ' + ms(d.engineMs) + ', bare SDL ' + ms(d.bareMs) + ' (' + d.runs + ' runs, ratios ' +
                d.ratioMin.toFixed(3) + ' to ' + d.ratioMax.toFixed(3) + ')');
    console.log('ratio web_dressup_frame_submitted_vs_bare_sdl ' + s.ratio.toFixed(3) + ' goal <= 1.20');
    // A bare program drawing this frame makes again the vertices of what moved (the bursts'
    // particles, the pulsing button), as the native reference does; the other figure is the
    // bare loop with every vertex made ahead, shown beside it.
    console.log('  on-screen quads, the bare loop with every vertex made ahead: ' + s.ratioShown.toFixed(3));
    console.log('ratio web_dressup_frame_submitted_vs_bare_sdl_on_screen_quads ' + s.ratioRebuilt.toFixed(3) + ' goal <= 1.20');
    console.log('ratio web_dressup_frame_drawn_vs_bare_sdl ' + d.ratio.toFixed(3) + ' goal <= 1.20');
  } finally {
    await finish(browser, server, f);
  }
}

conclude(main(), f, 'web benchmark done');
