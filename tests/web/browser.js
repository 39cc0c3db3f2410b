'use strict';
// The web build played in headless Chromium as a phone would play it: a touch
// on the menus' buttons, a finger stroke across a flying pizza, then a reload
// and a restart of the browser, after which the lifetime statistics and the
// chosen language must still be there; then two tabs on the one profile play
// a game each to its game over at the same time, and the statistics must hold
// both games. Last a first start on a phone held upright (390 x 844): English
// picked, a pizza cut, the phone turned on its side and back in play.
//
//   node browser.js BUILD_WEB_DIR CHROMIUM [--measure]
//
// Every wait is on the game's own progress, read from its status hook
// (brascotto_status: frames drawn, the main flow's state, score, pizzas on
// screen); only a generous overall limit is in wall time, so that a page that
// never moves fails instead of hanging. --measure instead reports the time to
// the first frame and the frame rate in play with ten pizzas in the air.
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [pageDir, chromium, mode] = process.argv.slice(2);
const SKIP = 77;
// under ctest's 15 minutes, so that a page that never gets there ends with its own report
const OVERALL_LIMIT_MS = 12 * 60 * 1000;
// a landscape phone, with touch: the page reports a phone and reads fingers
const PHONE = { width: 915, height: 412, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
// a phone held upright, and the same turned on its side
const UPRIGHT = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const TURNED = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

let server = null;
let browser = null;
let profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brascotto-chromium-'));
const profiles = [profile];
const consoleLines = [];

function log(line) { process.stdout.write(line + '\n'); }

async function stop() {
  if (browser) await browser.close().catch(() => {});
  browser = null;
  if (server) server.kill();
  server = null;
  for (const dir of profiles) fs.rmSync(dir, { recursive: true, force: true });
}

async function finish(code, message) {
  clearTimeout(watchdog);
  if (message) log(message);
  if (code !== 0 && code !== SKIP && consoleLines.length)
    log('the page said:\n  ' + consoleLines.slice(-40).join('\n  '));
  await stop();
  process.exit(code);
}

// stopped from outside (ctest's own time limit, Ctrl-C): the server and the browser go too
for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) process.on(signal, () => finish(1, 'FAILED: stopped by ' + signal));
process.on('exit', () => { if (server) server.kill(); });

const watchdog = setTimeout(() => finish(1, 'FAILED: the page did not get there within ' +
                                         OVERALL_LIMIT_MS / 1000 + ' s'), OVERALL_LIMIT_MS);

// python's server on a port the system picks, on the loopback only
function serve() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', pageDir, '0'],
                   { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', (code) => reject(new Error('the web server ended (' + code + '): ' + out)));
  });
}

// an English browser, so the first start's language menu offers English
async function launch(viewport = PHONE) {
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--mute-audio', '--lang=en-US',
                '--autoplay-policy=user-gesture-required', '--window-size=' + viewport.width + ',' + viewport.height];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  try {
    browser = await puppeteer.launch({ executablePath: chromium, headless: false, userDataDir: profile, args,
                                       defaultViewport: null, protocolTimeout: 120000 });
  } catch (e) {
    await finish(SKIP, 'SKIPPED: Chromium cannot start: ' + e.message.split('\n')[0]);
  }
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport(viewport);
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  return page;
}

// the state of the page's audio context: browsers let a page sound only after a touch
function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

async function status(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module._brascotto_status) return null;
    return JSON.parse(Module.ccall('brascotto_status', 'string', [], []));
  });
}

// one frame of the page's own (the browser's next paint)
function nextFrame(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

// waits until the status passes the test, at most `frames` frames drawn by the game
async function waitFor(page, what, test, frames = 3000) {
  let first = null;
  let s = null;
  for (;;) {
    s = await status(page);
    if (s && test(s)) return s;
    if (s && first === null) first = s.frames;
    if (s && s.frames - first > frames)
      await finish(1, 'FAILED: ' + what + ': not within ' + frames + ' frames; status ' + JSON.stringify(s));
    await nextFrame(page);
  }
}

// the game's screen pixels (origin bottom left) as the page's CSS pixels
async function toPage(page, s, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x + 0.5) * r.width / s.width, y: r.top + (s.height - 1 - y + 0.5) * r.height / s.height };
}

async function touch(page, cdp, type, at) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [] });
}

async function tap(page, cdp, s, point) {
  const at = await toPage(page, s, point[0], point[1]);
  await touch(page, cdp, 'touchStart', at);
  for (let i = 0; i < 3; ++i) await nextFrame(page);
  await touch(page, cdp, 'touchEnd', null);
  await nextFrame(page);
}

// through the menus the flow shows first, tapping the button that goes on, until play
async function playFromMenus(page, cdp) {
  const seen = [];
  let s = await waitFor(page, 'a menu to tap', (t) => Array.isArray(t.tap) || t.state === 'SHOWING_GAME');
  while (s.state !== 'SHOWING_GAME') {
    seen.push(s.state);
    const from = s.state;
    await tap(page, cdp, s, s.tap);
    s = await waitFor(page, 'the flow to leave ' + from, (t) => t.state !== from &&
                      (Array.isArray(t.tap) || t.state === 'SHOWING_GAME'), 1200);
  }
  return seen;
}

// a finger stroke across the lowest pizza in view, from its left to its right,
// following it as it flies, as a player's finger would
// (upright, the world keeps its width: the pizzas fly in the lower part of the view, smaller)
async function swipe(page, cdp) {
  const low = (t) => (t.width < t.height ? 0.06 : 0.2);
  const inView = (t, p) => p[0] > t.width * 0.15 && p[0] < t.width * 0.85 && p[1] > t.height * low(t) && p[1] < t.height * 0.8;
  const s = await waitFor(page, 'a pizza in view', (t) => t.pizzas.some((p) => inView(t, p)));
  let pizza = s.pizzas.filter((p) => inView(s, p)).reduce((a, b) => (b[1] < a[1] ? b : a));
  const reach = Math.min(s.width, s.height) * 0.25;
  const steps = 10;
  const trail = [];
  for (let i = 0; i <= steps; ++i) {
    const now = await status(page);
    // the same pizza: the one nearest to where it was
    if (now.pizzas.length)
      pizza = now.pizzas.reduce((a, b) =>
        (Math.hypot(b[0] - pizza[0], b[1] - pizza[1]) < Math.hypot(a[0] - pizza[0], a[1] - pizza[1]) ? b : a));
    const x = pizza[0] - reach + (2 * reach * i) / steps;
    trail.push([now.frames, Math.round(x), pizza[1]]);
    await touch(page, cdp, i === 0 ? 'touchStart' : 'touchMove', await toPage(page, now, x, pizza[1]));
    await nextFrame(page);
  }
  await touch(page, cdp, 'touchEnd', null);
  for (let i = 0; i < 3; ++i) await nextFrame(page);
  return trail;
}

function cuts(s) { return s.halves + s.quarters + s.slices; }

// strokes across flying pizzas until one is cut and the score rises; a game
// lost first (on a loaded machine the strokes come late, and a first game on a
// small upright view ends after three drops) is restarted from its game over
async function cutOne(page, cdp) {
  let before = await status(page);
  for (let tries = 0, games = 1; ; ++tries) {
    const aim = await swipe(page, cdp);
    const s = await status(page);
    if (process.env.BRASCOTTO_WEB_VERBOSE) log('stroke ' + tries + ': ' + JSON.stringify(aim) + ' -> cuts ' + cuts(s));
    if (cuts(s) > cuts(before) && s.score > before.score) {
      log('a stroke cut a pizza on ' + s.width + 'x' + s.height + ': ' + (cuts(s) - cuts(before)) + ' splits, score ' + s.score);
      return s;
    }
    if (tries >= 40) await finish(1, 'FAILED: 40 strokes across pizzas cut none; status ' + JSON.stringify(s));
    if (s.state !== 'SHOWING_GAME') {
      if (games >= 4) await finish(1, 'FAILED: ' + games + ' games ended before a pizza was cut: ' + s.state);
      log('the game ended before a pizza was cut (' + s.state + '): restarted');
      await playFromMenus(page, cdp);
      before = await status(page);
      ++games;
    }
  }
}

// A first start on a phone held upright, in a profile of its own: the language
// menu's English, Start, a pizza cut; then the phone turned on its side in play,
// where the game goes on at the new shape, and turned back.
async function upright(url) {
  await browser.close();
  browser = null;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brascotto-chromium-'));
  profiles.push(profile);
  const page = await launch(UPRIGHT);
  const cdp = await page.createCDPSession();
  await page.goto(url);
  let s = await waitFor(page, 'the first menu upright', (t) => Array.isArray(t.tap));
  if (s.state !== 'SHOWING_INITIAL_LANGUAGE_MENU' || s.width >= s.height)
    await finish(1, 'FAILED: upright, the first start shows ' + s.state + ' on ' + s.width + 'x' + s.height);
  const menus = await playFromMenus(page, cdp);
  if (menus.join() !== 'SHOWING_INITIAL_LANGUAGE_MENU,SHOWING_MAIN_MENU')
    await finish(1, 'FAILED: upright, the menus went ' + menus.join(', '));
  log('upright: English picked on the first start, then Start');
  await cutOne(page, cdp);

  const turn = async (viewport, what) => {
    await page.setViewport(viewport);
    const from = (await status(page)).frames;
    const t = await waitFor(page, 'the game ' + what, (u) => (u.width > u.height) === (viewport.width > viewport.height) &&
                            u.frames > from + 30, 1200);
    if (t.state !== 'SHOWING_GAME') await finish(1, 'FAILED: ' + what + ', the flow shows ' + t.state);
    log(what + ': ' + t.width + 'x' + t.height + ', still in play');
    return t;
  };
  await turn(TURNED, 'turned on its side');
  await cutOne(page, cdp);
  await turn(UPRIGHT, 'turned upright again');
}

// the share of the picture's pixels that are not black, from a PNG (8-bit RGB or RGBA, not interlaced)
function litShare(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG layout');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('unexpected PNG colour type ' + body[9]);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  let previous = Buffer.alloc(stride);
  let lit = 0;
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const o = x * channels;
      if (line[o] + line[o + 1] + line[o + 2] > 30) ++lit;
    }
    previous = line;
  }
  return lit / (width * height);
}

function lifetime(s) {
  return { spawned: s.spawned, good: s.good, bad: s.bad, dropped: s.dropped, halves: s.halves,
           quarters: s.quarters, slices: s.slices, high_score: s.high_score };
}

// the time to the first frame, then the frame rate in play with ten pizzas kept in
// the air by the built-in player (the browser paces frames to its display, at most 60)
async function measure(port) {
  const page = await launch();
  await page.goto('http://127.0.0.1:' + port + '/?crowd=10&autoplay');
  const firstFrame = await page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const ready = typeof Module !== 'undefined' && Module.calledRun && Module._brascotto_status &&
                    JSON.parse(Module.ccall('brascotto_status', 'string', [], [])).frames >= 1;
      if (ready) resolve(performance.now());
      else requestAnimationFrame(look);
    };
    look();
  }));
  await waitFor(page, 'play with ten pizzas up', (t) => t.play_frames >= 120 && t.air_playing >= 9);
  const sample = () => page.evaluate(() => [performance.now(), JSON.parse(Module.ccall('brascotto_status', 'string', [], []))]);
  const [t0, a] = await sample();
  await waitFor(page, 'frames', (t) => t.frames >= a.frames + 600, 2000);
  const [t1, b] = await sample();
  log('first frame ' + firstFrame.toFixed(0) + ' ms after navigation start; in play with ' + b.air_playing +
      ' pizzas in the air on average: ' + ((b.frames - a.frames) / ((t1 - t0) / 1000)).toFixed(1) + ' fps over ' +
      (b.frames - a.frames) + ' frames');
}

async function main() {
  const port = await serve();
  const url = 'http://127.0.0.1:' + port + '/';
  if (mode === '--measure') {
    await measure(port);
    return finish(0);
  }

  // a first visit: the menus by touch, then a stroke across a pizza
  let page = await launch();
  let cdp = await page.createCDPSession();
  await page.goto(url);
  let s = await waitFor(page, 'the first frame', (t) => t.frames >= 1);
  log('first frame drawn; ' + s.width + 'x' + s.height + ' pixels');
  await waitFor(page, 'the first menu', (t) => Array.isArray(t.tap));
  for (let i = 0; i < 30; ++i) await nextFrame(page);
  const menuShot = await page.screenshot({ type: 'png' });
  if ((await status(page)).sound) await finish(1, 'FAILED: the game plays sound before any touch');
  const menus = await playFromMenus(page, cdp);
  const sounding = await audioState(page);
  if (!(await status(page)).sound || sounding !== 'running')
    await finish(1, 'FAILED: no sound after the first touch (audio context ' + sounding + ')');
  log('sound: silent before the first touch, playing after it');
  log('tapped through ' + menus.join(', ') + ' into the game');
  if (process.env.BRASCOTTO_WEB_SCREENSHOT)
    fs.writeFileSync(process.env.BRASCOTTO_WEB_SCREENSHOT.replace(/\.png$/, '') + '-menu.png', menuShot);
  s = await cutOne(page, cdp);

  const shot = await page.screenshot({ type: 'png' });
  // BRASCOTTO_WEB_SCREENSHOT=FILE keeps the picture for a person to look at
  if (process.env.BRASCOTTO_WEB_SCREENSHOT) fs.writeFileSync(process.env.BRASCOTTO_WEB_SCREENSHOT, shot);
  const lit = litShare(shot);
  if (lit < 0.2) await finish(1, 'FAILED: the screenshot is ' + (100 * (1 - lit)).toFixed(0) + ' % black');
  log('the screenshot is drawn: ' + (100 * lit).toFixed(0) + ' % of its pixels lit');

  // no more strokes: pizzas fall, lives go, and the game over saves the statistics
  s = await waitFor(page, 'the game over', (t) => t.state === 'SHOWING_GAME_OVER_MENU' && !t.persisting, 20000);
  const saved = lifetime(s);
  log('game over, saved: ' + JSON.stringify(saved));

  const check = async (when) => {
    const t = await waitFor(page, 'the main menu ' + when, (u) => Array.isArray(u.tap));
    if (t.state !== 'SHOWING_MAIN_MENU')
      await finish(1, 'FAILED: ' + when + ' the flow shows ' + t.state + ', not the main menu (the language was lost?)');
    const kept = lifetime(t);
    if (JSON.stringify(kept) !== JSON.stringify(saved))
      await finish(1, 'FAILED: ' + when + ' the statistics are ' + JSON.stringify(kept) + ', not ' + JSON.stringify(saved));
    log(when + ': statistics and language kept');
  };
  await page.reload();
  await check('after a reload');

  // the same profile in a new browser: what IndexedDB keeps on disk
  await browser.close();
  browser = null;
  page = await launch();
  await page.goto(url);
  await check('after a browser restart');

  // Two tabs on the one profile, each playing a game to its game over at the
  // same time: every save merges with the other tab's under the page's Web
  // Lock, so the statistics then hold what was there before plus both games.
  const start = lifetime(await status(page));
  // a tab of a window of its own: a browser draws no frames for a tab behind another
  const opener = await browser.target().createCDPSession();
  await opener.send('Target.createTarget', { url: url + '#second', newWindow: true });
  const second = await (await browser.waitForTarget((t) => t.url().endsWith('#second'))).page();
  await second.setViewport(PHONE);
  second.on('console', (m) => consoleLines.push('second tab: ' + m.text()));
  log('tabs: ' + (await Promise.all([page, second].map((p) => p.evaluate(() => document.visibilityState)))).join(', '));
  const tabs = [page, second];
  const sessions = [cdp = await page.createCDPSession(), await second.createCDPSession()];
  await waitFor(second, 'the second tab\'s main menu', (u) => Array.isArray(u.tap));
  await Promise.all(tabs.map((p, i) => playFromMenus(p, sessions[i])));
  log('two tabs playing at once');
  const overs = await Promise.all(tabs.map((p) => waitFor(p, 'a game over in each tab',
    (t) => t.state === 'SHOWING_GAME_OVER_MENU' && !t.persisting, 20000)));
  const own = overs.map((t) => t.saved);
  if (own.some((o) => o.spawned <= 0)) await finish(1, 'FAILED: a tab saved no game: ' + JSON.stringify(own));
  const want = {};
  for (const key of Object.keys(start))
    want[key] = key === 'high_score' ? Math.max(start[key], own[0][key], own[1][key]) : start[key] + own[0][key] + own[1][key];
  await second.close();
  await page.reload();
  const after = await waitFor(page, 'the main menu after two tabs', (u) => Array.isArray(u.tap));
  if (JSON.stringify(lifetime(after)) !== JSON.stringify(want))
    await finish(1, 'FAILED: after two tabs the statistics are ' + JSON.stringify(lifetime(after)) + ', not ' +
                 JSON.stringify(want) + ' (before ' + JSON.stringify(start) + ', the tabs saved ' + JSON.stringify(own) + ')');
  log('two tabs at once: ' + want.spawned + ' pizzas = ' + start.spawned + ' + ' + own[0].spawned + ' + ' +
      own[1].spawned + ', nothing lost');

  await upright(url);
  return finish(0, 'web.browser: passed');
}

main().catch((e) => finish(1, 'FAILED: ' + (e && e.stack ? e.stack : e)));
