'use strict';
// The page's games go to the shared scores service. brascotto-scores runs on
// the loopback with a SQLite file of its own, and the page, served with the
// service's address in its games-server line, is played in headless Chromium
// with touches: through the menus into a game, strokes across pizzas until one
// is cut, then no more, until the game over. Through the service's API the
// game must then be on the board, verified by its replay, under the account
// the page made; the page keeps the board it fetched. Then the service is
// stopped: a second game's submission waits in the page's queue, in the
// browser's storage, and is still there after a reload; started again without
// the page's origin allowed, the service's answers are kept from the page and
// the game stays queued; started with it (same port, same file), the page
// delivers it without another reload.
//
//   node scores.js BUILD_WEB_DIR CHROMIUM SCORES_PROGRAM GAME_PROGRAM
//
// Every wait is on what the page or the service did (frames drawn, the flow's
// state, files in the page's storage, lines the service logged), bounded in
// frames; only a generous overall limit is in wall time, so that a page or a
// service that never gets there fails with a message instead of hanging.
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { status, nextFrame, toPage, touch, tap } = require('./page');

const [pageDir, chromium, scoresProgram, gameProgram] = process.argv.slice(2);
const SKIP = 77;
const OVERALL_LIMIT_MS = 8 * 60 * 1000;
const PHONE = { width: 915, height: 412, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const SITE_FILES = ['index.html', 'brascotto.js', 'brascotto.wasm', 'brascotto.data', 'manifest.webmanifest',
                    'brascotto-192.png', 'brascotto-512.png'];

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'brascotto-web-scores-'));
const site = path.join(work, 'site');
let webServer = null;
let service = null;
let serviceLog = '';
let browser = null;
const consoleLines = [];

function log(line) { process.stdout.write(line + '\n'); }

async function finish(code, message) {
  clearTimeout(watchdog);
  if (message) log(message);
  if (code !== 0 && code !== SKIP) {
    if (consoleLines.length) log('the page said:\n  ' + consoleLines.slice(-30).join('\n  '));
    if (serviceLog) log('the service logged:\n  ' + serviceLog.trim().split('\n').slice(-30).join('\n  '));
  }
  if (browser) await browser.close().catch(() => {});
  browser = null;
  for (const p of [webServer, service]) if (p && p.exitCode === null) p.kill('SIGKILL');
  fs.rmSync(work, { recursive: true, force: true });
  process.exit(code);
}
for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) process.on(signal, () => finish(1, 'FAILED: stopped by ' + signal));
process.on('exit', () => { for (const p of [webServer, service]) if (p && p.exitCode === null) p.kill('SIGKILL'); });
const watchdog = setTimeout(() => finish(1, 'FAILED: not done within ' + OVERALL_LIMIT_MS / 1000 + ' s'), OVERALL_LIMIT_MS);

// a port nobody listens on now, for the service to take later (the page names it before the service runs)
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// a child program's line on its standard output matching `pattern`, or a failure when it ends first
function started(child, pattern, what) {
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = pattern.exec(out);
      if (m) resolve(m);
    });
    child.on('exit', (code) => reject(new Error(what + ' ended (' + code + ') before it was ready: ' + out)));
  });
}

async function serveSite() {
  webServer = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
                    { stdio: ['ignore', 'pipe', 'pipe'] });
  return Number((await started(webServer, /port (\d+)/, 'the web server'))[1]);
}

// the service on its port, with the page's origin allowed (or none); the same database file every time
async function startService(port, origin) {
  const allow = origin ? ['--allow-origin', origin] : [];
  service = spawn(scoresProgram, ['--db', path.join(work, 'scores.sqlite'), '--host', '127.0.0.1', '--port', String(port),
                                  '--game', gameProgram, '--replay-cache', path.join(work, 'replay-cache'), ...allow],
                  { stdio: ['ignore', 'pipe', 'pipe'] });
  service.stderr.on('data', (d) => { serviceLog += d; });
  await started(service, /listening on (\S+)/, 'brascotto-scores');
}

async function stopService() {
  const ended = new Promise((resolve) => service.once('exit', resolve));
  service.kill('SIGTERM');
  await ended;
  service = null;
}

// the service's API, as anyone reads it
async function api(base, route, headers = {}) {
  const r = await fetch(base + route, { headers });
  const text = await r.text();
  try {
    return { status: r.status, body: JSON.parse(text) };
  } catch (e) {
    return { status: r.status, body: text };
  }
}

function submissionsTaken() { return (serviceLog.match(/POST \/v1\/scores 201/g) || []).length; }
function preflightsRefused() { return (serviceLog.match(/OPTIONS \/v1\/scores 403/g) || []).length; }

// ---- the page

// what the page keeps of the games service: its queue, its account, the board it fetched
function kept(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.brascottoStorage || !Module.brascottoStorage.ready) return null;
    const folder = Module.brascottoStorage.path;
    const read = (name) => {
      try { return JSON.parse(FS.readFile(folder + '/' + name, { encoding: 'utf8' })); } catch (e) { return null; }
    };
    let queue = [];
    try { queue = FS.readdir(folder + '/scores-queue').filter((n) => n.endsWith('.brec')); } catch (e) {}
    const sizes = queue.map((n) => FS.stat(folder + '/scores-queue/' + n).size);
    const settings = read('settings.json') || {};
    return { queue, sizes, board: read('scores_board.json'), server: settings.MQ_GPG_SERVER || null,
             id: settings.MQ_GPG_PLAYER_ID || null, secret: settings.MQ_GPG_PLAYER_SECRET || null,
             persisting: !!(Module.brascottoStorage.busy || Module.brascottoStorage.again) };
  });
}

// waits until test(status, kept) passes, at most `frames` frames drawn by the game
async function waitFor(page, what, test, frames) {
  let first = null;
  for (;;) {
    const s = await status(page);
    const k = s ? await kept(page) : null;
    if (s && k && test(s, k)) return [s, k];
    if (s && first === null) first = s.frames;
    if (s && s.frames - first > frames)
      await finish(1, 'FAILED: ' + what + ': not within ' + frames + ' frames; status ' + JSON.stringify(s) +
                   '; the page keeps ' + JSON.stringify(k));
    await nextFrame(page);
  }
}

// taps the button the flow's menu goes on with, until play
async function intoPlay(page, cdp) {
  for (let taps = 0; ; ++taps) {
    const [s] = await waitFor(page, 'a menu to tap or play', (t) => Array.isArray(t.tap) || t.state === 'SHOWING_GAME', 3000);
    if (s.state === 'SHOWING_GAME') return;
    if (taps > 8) await finish(1, 'FAILED: eight taps on the menus did not start a game: ' + s.state);
    await tap(page, cdp, s, s.tap);
    await waitFor(page, 'the flow to leave ' + s.state, (t) => t.state !== s.state, 1200);
  }
}

// A stroke across the lowest pizza in view, following it as it flies; then
// none, so the pizzas drop and the game ends. A score of 0 when no stroke cut
// one (a loaded machine's strokes come late) still makes a game to verify.
async function playOneGame(page, cdp) {
  await intoPlay(page, cdp);
  const inView = (t, p) => p[0] > t.width * 0.15 && p[0] < t.width * 0.85 && p[1] > t.height * 0.2 && p[1] < t.height * 0.8;
  for (let stroke = 0; stroke < 12; ++stroke) {
    const [s] = await waitFor(page, 'a pizza in view', (t) => t.state !== 'SHOWING_GAME' || t.pizzas.some((p) => inView(t, p)), 1200);
    if (s.state !== 'SHOWING_GAME' || s.score > 0) break;
    let pizza = s.pizzas.filter((p) => inView(s, p)).reduce((a, b) => (b[1] < a[1] ? b : a));
    const reach = Math.min(s.width, s.height) * 0.25;
    for (let i = 0; i <= 10; ++i) {
      const now = await status(page);
      if (now.pizzas.length)
        pizza = now.pizzas.reduce((a, b) => (Math.hypot(b[0] - pizza[0], b[1] - pizza[1]) < Math.hypot(a[0] - pizza[0], a[1] - pizza[1]) ? b : a));
      await touch(page, cdp, i === 0 ? 'touchStart' : 'touchMove', await toPage(page, now, pizza[0] - reach + (2 * reach * i) / 10, pizza[1]));
      await nextFrame(page);
    }
    await touch(page, cdp, 'touchEnd', null);
  }
  const [over] = await waitFor(page, 'the game over', (t) => t.state === 'SHOWING_GAME_OVER_MENU' && !t.persisting, 20000);
  return over.score;
}

async function launch() {
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--mute-audio', '--lang=en-US',
                '--window-size=' + PHONE.width + ',' + PHONE.height,
                // a screen the phone's view fits in: past the browser's screen, touches may be taken for scrolling
                '--screen-info={0,0 ' + PHONE.width + 'x' + PHONE.width + '}'];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  try {
    browser = await puppeteer.launch({ executablePath: chromium, headless: false, args, defaultViewport: null,
                                       userDataDir: path.join(work, 'profile'), protocolTimeout: 120000 });
  } catch (e) {
    await finish(SKIP, 'SKIPPED: Chromium cannot start: ' + e.message.split('\n')[0]);
  }
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport(PHONE);
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  return page;
}

async function main() {
  for (const program of [scoresProgram, gameProgram])
    if (!program || !fs.existsSync(program)) await finish(1, 'FAILED: no program at ' + program);
  // the site: the build's page with the service's address in its games-server line, and
  // the offline copy's worker written again for that page, as a site operator does
  const servicePort = await freePort();
  const serviceUrl = 'http://127.0.0.1:' + servicePort;
  fs.mkdirSync(site);
  for (const name of SITE_FILES) fs.copyFileSync(path.join(pageDir, name), path.join(site, name));
  const index = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
  const line = /<meta name="games-server" content="[^"]*">/;
  if (!line.test(index)) await finish(1, 'FAILED: the page has no games-server line');
  fs.writeFileSync(path.join(site, 'index.html'), index.replace(line, '<meta name="games-server" content="' + serviceUrl + '">'));
  const webDir = path.join(__dirname, '..', '..', 'cmake', 'web');
  execFileSync('python3', [path.join(webDir, 'offline.py'), '--template', path.join(webDir, 'sw.js'), '--dir', site,
                           '--out', path.join(site, 'sw.js'), ...SITE_FILES]);
  const port = await serveSite();
  const origin = 'http://127.0.0.1:' + port;
  await startService(servicePort, origin);
  log('brascotto-scores on ' + serviceUrl + ' (SQLite), allowing ' + origin + '; the page says ' + serviceUrl);

  // 1. a game over with the service up: verified, on the board, and the board kept by the page
  let page = await launch();
  const cdp = await page.createCDPSession();
  // a link to the page cannot send its games elsewhere
  await page.goto(origin + '/?games-server=http://127.0.0.1:9');
  const first = await playOneGame(page, cdp);
  log('game 1 over, score ' + first);
  let [, k] = await waitFor(page, 'game 1 taken by the service and the board fetched',
    (s, t) => t.queue.length === 0 && t.id && t.board && submissionsTaken() >= 1 && Array.isArray(t.board.board && t.board.board.entries) &&
              t.board.board.entries.some((e) => e.player_id === t.id), 3600);
  if (k.server !== serviceUrl) await finish(1, 'FAILED: the page keeps the service ' + k.server + ', not ' + serviceUrl);
  const board = await api(serviceUrl, '/v1/leaderboard');
  const mine = board.body.entries.filter((e) => e.player_id === k.id);
  if (board.status !== 200 || mine.length !== 1 || mine[0].score !== first)
    await finish(1, 'FAILED: the board holds ' + JSON.stringify(mine) + ' for the page\'s player, not a score of ' + first);
  const me = await api(serviceUrl, '/v1/players/me', { Authorization: 'Bearer ' + k.id + '.' + k.secret });
  if (me.status !== 200 || !me.body.best || me.body.best.score !== first || !me.body.best.recording_id)
    await finish(1, 'FAILED: the service holds for the page\'s player ' + JSON.stringify(me.body));
  log('on the board, verified by its replay: ' + JSON.stringify(mine[0]) + '; the page keeps the board of ' +
      k.board.board.entries.length + ' (its rank ' + k.board.rank + ')');

  // 2. the service gone: the next game over waits in the queue, through a reload
  await stopService();
  log('the service stopped');
  const second = await playOneGame(page, cdp);
  [, k] = await waitFor(page, 'game 2 queued in the page\'s storage', (s, t) => t.queue.length === 1 && !t.persisting, 600);
  log('game 2 over, score ' + second + '; queued: ' + k.queue.join(', ') + ', ' + k.sizes.join(', ') +
      ' bytes for a session of ' + (await status(page)).frames + ' frames');
  await page.reload();
  [, k] = await waitFor(page, 'the page after a reload', (s) => s.frames > 60, 3000);
  if (k.queue.length !== 1) await finish(1, 'FAILED: after a reload the queue holds ' + JSON.stringify(k.queue));
  if (!k.board || !k.board.board.entries.some((e) => e.player_id === k.id && e.score === first))
    await finish(1, 'FAILED: offline after a reload the page lost the board it fetched: ' + JSON.stringify(k.board));
  log('after a reload, offline: game 2 still queued; the board fetched before still kept');

  // 3. the service up, but not for this page's origin: the browser keeps its answers from
  // the page, and the game waits on
  await startService(servicePort, null);
  [, k] = await waitFor(page, 'the service to refuse the page\'s origin', () => preflightsRefused() >= 1, 7200);
  await stopService();
  if (k.queue.length !== 1 || submissionsTaken() !== 1)
    await finish(1, 'FAILED: a service that refuses the page\'s origin took its game: ' + JSON.stringify(k.queue));
  log('the service without the page\'s origin allowed: its preflight refused, game 2 still queued');

  // 4. the service back for the page: the page delivers the queue by itself
  await startService(servicePort, origin);
  log('the service started again');
  [, k] = await waitFor(page, 'the queue delivered', (s, t) => t.queue.length === 0 && submissionsTaken() >= 2, 7200);
  const after = await api(serviceUrl, '/v1/players/me', { Authorization: 'Bearer ' + k.id + '.' + k.secret });
  if (after.status !== 200 || !after.body.best || after.body.best.score !== Math.max(first, second))
    await finish(1, 'FAILED: after the queue was delivered the service holds ' + JSON.stringify(after.body));
  log('game 2 delivered from the queue once the service answered; the player\'s best is ' + after.body.best.score);
  await finish(0, 'web.scores: passed');
}

main().catch((e) => finish(1, 'FAILED: ' + (e && e.stack ? e.stack : e)));
