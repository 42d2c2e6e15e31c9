// Chromium's sampling profiler over the browser benchmark's first round (bench.html), the
// frames submitted to WebGL:
// the functions taking the most time of their own, and of their callees, in the engine's frame
// and in the bare loop's. Build the page with function names first:
//   apps/web/build build/web-prof -DMF_WEB_BENCH=ON -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   NODE_PATH=build/web/node/node_modules node bench/web/profile.js build/web-prof [TOP [SHARE]]
// MF_PROFILE_SAVE=FILE keeps the profile; MF_PROFILE_READ=FILE reports a kept one again.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve, failures, launch, watch, finish, conclude } = require('../../tests/web/browser');

const dir = path.resolve(process.argv[2] || '');
const top = Number(process.argv[3] || 30);
const least = Number(process.argv[4] || 0.02);  // the tree shows call paths of at least this share
const f = failures();

// Wasm names come mangled; c++filt reads them all at once.
function demangle(names) {
  try {
    const out = execFileSync('c++filt', { input: names.join('\n') + '\n' }).toString().split('\n');
    return names.map((n, i) => out[i] || n);
  } catch (e) {
    return names;
  }
}

function report(profile, frames) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const self = new Map(), total = new Map();
  let all = 0;
  profile.samples.forEach((id, i) => {
    const dt = profile.timeDeltas[i] || 0;
    all += dt;
    const name = (n) => n.callFrame.functionName || '(' + n.callFrame.url.replace(/^.*\//, '') + ')';
    const own = name(byId.get(id));
    self.set(own, (self.get(own) || 0) + dt);
    const seen = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const n = name(byId.get(at));
      if (seen.has(n)) continue;
      seen.add(n);
      total.set(n, (total.get(n) || 0) + dt);
    }
  });
  const show = (title, map) => {
    const rows = [...map.entries()].sort((a, b) => b[1] - a[1]).slice(0, top);
    const names = demangle(rows.map((r) => r[0]));
    console.log(title);
    rows.forEach((r, i) => console.log('  ' + (100 * r[1] / all).toFixed(1).padStart(5) + '%  ' + names[i].slice(0, 150)));
  };
  show('own time (' + (all / 1000).toFixed(0) + ' ms sampled):', self);
  show('with callees:', total);

  // The benchmark's turns as a tree: each call path's time, in ms, down to a 50th of the turns'.
  const tree = { name: 'tick', ms: 0, kids: new Map() };
  profile.samples.forEach((id, i) => {
    const dt = (profile.timeDeltas[i] || 0) / 1000;
    const chain = [];
    let at = id;
    for (; at !== undefined && byId.get(at).callFrame.functionName !== '(anonymous namespace)::tick(double, void*)'; at = parent.get(at))
      chain.push(byId.get(at).callFrame.functionName || '(js)');
    if (at === undefined) return;
    tree.ms += dt;
    let t = tree;
    for (let k = chain.length - 1; k >= 0; --k) {
      if (!t.kids.has(chain[k])) t.kids.set(chain[k], { name: chain[k], ms: 0, kids: new Map() });
      t = t.kids.get(chain[k]);
      t.ms += dt;
    }
  });
  const lines = [], names = [];
  const walk = (t, depth) => {
    if (t.ms < tree.ms * least || depth > 16) return;
    lines.push([depth, t.ms]);
    names.push(t.name);
    [...t.kids.values()].sort((a, b) => b.ms - a.ms).forEach((k) => walk(k, depth + 1));
  };
  walk(tree, 0);
  console.log('the turns, ms (and µs an engine frame, of ' + frames + '):');
  demangle(names).forEach((n, i) => console.log(lines[i][1].toFixed(1).padStart(8) + (1000 * lines[i][1] / frames).toFixed(1).padStart(8) +
                                                ' ' + '  '.repeat(lines[i][0]) + n.slice(0, 120)));
}

async function main() {
  // A profile saved by an earlier run (MF_PROFILE_SAVE=FILE) is read again instead.
  if (process.env.MF_PROFILE_READ) {
    const saved = JSON.parse(fs.readFileSync(process.env.MF_PROFILE_READ));
    report(saved.profile, saved.frames);
    return;
  }
  const { server, base } = await serve(dir);
  const browser = await launch({ viewport: { width: 768, height: 1024 } });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    watch(page, f);
    const until = (fn) => Promise.race([page.waitForFunction(fn, null, { timeout: 600000, polling: 100 }), f.broken]);
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
    await page.goto(base + 'bench.html');
    await until(() => window.benchDressup && (window.benchDressup.phase === 'measuring' || window.benchDressup.error));
    await cdp.send('Profiler.start');
    // The first round, the frames submitted to WebGL: the second waits for the drawing.
    await until(() => window.benchDressup.rounds.submitted || window.benchDressup.error);
    const { profile } = await cdp.send('Profiler.stop');
    // The engine's frames in the profile: the warm-up's and the round's.
    const frames = await page.evaluate(() => window.benchDressup.rounds.submitted.frames + (window.benchDressup.warmFrames || 120));
    if (process.env.MF_PROFILE_SAVE) fs.writeFileSync(process.env.MF_PROFILE_SAVE, JSON.stringify({ profile, frames }));
    report(profile, frames);
  } finally {
    await finish(browser, server, f);
  }
}

conclude(main(), f, 'profile done');
