'use strict';
// The web build played in headless Chromium as a phone would play it: a touch
// on the menus' buttons, a finger stroke across a flying pizza, then a reload
// and a restart of the browser, after which the lifetime statistics and the
// chosen language must still be there; then two tabs on the one profile play
// a game each to its game over at the same time, and the statistics must hold
// both games. On the way, the page as an app on a phone: the back button, an
// app switch, the achievements after a game, the install check, an offline
// start, a new build taking over. Then a first start on a phone held upright
// (390 x 844): English picked, a pizza cut, the phone turned on its side and
// back in play. Last, profiles whose browser keeps nothing (storage denied, no
// IndexedDB, no quota).
//
//   node browser.js BUILD_WEB_DIR CHROMIUM
//   node browser.js BUILD_WEB_DIR CHROMIUM --measure [WIDTHxHEIGHT[@RATIO]] [--uncapped] [--frames N] [--runs N]
//
// Every wait is on the game's own progress, read from its status hook
// (brascotto_status: frames drawn, the main flow's state, score, pizzas on
// screen); only a generous overall limit is in wall time, so that a page that
// never moves fails instead of hanging. --measure instead plays nothing of the
// test and reports, for each run on a fresh profile, the time to the first
// frame and the frame rate in play with ten pizzas in the air, with the load
// average beside it: paced by the browser's frames (at most 60 a second), or
// with --uncapped as fast as the page can draw, the game moved on by 1/60 s a
// frame so that every run draws the same frames (--fixed-step, which also
// unpaces the page's loop). It measures; it passes or fails nothing on speed.
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { status, nextFrame, toPage, touch, tap } = require('./page');

const [pageDir, chromium, mode] = process.argv.slice(2);
const SKIP = 77;
// under ctest's 15 minutes, so that a page that never gets there ends with its own report
const OVERALL_LIMIT_MS = 13 * 60 * 1000;
// a landscape phone, with touch: the page reports a phone and reads fingers;
// --measure may name another screen, as 844x390@3
const PHONE = { width: 915, height: 412, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const MEASURE = { uncapped: false, frames: 600, runs: 1 };
if (mode === '--measure') {
  const words = process.argv.slice(5);
  for (let i = 0; i < words.length; ++i) {
    const m = /^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/.exec(words[i]);
    if (m) {
      Object.assign(PHONE, { width: Number(m[1]), height: Number(m[2]), deviceScaleFactor: Number(m[3] || 1) });
    } else if (words[i] === '--uncapped') {
      MEASURE.uncapped = true;
    } else if ((words[i] === '--frames' || words[i] === '--runs') && /^[1-9]\d*$/.test(words[i + 1] || '')) {
      MEASURE[words[i].slice(2)] = Number(words[++i]);
    } else {
      process.stdout.write('usage: --measure [WIDTHxHEIGHT[@RATIO]] [--uncapped] [--frames N] [--runs N]\n');
      process.exit(2);
    }
  }
}
// a phone held upright, and the same turned on its side
const UPRIGHT = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const TURNED = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
// Headless Chromium's own screen, which a page shown whole fills: a square as
// large as the longest side of any phone view here, so that the phone's view
// lies inside it held either way. (On its default 800x600 screen the window of a
// page shown whole shrank to 800x600 under the emulated 390x844 view; touches
// beyond it found no listener and no touch-action of the page's, reached it
// uncancelable, were scrolled, and never cut.)
const SCREEN_SIDE = Math.max(...[PHONE, UPRIGHT, TURNED].map((v) => Math.max(v.width, v.height)));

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
  fs.rmSync(site, { recursive: true, force: true });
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

// the files the page is made of; the server serves a copy, so a test can put a new build in place
const SITE_FILES = ['index.html', 'brascotto.js', 'brascotto.wasm', 'brascotto.data', 'sw.js', 'manifest.webmanifest',
                    'brascotto-192.png', 'brascotto-512.png'];
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'brascotto-site-'));
// (a build from before the offline copy lacks some: --measure still runs it)
for (const name of SITE_FILES)
  if (fs.existsSync(path.join(pageDir, name))) fs.copyFileSync(path.join(pageDir, name), path.join(site, name));

// python's server on a port the system picks, on the loopback only
function serve() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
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
async function launch(viewport = PHONE, userDataDir = profile) {
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--mute-audio', '--lang=en-US',
                '--autoplay-policy=user-gesture-required', '--window-size=' + viewport.width + ',' + viewport.height,
                '--screen-info={0,0 ' + SCREEN_SIDE + 'x' + SCREEN_SIDE + '}'];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  try {
    browser = await puppeteer.launch({ executablePath: chromium, headless: false, userDataDir, args,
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

// through the menus the flow shows first, tapping the button that goes on, until play
// (or until the flow shows the state `until`)
async function playFromMenus(page, cdp, until = 'SHOWING_GAME') {
  const seen = [];
  let s = await waitFor(page, 'a menu to tap', (t) => Array.isArray(t.tap) || t.state === 'SHOWING_GAME');
  while (s.state !== 'SHOWING_GAME' && s.state !== until) {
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

// counts the touches the page is handed uncancelable: those the browser scrolls with
function countScrolledTouches(page) {
  return page.evaluateOnNewDocument(() => {
    window.brascottoScrolledTouches = 0;
    for (const type of ['touchstart', 'touchmove'])
      window.addEventListener(type, (e) => { if (!e.cancelable) ++window.brascottoScrolledTouches; }, { capture: true, passive: true });
  });
}

async function noTouchScrolled(page, where) {
  const scrolled = await page.evaluate(() => window.brascottoScrolledTouches);
  if (scrolled) await finish(1, 'FAILED: ' + where + ', ' + scrolled + ' touches were taken for scrolling (uncancelable)');
}

// A first start on a phone held upright, in a profile of its own: the language
// menu's English, whose tap asks for the whole screen and the landscape lock,
// Start, a pizza cut on the page shown whole; then the phone turned on its side
// in play, where the game goes on at the new shape and cuts, and turned back.
// No touch is ever taken for scrolling.
async function upright(url) {
  await browser.close();
  browser = null;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brascotto-chromium-'));
  profiles.push(profile);
  const page = await launch(UPRIGHT);
  const cdp = await page.createCDPSession();
  await countScrolledTouches(page);
  await page.goto(url);
  let s = await waitFor(page, 'the first menu upright', (t) => Array.isArray(t.tap));
  if (s.state !== 'SHOWING_INITIAL_LANGUAGE_MENU' || s.width >= s.height)
    await finish(1, 'FAILED: upright, the first start shows ' + s.state + ' on ' + s.width + 'x' + s.height);
  const menus = await playFromMenus(page, cdp);
  if (process.env.BRASCOTTO_WEB_VERBOSE) {
    const t = await status(page);
    log('upright in play: ' + t.width + 'x' + t.height + ', ' + JSON.stringify(await page.evaluate(() => [window.brascottoPage,
      innerWidth, innerHeight, !!document.fullscreenElement])));
  }
  if (menus.join() !== 'SHOWING_INITIAL_LANGUAGE_MENU,SHOWING_MAIN_MENU')
    await finish(1, 'FAILED: upright, the menus went ' + menus.join(', '));
  log('upright: English picked on the first start, then Start');
  if ((await page.evaluate(() => window.brascottoPage.fullscreen)) === 'not asked')
    await finish(1, 'FAILED: upright, the first tap did not ask for the whole screen');
  // the browser's answers, the lock's asked only once the whole screen's is in
  await waitInPage(page, 'the browser to answer for the whole screen and the lock', () =>
    !/^(not asked|asked)$/.test(window.brascottoPage.fullscreen) && window.brascottoPage.orientation !== 'asked', null, 600);
  const asked = await page.evaluate(() => [window.brascottoPage, !!document.fullscreenElement]);
  log('upright, the first tap asked: whole screen ' + asked[0].fullscreen + (asked[1] ? ' (shown whole)' : '') +
      ', landscape lock ' + asked[0].orientation);
  await cutOne(page, cdp);
  await noTouchScrolled(page, 'upright');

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
  await noTouchScrolled(page, 'turned on its side');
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

// the CPU time, in seconds, that the browser and every process under it have used
// so far, by the process's kind (Chromium's --type: gpu-process, renderer, ...; the
// browser's own is "browser"), from Linux's /proc (null elsewhere): steadier than
// the frame rate on a busy machine
const CLOCK_TICKS = Number(require('child_process').spawnSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).stdout) || 100;
function browserCpuSeconds() {
  const root = browser && browser.process() ? browser.process().pid : 0;
  if (!root || !fs.existsSync('/proc/self/stat')) return null;
  const parent = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try { stat = fs.readFileSync('/proc/' + name + '/stat', 'utf8'); } catch (e) { continue; }
    // after the name: state, ppid, ..., utime and stime the 12th and 13th
    const field = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(name), Number(field[1]));
    ticks.set(Number(name), Number(field[11]) + Number(field[12]));
  }
  const kinds = {};
  for (const [pid, used] of ticks) {
    let p = pid;
    while (p && p !== root) p = parent.get(p);
    if (p !== root) continue;
    let kind = 'browser';
    try {
      const type = /--type=([^\s\0]+)/.exec(fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8'));
      if (type) kind = type[1];
    } catch (e) { /* gone meanwhile: its time counts as the browser's */ }
    kinds[kind] = (kinds[kind] || 0) + used / CLOCK_TICKS;
  }
  return kinds;
}

// --measure: the time to the first frame, then the frame rate in play with ten
// pizzas kept in the air by the built-in player, for each run on a fresh profile
async function measure(port) {
  const query = '?crowd=10&autoplay&seed=2' + (MEASURE.uncapped ? '&fixed-step' : '');
  const rates = [];
  for (let run = 1; run <= MEASURE.runs; ++run) {
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brascotto-chromium-'));
    profiles.push(profile);
    const page = await launch();
    await page.goto('http://127.0.0.1:' + port + '/' + query);
    const firstFrame = await page.evaluate(() => new Promise((resolve) => {
      const look = () => {
        const ready = typeof Module !== 'undefined' && Module.calledRun && Module._brascotto_status &&
                      JSON.parse(Module.ccall('brascotto_status', 'string', [], [])).frames >= 1;
        if (ready) resolve(performance.now());
        else requestAnimationFrame(look);
      };
      look();
    }));
    await waitFor(page, 'play', (t) => t.play_frames >= 1);
    const loadBefore = os.loadavg()[0];
    const cpuBefore = browserCpuSeconds();
    // counted in the page from the 120th frame of play on (looked at once a browser
    // frame), so that nothing from outside runs between the game's frames
    const [seconds, a, b] = await page.evaluate((frames) => new Promise((resolve) => {
      const status = () => JSON.parse(Module.ccall('brascotto_status', 'string', [], []));
      let from = null;
      const look = () => {
        const s = status();
        if (!from && s.play_frames >= 120) from = [performance.now(), s];
        if (from && s.frames >= from[1].frames + frames) return resolve([(performance.now() - from[0]) / 1000, from[1], s]);
        requestAnimationFrame(look);
      };
      look();
    }), MEASURE.frames);
    const cpuAfter = browserCpuSeconds();
    const load = [loadBefore, os.loadavg()[0]].map((l) => l.toFixed(1)).join('-');
    const frames = b.frames - a.frames;
    const fps = frames / seconds;
    let cpu = '';
    if (cpuBefore && cpuAfter) {
      const perFrame = (kind) => (1000 * ((cpuAfter[kind] || 0) - (cpuBefore[kind] || 0))) / frames;
      const kinds = Object.keys(cpuAfter).filter((k) => perFrame(k) >= 0.05).sort((x, y) => perFrame(y) - perFrame(x));
      cpu = ', CPU ' + kinds.reduce((sum, k) => sum + perFrame(k), 0).toFixed(1) + ' ms a frame in the browser\'s processes (' +
            kinds.map((k) => k + ' ' + perFrame(k).toFixed(1)).join(', ') + ')';
    }
    rates.push(fps);
    log('run ' + run + ': ' + PHONE.width + 'x' + PHONE.height + ' CSS px at ' + PHONE.deviceScaleFactor + 'x, drawn at ' +
        b.width + 'x' + b.height + ' px; first frame ' + firstFrame.toFixed(0) + ' ms after navigation start; in play (' +
        query + ', ' + b.air_playing + ' pizzas in the air on average): ' + fps.toFixed(1) + ' fps ' +
        (MEASURE.uncapped ? 'uncapped' : 'paced by the browser') + ' over ' + frames + ' frames' + cpu + '; load average ' + load);
    await browser.close();
    browser = null;
  }
  const sorted = rates.slice().sort((x, y) => x - y);
  if (rates.length > 1)
    log('fps over ' + rates.length + ' runs: ' + [sorted[0], sorted[Math.floor(sorted.length / 2)], sorted[sorted.length - 1]]
      .map((r) => r.toFixed(1)).join(' / ') + ' (min / median / max)');
}


// ---------------------------------------------------------------------------
// The page as an app on a phone

// play, with a pizza in the air
function inPlay(t) { return t.state === 'SHOWING_GAME' && t.pizzas.length > 0; }

// the page's own entries in the browser's history
function historyLength(page) { return page.evaluate(() => history.length); }

// the browser's (or the phone's) back button, then a wait for the flow to show `state`
async function pressBack(page, from, state) {
  const before = await historyLength(page);
  await page.evaluate(() => history.back());
  const s = await waitFor(page, 'back from ' + from + ' to show ' + state, (t) => t.state === state, 600);
  const after = await historyLength(page);
  if (after !== before) await finish(1, 'FAILED: back from ' + from + ' changed the history from ' + before + ' to ' + after + ' entries');
  return s;
}

// taps the named button of the menu showing, then waits for the flow to pass the test
async function tapButton(page, cdp, name, what, test, frames = 1200) {
  const s = await waitFor(page, 'the ' + name + ' button', (t) => Array.isArray(t.buttons[name]), 600);
  await tap(page, cdp, s, s.buttons[name]);
  return waitFor(page, what, test, frames);
}

// An app switch as the browser tells it: the page hidden, then shown again. Headless
// Chromium keeps every tab visible, so its visibility is given here as a phone's
// browser would report it, with the same event. Returns the game's status right after it.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event('visibilitychange'));
    // what the game shows once the event is handled, before the browser draws another frame
    return JSON.parse(Module.ccall('brascotto_status', 'string', [], []));
  }, hidden);
}

// in play: back pauses and back again plays on, the history as it was
async function backInPlay(page) {
  await waitFor(page, 'play', (t) => t.state === 'SHOWING_GAME');
  await pressBack(page, 'play', 'SHOWING_PAUSE_MENU');
  await pressBack(page, 'the pause menu', 'SHOWING_GAME');
  log('back in play pauses, back on the pause menu plays on; the history keeps its length');
}

// in play: hidden, the sound stops; shown again, the pause menu waits, with the game's clock where it was
async function appSwitchInPlay(page) {
  const before = await waitFor(page, 'a pizza in play', inPlay);
  // at once: a hidden page may get no frame from the browser until it is shown again
  const atOnce = await setHidden(page, true);
  if (atOnce.state !== 'SHOWING_PAUSE_MENU') await finish(1, 'FAILED: hidden in play, the flow shows ' + atOnce.state);
  const sound = await audioState(page);
  for (let i = 0; i < 30; ++i) {
    await nextFrame(page);
    if (process.env.BRASCOTTO_WEB_VERBOSE) { const t = await status(page); log('hidden: ' + t.frames + ' ' + t.state); }
  }
  await setHidden(page, false);
  const s = await waitFor(page, 'the pause menu after an app switch', (t) => t.state !== 'SHOWING_GAME', 10);
  if (s.state !== 'SHOWING_PAUSE_MENU') await finish(1, 'FAILED: back from an app switch the flow shows ' + s.state);
  if (sound !== 'suspended') await finish(1, 'FAILED: the sound plays on while the page is hidden (' + sound + ')');
  for (let i = 0; i < 30; ++i) await nextFrame(page);
  const still = await status(page);
  // paused while hidden: the pizzas hang where they were, a frame's flight at most from before
  const moved = Math.max(...still.pizzas.map((p, i) => (before.pizzas[i] ? Math.hypot(p[0] - before.pizzas[i][0], p[1] - before.pizzas[i][1]) : 0)), 0);
  if (still.state !== 'SHOWING_PAUSE_MENU' || JSON.stringify(still.pizzas) !== JSON.stringify(s.pizzas) || moved > 0.1 * still.height)
    await finish(1, 'FAILED: the game ran on behind the pause menu: ' + JSON.stringify(before.pizzas) + ' -> ' +
                 JSON.stringify(s.pizzas) + ' -> ' + JSON.stringify(still.pizzas));
  if ((await audioState(page)) !== 'running') await finish(1, 'FAILED: the sound did not come back with the page');
  log('an app switch in play: paused as the page was hidden, the sound stopped; back, the pause menu over the pizzas where they were (' +
      moved.toFixed(0) + ' px from before)');
  await pressBack(page, 'the pause menu', 'SHOWING_GAME');
}

// what the local games client keeps in the page's storage
function gamesRecord(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(FS.readFile(Module.brascottoStorage.path + '/games_services.json', { encoding: 'utf8' }));
    } catch (e) {
      return null;
    }
  });
}

// from the main menu: the statistics, their achievements button (signing in when
// needed), the list shown; back closes it, back again leaves for the main menu
async function showAchievements(page, cdp) {
  await tapButton(page, cdp, 'STATS', 'the statistics menu', (t) => t.state === 'SHOWING_STATS_MENU');
  await tapButton(page, cdp, 'SHOW_ACHIEVEMENTS', 'the achievements', (t) => t.overlay === 'ACHIEVEMENTS', 2400);
  for (let i = 0; i < 10; ++i) await nextFrame(page);
  const shot = await page.screenshot({ type: 'png' });
  if (process.env.BRASCOTTO_WEB_SCREENSHOT)
    fs.writeFileSync(process.env.BRASCOTTO_WEB_SCREENSHOT.replace(/\.png$/, '') + '-achievements.png', shot);
  await page.evaluate(() => history.back());
  await waitFor(page, 'the achievements to close', (t) => t.overlay === null && t.state === 'SHOWING_STATS_MENU', 600);
  await pressBack(page, 'the statistics', 'SHOWING_MAIN_MENU');
}

// Chromium's own check that the page installs as an app
async function installable(page, cdp) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length)
    await finish(1, 'FAILED: the page does not install: ' + JSON.stringify(installabilityErrors));
  const manifest = await cdp.send('Page.getAppManifest');
  if (manifest.errors && manifest.errors.length) await finish(1, 'FAILED: the manifest: ' + JSON.stringify(manifest.errors));
  log('installable: no installability errors; manifest ' + manifest.url.replace(/^.*\//, ''));
}

// the build the page's worker serves
function servedVersion(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const worker = navigator.serviceWorker.controller;
    if (!worker) return resolve(null);
    navigator.serviceWorker.addEventListener('message', (e) => resolve(e.data.version), { once: true });
    worker.postMessage('version');
  }));
}

// waits, frame by frame of the page, until the page's own test passes
async function waitInPage(page, what, test, arg, frames = 3000) {
  for (let i = 0; i < frames; ++i) {
    if (await page.evaluate(test, arg)) return;
    if (process.env.BRASCOTTO_WEB_VERBOSE && i % 200 === 0)
      log(what + ' ' + i + ': ' + await page.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        return JSON.stringify({ active: !!(r && r.active), installing: !!(r && r.installing), waiting: !!(r && r.waiting),
                                controlled: !!navigator.serviceWorker.controller, caches: await caches.keys() });
      }));
    await nextFrame(page);
  }
  await finish(1, 'FAILED: ' + what + ': not within ' + frames + ' frames');
}

// with the network gone, a reload starts from the offline copy and plays
async function offlineStart(page, cdp) {
  await waitInPage(page, 'the page served by its worker', () => !!navigator.serviceWorker.controller);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  try {
    await page.reload();
    await waitFor(page, 'the first frame offline', (t) => t.frames >= 1);
    await playFromMenus(page, cdp);
    await waitFor(page, 'play offline', inPlay);
  } finally {
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  log('offline: the reload started from the offline copy and played');
}

// A new build on the server: its worker takes the page over, its cache is the
// only one left, and the page then loads the new build.
async function newBuildTakesOver(page) {
  const old = await servedVersion(page);
  const marker = 'build ' + Date.now();
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8').replace('<title>', '<meta name="brascotto-build" content="' + marker + '">\n<title>');
  fs.writeFileSync(path.join(site, 'index.html'), index);
  const offline = path.join(__dirname, '..', '..', 'cmake', 'web', 'offline.py');
  const written = require('child_process').spawnSync('python3', [offline, '--template', path.join(__dirname, '..', '..', 'cmake', 'web', 'sw.js'),
    '--dir', site, '--out', path.join(site, 'sw.js'), ...SITE_FILES.filter((n) => n !== 'sw.js')], { encoding: 'utf8' });
  if (written.status !== 0) await finish(1, 'FAILED: cannot write the new build\'s worker: ' + written.stderr);
  // the page looks for a new build as it starts; the worker fetches and checks the whole build (a
  // thousand frames and more on a loaded machine) before it takes over
  await page.reload();
  await waitInPage(page, 'the new build\'s worker to take the page', async (was) => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && navigator.serviceWorker.controller && r.active.scriptURL && !r.installing && !r.waiting) &&
           (await caches.keys()).filter((k) => k.startsWith('brascotto-')).length === 1 &&
           !(await caches.keys()).includes('brascotto-' + was);
  }, old, 12000);
  const now = await servedVersion(page);
  if (!now || now === old) await finish(1, 'FAILED: the worker still serves build ' + old);
  await page.reload();
  await waitFor(page, 'the first frame of the new build', (t) => t.frames >= 1);
  const shown = await page.evaluate(() => { const m = document.querySelector('meta[name=brascotto-build]'); return m ? m.content : null; });
  if (shown !== marker) await finish(1, 'FAILED: the page is still the old build after the new one took over');
  log('a new build replaced the cached one whole: build ' + old + ' -> ' + now + ', one cache left');
}

// counts the page's calls to navigator.vibrate
function countVibrations(page) {
  return page.evaluateOnNewDocument(() => {
    window.brascottoVibrations = 0;
    const own = typeof navigator.vibrate === 'function' ? navigator.vibrate.bind(navigator) : null;
    navigator.vibrate = (pattern) => { ++window.brascottoVibrations; return own ? own(pattern) : true; };
  });
}

// Profiles whose browser keeps nothing: the game starts, plays and tells the player once.
const NO_STORAGE = [
  { name: 'storage denied', prefs: { profile: { default_content_setting_values: { cookies: 2 } } } },
  { name: 'no IndexedDB', script: () => { delete window.indexedDB; Object.defineProperty(window, 'indexedDB', { value: undefined }); } },
  { name: 'quota refused', quota: 1 },
];

async function withoutStorage(port, c) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'brascotto-nostore-'));
  profiles.push(dir);
  if (c.prefs) {
    fs.mkdirSync(path.join(dir, 'Default'), { recursive: true });
    fs.writeFileSync(path.join(dir, 'Default', 'Preferences'), JSON.stringify(c.prefs));
  }
  const page = await launch(PHONE, dir);
  const cdp = await page.createCDPSession();
  const origin = 'http://127.0.0.1:' + port;
  if (c.script) await page.evaluateOnNewDocument(c.script);
  // (a quota lowered once the site holds data is not enforced by Chromium: it is set before the first visit)
  if (c.quota) await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: c.quota });
  await page.goto(origin + '/');
  await waitFor(page, c.name + ': the first frame', (t) => t.frames >= 1);
  await playFromMenus(page, cdp);
  await waitFor(page, c.name + ': play', inPlay);
  // the quota refuses the first copy: the language's, or the game over's at the latest
  const s = await waitFor(page, c.name + ': the notice', (t) => t.storage_notice && !t.storage_lasting, 20000);
  const shot = await page.screenshot({ type: 'png' });
  if (process.env.BRASCOTTO_WEB_SCREENSHOT)
    fs.writeFileSync(process.env.BRASCOTTO_WEB_SCREENSHOT.replace(/\.png$/, '') + '-' + c.name.replace(/ /g, '-') + '.png', shot);
  const said = consoleLines.filter((l) => /^BrowserStorage: progress is not kept/.test(l)).slice(-1)[0] || '';
  log(c.name + ': started and played, the player told (' + s.state + '); ' + said.replace(/^BrowserStorage: /, ''));
  await browser.close();
  browser = null;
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
  await countVibrations(page);
  await countScrolledTouches(page);
  // a notch at the left and right, the home bar at the bottom, as a landscape phone has them
  const INSETS = { left: 44, right: 44, top: 0, bottom: 21 };
  const notched = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: INSETS }).then(() => true, () => false);
  await page.goto(url);
  let s = await waitFor(page, 'the first frame', (t) => t.frames >= 1);
  log('first frame drawn; ' + s.width + 'x' + s.height + ' pixels');
  if (notched) {
    s = await waitFor(page, 'the safe area', (t) => t.safe_insets[0] > 0, 60);
    const want = [INSETS.left, INSETS.right, INSETS.top, INSETS.bottom].map((v) => Math.round(v * s.dpi / 96));
    if (JSON.stringify(s.safe_insets) !== JSON.stringify(want))
      await finish(1, 'FAILED: the game has the safe area ' + JSON.stringify(s.safe_insets) + ', not ' + JSON.stringify(want));
    log('safe area: ' + JSON.stringify(s.safe_insets) + ' px at ' + s.dpi + ' dpi');
  } else {
    log('safe area: this Chromium cannot emulate one (Emulation.setSafeAreaInsetsOverride)');
  }
  await waitFor(page, 'the first menu', (t) => Array.isArray(t.tap));
  for (let i = 0; i < 30; ++i) await nextFrame(page);
  const menuShot = await page.screenshot({ type: 'png' });
  if ((await status(page)).sound) await finish(1, 'FAILED: the game plays sound before any touch');
  const menus = await playFromMenus(page, cdp, 'SHOWING_MAIN_MENU');
  // signed in to the games service on the way, through the achievements: its record fills at the game over
  await showAchievements(page, cdp);
  log('achievements before a game: signed in, the list shown and closed by back');
  menus.push(...(await playFromMenus(page, cdp)));
  const fullscreen = await page.evaluate(() => window.brascottoPage);
  if (fullscreen.fullscreen === 'not asked') await finish(1, 'FAILED: the first tap on a phone did not ask for the whole screen');
  log('whole screen on the first tap: ' + fullscreen.fullscreen + ', landscape lock: ' + fullscreen.orientation);
  const sounding = await audioState(page);
  if (!(await status(page)).sound || sounding !== 'running')
    await finish(1, 'FAILED: no sound after the first touch (audio context ' + sounding + ')');
  log('sound: silent before the first touch, playing after it');
  log('tapped through ' + menus.join(', ') + ' into the game');
  if (process.env.BRASCOTTO_WEB_SCREENSHOT)
    fs.writeFileSync(process.env.BRASCOTTO_WEB_SCREENSHOT.replace(/\.png$/, '') + '-menu.png', menuShot);
  s = await cutOne(page, cdp);
  await noTouchScrolled(page, 'shown whole on its side');

  const shot = await page.screenshot({ type: 'png' });
  // BRASCOTTO_WEB_SCREENSHOT=FILE keeps the picture for a person to look at
  if (process.env.BRASCOTTO_WEB_SCREENSHOT) fs.writeFileSync(process.env.BRASCOTTO_WEB_SCREENSHOT, shot);
  const lit = litShare(shot);
  if (lit < 0.2) await finish(1, 'FAILED: the screenshot is ' + (100 * (1 - lit)).toFixed(0) + ' % black');
  log('the screenshot is drawn: ' + (100 * lit).toFixed(0) + ' % of its pixels lit');

  await backInPlay(page);
  await appSwitchInPlay(page);

  // no more strokes: pizzas fall, lives go, and the game over saves the statistics
  s = await waitFor(page, 'the game over', (t) => t.state === 'SHOWING_GAME_OVER_MENU' && !t.persisting, 20000);
  const saved = lifetime(s);
  log('game over, saved: ' + JSON.stringify(saved));
  const shaken = await page.evaluate(() => window.brascottoVibrations);
  if (s.vibrations < 3 || shaken !== s.vibrations)
    await finish(1, 'FAILED: ' + s.vibrations + ' vibrations asked for and ' + shaken + ' made for 3 lives lost');
  log('vibrations: one for each of the 3 lives lost');

  // the achievements after the game, from the record the page keeps
  await tapButton(page, cdp, 'MAIN_MENU', 'the main menu', (t) => t.state === 'SHOWING_MAIN_MENU' && !t.persisting);
  const record = await gamesRecord(page);
  if (!record || !record.achievements || !Object.keys(record.achievements).length ||
      !record.leaderboards || Object.values(record.leaderboards)[0] !== saved.high_score)
    await finish(1, 'FAILED: the games record after a game: ' + JSON.stringify(record));
  await showAchievements(page, cdp);
  log('achievements after a game: shown; the record ' + JSON.stringify(record));

  const check = async (when) => {
    const t = await waitFor(page, 'the main menu ' + when, (u) => Array.isArray(u.tap));
    if (t.state !== 'SHOWING_MAIN_MENU')
      await finish(1, 'FAILED: ' + when + ' the flow shows ' + t.state + ', not the main menu (the language was lost?)');
    const kept = lifetime(t);
    if (JSON.stringify(kept) !== JSON.stringify(saved))
      await finish(1, 'FAILED: ' + when + ' the statistics are ' + JSON.stringify(kept) + ', not ' + JSON.stringify(saved));
    log(when + ': statistics and language kept');
  };
  // the site's database deleted under the running page (its data cleared): the page writes it again whole
  const deleted = await page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.deleteDatabase(Module.brascottoStorage.path);
    request.onsuccess = () => resolve('deleted');
    request.onerror = () => resolve('error: ' + request.error);
    request.onblocked = () => resolve('blocked');
  }));
  if (deleted !== 'deleted') await finish(1, 'FAILED: deleting the database: ' + deleted);
  await waitFor(page, 'the folder written again', (t) => !t.persisting && t.storage_lasting, 600);
  log('the database deleted in the page: written again whole');

  await page.reload();
  await check('after a reload');
  const kept = await gamesRecord(page);
  if (JSON.stringify(kept) !== JSON.stringify(record))
    await finish(1, 'FAILED: after a reload the games record is ' + JSON.stringify(kept) + ', not ' + JSON.stringify(record));
  log('after a reload: the games record kept');

  // back on the main menu asks; back on the question returns
  await pressBack(page, 'the main menu', 'SHOWING_EXIT_CONFIRM');
  await pressBack(page, 'the exit confirmation', 'SHOWING_MAIN_MENU');
  log('back on the main menu asks whether to quit; the history keeps its length');

  await installable(page, cdp);
  await offlineStart(page, cdp);
  await newBuildTakesOver(page);

  // quitting from the exit confirmation: the page says the game ended, and gives back its history entry
  await waitFor(page, 'the main menu', (t) => t.state === 'SHOWING_MAIN_MENU');
  await pressBack(page, 'the main menu', 'SHOWING_EXIT_CONFIRM');
  const asking = await waitFor(page, 'the yes button', (t) => Array.isArray(t.buttons.YES), 600);
  await tap(page, cdp, asking, asking.buttons.YES);
  await waitInPage(page, 'the page to say the game ended', () =>
    /has ended/.test(document.getElementById('message').textContent) && !(history.state && history.state.brascotto), null, 600);
  log('quit from the exit confirmation: the page says the game ended; back leaves it');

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
  await browser.close();
  browser = null;

  for (const c of NO_STORAGE) await withoutStorage(port, c);
  return finish(0, 'web.browser: passed');
}

main().catch((e) => finish(1, 'FAILED: ' + (e && e.stack ? e.stack : e)));
