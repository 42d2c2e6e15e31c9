// The game in a real browser: Debian's Chromium, headless, driven by playwright-core, loads the
// page from Python's HTTP server on 127.0.0.1 with the manual clock and plays SCRIPT frame by
// frame as every platform lays it out, each touch with the real mouse or a real finger in turn
// (a second finger, put down once, must change nothing), the back key as Escape or the
// browser's back gesture in turn. It checks that
//  - the canvas at each shot matches the headless picture of the same frame in REFERENCE;
//  - sound starts at the first tap; the host calls reach the page's host object: a function
//    the embedding page set answers its method (even one that throws: the game goes on), the
//    rest only log;
//  - the main menu's reachability probe reaches the page's own server through fetch();
//  - the photo is offered as a download: a dated PNG of 768 x 1024; Image_Save.png is kept;
//  - the main menu's back key opens the page's exit dialog, which takes Escape and the back
//    gesture itself (the game sees neither) and keeps the game from input while open; its
//    "leave" goes back to the page before the game;
//  - a hidden page stands still, silent, until it shows again;
//  - after a reload the settings are read back, not written again; with the activities'
//    package held back, the main menu does not wait for it, and the wardrobe waits under the
//    page's spinner until its pictures are in;
//  - when the window takes another shape the canvas follows and fills it, stretched, and a tap
//    lands where the stretched picture shows its button;
//  - each of the page's files comes once a load (the probe asks again at each visit of the main
//    menu); nothing is missing, nothing goes to the console's error channel, and nothing left
//    127.0.0.1.
// The pictures of the run go into OUT (default: DIR/check).
//
//   node check_game.js DIR REFERENCE SCRIPT [OUT]   (DIR: the page, from apps/web/build)
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, failures, launch, watch, finish, conclude } = require('./browser');

const [dir, reference, scriptFile] = process.argv.slice(2, 5).map((p) => path.resolve(p || ''));
const out = path.resolve(process.argv[5] || path.join(dir, 'check'));
const patience = 180000;  // ms; only a guard against a state that never comes
const f = failures();
const fail = f.fail;
const design = { width: 768, height: 1024 };

// How far a browser's picture may be from the headless one. WebGL filters every picture placed
// between pixels and SDL's software renderer does not, so edges differ pixel by pixel
// everywhere; compared in blocks of 8 x 8 pixels that is a few levels, where a wrong dress, a
// missing earring or another screen is a hundred and more.
const tolerance = { block: 8, meanDifference: 4, worstBlock: 64 };

// How two PNG pictures differ, block by block: the mean and the worst of the blocks' largest
// channel difference (the browser decodes them, without colour management); `ref` is first
// stretched to the size of `shot` when they differ.
async function difference(page, shot, ref) {
  return page.evaluate(async ({ a, b, k }) => {
    const bytes = (s) => Uint8Array.from(atob(s), (ch) => ch.charCodeAt(0));
    const bitmap = (s) => createImageBitmap(new Blob([bytes(s)], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const shotMap = await bitmap(a), refMap = await bitmap(b);
    const w = shotMap.width, h = shotMap.height, bw = Math.floor(w / k), bh = Math.floor(h / k);
    const blocks = (map) => {
      const c = new OffscreenCanvas(w, h).getContext('2d');
      c.imageSmoothingQuality = 'high';
      c.drawImage(map, 0, 0, w, h);
      const p = c.getImageData(0, 0, w, h).data, sums = new Float64Array(bw * bh * 3);
      for (let y = 0; y < bh * k; ++y)
        for (let x = 0; x < bw * k; ++x)
          for (let ch = 0; ch < 3; ++ch) sums[((Math.floor(y / k) * bw + Math.floor(x / k)) * 3) + ch] += p[(y * w + x) * 4 + ch];
      return sums;
    };
    const p = blocks(shotMap), q = blocks(refMap);
    let sum = 0, worst = 0;
    for (let i = 0; i < bw * bh; ++i) {
      let d = 0;
      for (let ch = 0; ch < 3; ++ch) d = Math.max(d, Math.abs(p[i * 3 + ch] - q[i * 3 + ch]) / (k * k));
      sum += d;
      worst = Math.max(worst, d);
    }
    return { width: w, height: h, mean: sum / (bw * bh), worst };
  }, { a: shot.toString('base64'), b: ref.toString('base64'), k: tolerance.block });
}

// A PNG's size from its header; null when it is not a PNG.
function pngSize(bytes) {
  if (bytes.length < 24 || bytes.toString('latin1', 1, 4) !== 'PNG' || bytes.toString('latin1', 12, 16) !== 'IHDR') return null;
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

async function main() {
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error('no page in ' + dir + ' (apps/web/build makes it)');
  const script = fs.readFileSync(scriptFile, 'utf8');
  fs.mkdirSync(out, { recursive: true });
  const { server, base } = await serve(dir);
  const browser = await launch({ viewport: design, deviceScaleFactor: 1, hasTouch: true, acceptDownloads: true });
  const consoleLines = [];
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    watch(page, f);
    page.on('console', (m) => consoleLines.push(m.text()));
    // What one load of the page fetched, by address (the query string aside).
    const fetched = new Set();
    page.on('request', (r) => {
      const url = r.url().replace(/\?.*/, '');
      if (r.isNavigationRequest() && r.frame() === page.mainFrame()) fetched.clear();
      else if (fetched.has(url) && !url.endsWith('/probe.txt')) fail(url + ' was fetched twice in one load of the page');
      fetched.add(url);
    });
    const touch = await browser.context.newCDPSession(page);
    const until = (fn, arg) => Promise.race([page.waitForFunction(fn, arg, { timeout: patience }), f.broken]);
    const game = () => page.evaluate(() => {
      const m = window.moonfeast;
      return { state: m.state, frames: m.frames, log: m.log, trace: m.trace, modal: !!m.modal,
               persisted: m.persisted, syncing: m.syncing, downloads: m.downloads, packages: m.packages,
               audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none' };
    });
    const launched = () => until(() => window.moonfeast && (window.moonfeast.launchMs > 0 || window.moonfeast.state === 'failed'));
    // Frames of the manual clock; while the game waits for a package, until it is in.
    const step = async (n) => {
      for (let left = n; left > 0;) {
        const ran = await page.evaluate((k) => window.moonfeast.step(k), left);
        left -= ran;
        if (!ran) await until(() => !window.moonfeast.waiting || Object.values(window.moonfeast.packages).every((p) => p.state !== 'coming'));
      }
    };
    const at = (x, y, size = design) => ({ x: x * size.width / design.width, y: (design.height - y) * size.height / design.height });
    const canvasShot = () => page.locator('#canvas').screenshot();
    const compare = async (name, shot, refName = name) => {
      fs.writeFileSync(path.join(out, name + '.png'), shot);
      const d = await difference(page, shot, fs.readFileSync(path.join(reference, refName + '.png')));
      const line = name + ': blocks of ' + tolerance.block + ' px differ by ' + d.mean.toFixed(2) + ' on average, ' +
                   d.worst.toFixed(1) + ' at worst (goals ' + tolerance.meanDifference + ' and ' + tolerance.worstBlock + ')';
      console.log(line);
      if (d.mean > tolerance.meanDifference || d.worst > tolerance.worstBlock) fail(line + ' against the headless ' + refName + '.png');
      return d;
    };

    // --- the script, with real input -------------------------------------------------
    // The embedding page answers the activity selection's advertisement itself, and its
    // answer throws from the second call on.
    await page.addInitScript(() => {
      window.embedderHeard = [];
      window.moonfeastHost = { showFullAd: () => {
        window.embedderHeard.push('showFullAd');
        if (window.embedderHeard.length > 1) throw new Error('the embedding page\'s advertisement failed');
      } };
    });
    await page.goto(base + 'index.html?seed=1&lang=en&clock=manual');
    await launched();
    // A browser keeps the sound suspended until a gesture; this one (headless) lets it start at
    // once, so it is suspended here, as a tablet would have it.
    const audioBefore = await page.evaluate(async () => {
      const audio = Module.SDL2 && Module.SDL2.audioContext;
      if (!audio) return 'none';
      await audio.suspend();
      return audio.state;
    });
    const plan = await page.evaluate((text) => window.moonfeast.plan(text), script);
    if (plan.error) throw new Error('the script: ' + plan.error);
    const download = page.waitForEvent('download', { timeout: patience });
    download.catch(() => {});
    let presses = 0, backs = 0, device = 'mouse', secondFinger = false;
    const fingers = new Map();  // id -> point: every finger on the glass, as CDP wants them all
    const fingerEvent = (type) => touch.send('Input.dispatchTouchEvent', {
      type, touchPoints: [...fingers.entries()].map(([id, p]) => ({ id, x: p.x, y: p.y })) });
    // Taps take a finger and the mouse in turn; a touch that moves is always a finger's.
    const ops = plan.flatMap((frame) => frame.ops);
    const dragged = new Set();  // indices in `ops` of the presses whose touch moves
    ops.forEach((op, i) => {
      if (op.op !== 'press') return;
      for (let j = i + 1; j < ops.length && ops[j].op !== 'release' && ops[j].op !== 'press'; ++j)
        if (ops[j].op === 'move') {
          dragged.add(i);
          break;
        }
    });
    let opIndex = 0;
    let idle = 0;  // frames to step before the next input
    for (const frame of plan) {
      if (frame.ops.length && idle) {
        await step(idle);
        idle = 0;
      }
      for (const op of frame.ops) {
        const p = at(op.x, op.y);
        if (op.op === 'press') {
          device = dragged.has(opIndex) || presses++ % 2 === 0 ? 'touch' : 'mouse';
          if (device === 'mouse') {
            await page.mouse.move(p.x, p.y);
            await page.mouse.down();
          } else {
            fingers.set(1, p);
            await fingerEvent('touchStart');
          }
        } else if (op.op === 'move') {
          if (device === 'mouse') {
            await page.mouse.move(p.x, p.y);
          } else {
            fingers.set(1, p);
            await fingerEvent('touchMove');
            // Once, a second finger on another dress while the first moves: it must do nothing.
            if (!secondFinger) {
              secondFinger = true;
              fingers.set(2, at(715, 530));
              await fingerEvent('touchStart');
              fingers.delete(2);
              await fingerEvent('touchEnd');
            }
          }
        } else if (op.op === 'release') {
          if (device === 'mouse') {
            await page.mouse.move(p.x, p.y);
            await page.mouse.up();
          } else {
            fingers.set(1, p);
            await fingerEvent('touchMove');
            fingers.delete(1);
            await fingerEvent('touchEnd');
          }
        } else if (op.op === 'back') {
          if (backs++ % 2) await page.goBack();
          else await page.keyboard.press('Escape');
        } else if (op.op === 'shot') {
          if (idle) {
            await step(idle);
            idle = 0;
          }
          await compare(op.name, await canvasShot());
        } else {
          throw new Error('the browser check does not play "' + op.op + '"');
        }
        ++opIndex;
      }
      if (frame.frame) {
        if (frame.ops.length) await step(1);
        else ++idle;
      }
    }
    await step(idle);
    if (!secondFinger) fail('the script has no finger drag for the second finger to join');

    let g = await game();
    if (audioBefore !== 'suspended' || g.audio !== 'running')
      fail('the sound did not start at the first tap (a finger\'s: audio ' + audioBefore + ' before, ' + g.audio + ' after)');
    const heard = await page.evaluate(() => window.embedderHeard);
    // The activity selection opens three times in the script.
    if (heard.length !== 3) fail('the embedding page\'s showFullAd was called ' + heard.length + ' times, not 3');
    if (consoleLines.includes('host: a full-screen advertisement would show here')) fail('host.js replaced the embedding page\'s showFullAd');
    if (!g.log.includes('web: the page\'s moonfeastHost.showFullAd failed')) fail('the embedding page\'s failing showFullAd was not logged');
    if (!consoleLines.includes('host: a full-screen advertisement (second network) would show here'))
      fail('the camera\'s advertisement did not reach the page\'s host object');
    if (!g.log.includes('Internet available')) fail('the main menu\'s probe of the page\'s own server did not come back');
    const missing = g.log.filter((l) => /not found|corrupt|could not|cannot|failed/i.test(l) && !/showFullAd failed/.test(l));
    for (const l of missing) fail('the game logged: ' + l);
    for (const key of ['temp2', 'temp'])
      if (!g.trace.some((l) => l.endsWith('settings write "' + key + '" = 1'))) fail('the first launch did not write "' + key + '"');

    // --- the photo: a download, and the picture kept --------------------------------------
    const photo = await Promise.race([download, f.broken]);
    const name = photo.suggestedFilename();
    if (!/^Moonfeast Makeover \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.png$/.test(name)) fail('the photo is offered as "' + name + '"');
    const photoFile = path.join(out, 'photo_download.png');
    await photo.saveAs(photoFile);
    const photoBytes = fs.readFileSync(photoFile);
    const size = pngSize(photoBytes);
    if (!size || size.width !== 768 || size.height !== 1024) fail('the downloaded photo is ' + JSON.stringify(size) + ', not a 768 x 1024 PNG');
    const decoded = await page.evaluate(async (b64) => {
      const b = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], { type: 'image/png' }));
      return b.width + 'x' + b.height;
    }, photoBytes.toString('base64')).catch((e) => 'not decoded: ' + e.message);
    if (decoded !== '768x1024') fail('the browser decodes the downloaded photo as ' + decoded);
    const kept = await page.evaluate(() => { try { return window.Module.FS.stat('/data/Image_Save.png').size; } catch (e) { return 0; } });
    if (!(kept > 0)) fail('Image_Save.png is not in the data folder');

    // --- the exit dialog -------------------------------------------------------------
    const pressedBack = async () => (await game()).log.filter((l) => l === 'You pressed back button').length;
    const dialogOpen = () => page.locator('#exit-dialog').isVisible();
    const before = await pressedBack();
    await page.keyboard.press('Escape');
    await step(2);
    if (!(await dialogOpen()) || !(await game()).modal) fail('the back key on the main menu did not open the page\'s exit dialog');
    if (await pressedBack() !== before + 1) fail('the game did not see the back key that opened the dialog');
    fs.writeFileSync(path.join(out, 'exit_dialog.png'), await page.screenshot());
    const selections = async () => (await game()).trace.filter((l) => l.endsWith('screen level_screen')).length;
    const selectionsBefore = await selections();
    await page.mouse.click(at(384, 200).x, at(384, 200).y);  // the play button, under the dialog
    await step(3);
    if (await selections() !== selectionsBefore) fail('a tap on the open dialog reached the game');
    await page.keyboard.press('Escape');
    await step(2);
    g = await game();
    if (await dialogOpen() || g.modal) fail('Escape did not close the exit dialog');
    if (await pressedBack() !== before + 1) fail('the Escape that closed the dialog reached the game');
    await page.keyboard.press('Escape');
    await step(2);
    await page.goBack();
    await step(2);
    if (await dialogOpen()) fail('the back gesture did not close the exit dialog');
    if (await pressedBack() !== before + 2) fail('the back gesture that closed the dialog reached the game');

    // --- a hidden page is the background: the game stands still -----------------------
    const visibility = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const audioState = () => page.evaluate(() => window.Module.SDL2.audioContext.state);
    await visibility(true);
    await step(1);
    const away = await canvasShot();
    await step(40);
    if (!away.equals(await canvasShot())) fail('the game went on while the page was hidden');
    if (await audioState() !== 'suspended') fail('the hidden page still sounds');
    await visibility(false);
    await step(40);
    if (away.equals(await canvasShot())) fail('the game did not go on when the page showed again');
    await until(() => window.Module.SDL2.audioContext.state === 'running').catch(() => fail('the sound did not come back with the page'));

    // --- the settings after a reload, in a window of another shape ----------------------
    await until(() => !window.moonfeast.syncing && window.moonfeast.persisted > 0);
    const files = await page.evaluate(() => window.Module.FS.readdir('/data'));
    if (files.some((n) => n.endsWith('.tmp'))) fail('a temporary file is left in the data folder: ' + files.join(', '));
    // This time the activities' package is held back: the main menu must not wait for it.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/game.pack', async (route) => {
      await held;
      await route.continue();
    });
    await page.reload();
    await launched();
    await step(60);
    g = await game();
    if (g.packages.game.state !== 'coming' || g.frames < 60)
      fail('the main menu waited for the activities\' package (' + g.frames + ' frames, the package ' + g.packages.game.state + ')');
    const wide = { width: 600, height: 450 };
    await page.setViewportSize(wide);
    // The canvas takes the new size at the window's resize event (which clears it).
    await until((w) => document.getElementById('canvas').width === w, wide.width);
    await step(30);
    g = await game();
    for (const key of ['temp2', 'temp'])
      if (!g.trace.some((l) => l.endsWith('settings read "' + key + '" = 1'))) fail('after the reload "' + key + '" was not read back as 1');
    const writes = g.trace.filter((l) => l.includes('settings write'));
    if (writes.length) fail('after the reload the settings were written again: ' + writes.join('; '));
    const box = await page.locator('#canvas').boundingBox();
    if (Math.round(box.width) !== wide.width || Math.round(box.height) !== wide.height)
      fail('in a ' + wide.width + 'x' + wide.height + ' window the canvas is ' + box.width + 'x' + box.height);
    const stretched = await compare('10_main_menu_stretched', await canvasShot(), '01_main_menu');
    if (stretched.width !== wide.width || stretched.height !== wide.height)
      fail('the stretched picture is ' + stretched.width + 'x' + stretched.height);
    const play = at(384, 200, wide);
    await page.mouse.click(play.x, play.y);
    await step(3);
    g = await game();
    if (!g.trace.some((l) => l.endsWith('screen level_screen'))) fail('in the stretched window a tap on the play button did not play');

    // The wardrobe before its pictures are in: the game waits, under the spinner, then goes on.
    await step(60);
    const tapWide = async (x, y, frames) => {
      const p = at(x, y, wide);
      await page.mouse.click(p.x, p.y);
      return page.evaluate((k) => window.moonfeast.step(k), frames);
    };
    await tapWide(700, 220, 60);
    await tapWide(700, 220, 60);
    const ran = await tapWide(384, 600, 150);
    g = await game();
    if (ran === 150 || !(await page.evaluate(() => window.moonfeast.waiting)) || !(await page.locator('#loading').isVisible()))
      fail('the wardrobe did not wait for its pictures under the spinner (' + ran + ' frames ran)');
    if (g.trace.some((l) => l.endsWith('screen Dressup_playarea'))) fail('the wardrobe opened before its pictures were in');
    release();
    await step(150);
    g = await game();
    if (!g.trace.some((l) => l.endsWith('screen Dressup_playarea'))) fail('the wardrobe did not open once its pictures were in');
    if (await page.locator('#loading').isVisible()) fail('the spinner stayed over the wardrobe');
    for (const l of g.log.filter((l) => /not found|corrupt|could not|cannot/i.test(l))) fail('the late wardrobe logged: ' + l);
    fs.writeFileSync(path.join(out, '11_dressup_late_package.png'), await canvasShot());

    // Leaving through the dialog: the page the game was opened from comes back.
    await page.keyboard.press('Escape');  // from the wardrobe to the strip
    await step(70);
    await page.keyboard.press('Escape');  // from the strip to the main menu
    await step(70);
    await page.keyboard.press('Escape');  // the exit dialog
    await step(2);
    if (!(await dialogOpen())) fail('the second launch\'s back key opened no exit dialog');
    const leaving = page.waitForURL((url) => !url.href.startsWith(base), { timeout: patience });
    f.leaving = true;
    await page.locator('#exit-dialog .leave').click();
    await Promise.race([leaving, f.broken]);

    const packages = Object.entries(g.packages).map(([n, p]) => n + ' ' + p.files + ' files ' + p.bytes + ' bytes').join(', ');
    console.log('packages: ' + packages + '; photo ' + name + ' (' + photoBytes.length + ' bytes)');
    console.log('pictures of the run in ' + out);
  } finally {
    await finish(browser, server, f);
  }
}

conclude(main(), f, 'game check passed');
