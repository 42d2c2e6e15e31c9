// What the checks in a real browser share: Python's HTTP server on 127.0.0.1, Debian's Chromium
// (headless, driven by playwright-core, a fresh profile a run) kept off every other address,
// failures that end every wait at once, and the proof from Chromium's own network log that
// nothing left the machine.
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// Chromium tries a few outside services even with the background-networking switches (the
// account list, the network time, component updates); the resolver rule answers every name but
// 127.0.0.1 with "not found" inside the browser, before any packet leaves.
const chromiumFlags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];

// Serves `root` on 127.0.0.1; `port` 0 picks a free one. Resolves to { server, base }. The
// pages named in `isolated` come cross-origin isolated (their timers then tell microseconds).
async function serve(root, port = 0, isolated = []) {
  const isolating = 'import http.server as h, sys\n' +
    'class Handler(h.SimpleHTTPRequestHandler):\n' +
    '    def end_headers(self):\n' +
    '        if self.path.split("?")[0].lstrip("/") in sys.argv[2:]:\n' +
    '            self.send_header("Cross-Origin-Opener-Policy", "same-origin")\n' +
    '            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")\n' +
    '        super().end_headers()\n' +
    'h.test(HandlerClass=Handler, bind="127.0.0.1", port=int(sys.argv[1]))\n';
  const args = isolated.length ? ['-u', '-c', isolating, String(port), ...isolated]
                               : ['-u', '-m', 'http.server', '--bind', '127.0.0.1', String(port)];
  const server = spawn('python3', args, { cwd: root, stdio: ['ignore', 'pipe', 'pipe'] });
  const bound = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve(Number(m[1]));
    });
    server.stderr.resume();  // the request log
    server.on('exit', (code) => reject(new Error('the HTTP server ended (' + code + '): ' + out)));
  });
  return { server, base: 'http://127.0.0.1:' + bound + '/' };
}

// The run's failures. fail() notes one; pageFail() also ends every wait at once (an error in
// the page makes the rest of the run meaningless).
function failures() {
  const list = [];
  let broke;
  const broken = new Promise((resolve, reject) => { broke = reject; });
  broken.catch(() => {});
  const fail = (what) => { list.push(what); console.log('FAIL: ' + what); };
  return {
    list,
    broken,
    fail,
    leaving: false,  // set by a check as it makes the page leave
    pageFail: (what) => { fail(what); broke(new Error('the page failed')); },
  };
}

// Chromium on a fresh profile, its network log in the profile. `options` go to playwright's
// launchPersistentContext (viewport, touch, downloads), `flags` to Chromium.
async function launch(options, flags = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'moonfeast-chromium-'));
  const netlog = path.join(profile, 'netlog.json');
  const context = await chromium.launchPersistentContext(profile, Object.assign({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [...chromiumFlags, ...flags, '--log-net-log=' + netlog],
  }, options));
  return { context, profile, netlog };
}

// Fails the run on whatever the page reports as broken: a console error, an uncaught error,
// a failed request or an HTTP error status.
function watch(page, f) {
  page.on('console', (m) => { if (m.type() === 'error') f.pageFail('console: ' + m.text()); });
  page.on('pageerror', (e) => f.pageFail('page error: ' + e.message));
  page.on('requestfailed', (r) => {
    const why = (r.failure() || {}).errorText;
    // A page that is leaving cancels what it was still fetching (the goodbye picture).
    if (f.leaving && why === 'net::ERR_ABORTED') return;
    f.pageFail('request failed: ' + r.url() + ' ' + why);
  });
  page.on('response', (r) => { if (r.status() >= 400) f.pageFail('HTTP ' + r.status() + ': ' + r.url()); });
}

// Every socket Chromium opened, from its network log: a TCP connection or a UDP datagram to
// anything but 127.0.0.1 is traffic that left the machine (DNS included). A UDP socket that is
// only connected (its way of asking which local address would be used) sends nothing.
function outsideTraffic(netlog) {
  const log = JSON.parse(fs.readFileSync(netlog, 'utf8'));
  const names = Object.fromEntries(Object.entries(log.constants.logEventTypes).map(([k, v]) => [v, k]));
  const sockets = new Map(), refused = new Set();
  const local = (address) => /^127\.0\.0\.1:\d+$/.test(address);
  for (const e of log.events) {
    const type = names[e.type], p = e.params || {};
    const s = sockets.get(e.source.id) || { tcp: [], udp: [], sent: false };
    if (type === 'TCP_CONNECT_ATTEMPT' && p.address) s.tcp.push(p.address);
    if (type === 'UDP_CONNECT' && p.address) s.udp.push(p.address);
    if (type === 'UDP_BYTES_SENT' || type === 'SOCKET_BYTES_SENT') s.sent = true;
    sockets.set(e.source.id, s);
    if (type === 'URL_REQUEST_START_JOB' && p.url && !/^\w+:\/\/127\.0\.0\.1[:/]/.test(p.url))
      refused.add(p.url.replace(/\?.*/, ''));
  }
  const left = [];
  for (const s of sockets.values()) {
    left.push(...s.tcp.filter((a) => !local(a)).map((a) => 'TCP to ' + a));
    if (s.sent) left.push(...s.udp.filter((a) => !local(a)).map((a) => 'UDP to ' + a));
  }
  return { left, refused: [...refused] };
}

// Closes the browser and the server, then checks the network log and removes the profile.
async function finish(browser, server, f) {
  await browser.context.close();
  server.kill();
  try {
    const traffic = outsideTraffic(browser.netlog);
    for (const t of traffic.left) f.fail('traffic left the machine: ' + t);
    if (traffic.refused.length) console.log('outside requests the browser tried, refused inside it: ' + traffic.refused.join(', '));
  } finally {
    fs.rmSync(browser.profile, { recursive: true, force: true });
  }
}

// Ends the process: 0 when nothing failed.
function conclude(run, f, passed) {
  run.then(() => {
    console.log(f.list.length ? f.list.length + ' failure(s)' : passed);
    process.exit(f.list.length ? 1 : 0);
  }, (e) => {
    // After a failure in the page, the wait it ended says nothing more.
    if (!f.list.length) console.log('FAIL: ' + (e && e.stack || e));
    console.log('the check failed');
    process.exit(1);
  });
}

module.exports = { chromiumFlags, serve, failures, launch, watch, outsideTraffic, finish, conclude };
