// The bare SDL web loop in a real browser: Debian's Chromium, headless, driven by playwright-core,
// loads the page from Python's HTTP server on 127.0.0.1 and checks that
//  - the program starts, draws with SDL's WebGL renderer and says nothing on the console's
//    error channel (nor throws, nor misses a file);
//  - the canvas shows the packaged background exactly where no quad goes, and quads elsewhere;
//  - the picture moves from frame to frame, and sound flows after the first tap;
//  - the browser sent nothing to any address but 127.0.0.1 (read from its own network log).
// It prints the frame cost the page reports and leaves the picture as bare_quads.png in DIR.
//
//   node check_page.js DIR      (DIR: the built page, from bench/web/build; playwright-core
//                               from `npm ci` here, or from NODE_PATH as CTest sets it)
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, failures, launch, watch, finish, conclude } = require('./browser');

const dir = path.resolve(process.argv[2] || '');
const patience = 180000;  // ms; only a guard against a state that never comes
const f = failures();
const fail = f.fail;

// The picture's pixels, decoded by the browser without colour management, and compared with
// the packaged background: the band above the quads must match it, the rest must not.
async function comparePicture(page, png) {
  return page.evaluate(async ({ shot, band }) => {
    const decode = async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      c.drawImage(bitmap, 0, 0);
      return c.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const picture = await decode(Uint8Array.from(atob(shot), (ch) => ch.charCodeAt(0)));
    const reference = await decode(Module.FS.readFile('/res/Background-1.png'));
    if (picture.width !== reference.width || picture.height !== reference.height)
      return { size: picture.width + 'x' + picture.height };
    let bandMax = 0, bandOff = 0, changed = 0;
    for (let y = 0; y < picture.height; ++y) {
      for (let x = 0; x < picture.width; ++x) {
        const i = (y * picture.width + x) * 4;
        const d = Math.max(Math.abs(picture.data[i] - reference.data[i]),
          Math.abs(picture.data[i + 1] - reference.data[i + 1]), Math.abs(picture.data[i + 2] - reference.data[i + 2]));
        if (y < band) {
          bandMax = Math.max(bandMax, d);
          if (d > 2) ++bandOff;
        } else if (d > 24) {
          ++changed;
        }
      }
    }
    return { size: picture.width + 'x' + picture.height, bandMax, bandOff,
             changed: changed / (picture.width * (picture.height - band)) };
  }, { shot: png.toString('base64'), band: 160 });
}

async function main() {
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error('no page in ' + dir + ' (bench/web/build makes it)');
  const { server, base } = await serve(dir);
  const browser = await launch({ viewport: { width: 768, height: 1024 } });
  try {
    const page = browser.context.pages()[0] || await browser.context.newPage();
    watch(page, f);
    const state = () => page.evaluate(() => window.bareQuads);
    const until = (fn, arg) => Promise.race([page.waitForFunction(fn, arg, { timeout: patience }), f.broken]);
    const framesAtLeast = (n) => until(
      (k) => window.bareQuads && (window.bareQuads.error || window.bareQuads.frames >= k), n);

    // A still frame: the loop stops after 90 frames and leaves that picture on the canvas.
    await page.goto(base + 'index.html?frames=90');
    await framesAtLeast(1);
    let s = await state();
    if (s.error) throw new Error('the program failed: ' + s.error);
    if (s.renderer !== 'opengles2') fail('SDL picked the "' + s.renderer + '" renderer, not opengles2');
    await framesAtLeast(90);
    const still = await page.locator('#canvas').screenshot();
    fs.writeFileSync(path.join(dir, 'bare_quads.png'), still);
    const cmp = await comparePicture(page, still);
    if (cmp.size !== '768x1024') fail('the canvas is ' + cmp.size + ', not 768x1024');
    if (cmp.bandOff > 0) fail(cmp.bandOff + ' pixels of the band above the quads differ from the background (max ' + cmp.bandMax + ')');
    if (!(cmp.changed > 0.05)) fail('only ' + (100 * cmp.changed).toFixed(1) + '% of the quads\' area differs from the background');

    // The running loop: sound after the first tap, a moving picture, the frame cost.
    await page.goto(base + 'index.html');
    await framesAtLeast(1);
    const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    await page.locator('#canvas').click({ position: { x: 384, y: 600 } });
    await until(() => window.bareQuads.audio.taps >= 1 && window.bareQuads.audio.mixedFrames > 0)
      .catch(() => fail('no sound was mixed after the first tap'));
    const audioAfter = await page.evaluate(() => Module.SDL2.audioContext.state);
    const shotA = await page.locator('#canvas').screenshot();
    await framesAtLeast((await state()).frames + 10);
    const shotB = await page.locator('#canvas').screenshot();
    if (shotA.equals(shotB)) fail('the picture did not change in 10 frames');
    await framesAtLeast((await state()).frames + 240);  // a full statistics window of steady frames
    s = await state();
    const webgl = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return gl ? gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) : 'none';
    });
    const ms = (v) => v.toFixed(3) + ' ms';
    console.log('renderer ' + s.renderer + ' on WebGL "' + webgl + '"');
    console.log('audio context before the first tap: ' + audioBefore + ', after: ' + audioAfter +
                ' (' + s.audio.mixedFrames + ' frames mixed)');
    console.log('first frame ' + s.firstFrameMs.toFixed(0) + ' ms after the page started; ' + s.quads + ' quads, ' +
                s.stats.frames + ' frames: cost mean ' + ms(s.stats.meanMs) + ', p50 ' + ms(s.stats.p50Ms) +
                ', p95 ' + ms(s.stats.p95Ms) + '; frame interval ' + s.stats.intervalMs.toFixed(2) + ' ms');
    console.log('picture: band max difference ' + cmp.bandMax + ', quads change ' +
                (100 * cmp.changed).toFixed(1) + '% of their area; ' + path.join(dir, 'bare_quads.png'));
  } finally {
    await finish(browser, server, f);
  }
}

conclude(main(), f, 'page check passed');
