'use strict';
// Does a game played in the browser replay to the same game on the native
// program? The page plays with its built-in player (?autoplay) in headless
// Chromium, on a landscape phone (fingers) and on a desktop window (the mouse),
// with the browser's own uneven frame times; after FRAMES frames its recording
// (brascotto_recording) and its figures (brascotto_status) are taken in the
// same moment, and the recording is replayed with --headless --replay FILE
// --summary by the native program and by BUILD_WEB_DIR/brascotto-node.js (the
// same game built to WebAssembly, for Node). Prints the figures, what differs
// and the recordings' sizes; exits 1 when a replay gives another game, 77 when
// Chromium cannot start. The recordings are kept in OUT_DIR when one is named.
//
//   node recording.js BUILD_WEB_DIR CHROMIUM NATIVE_PROGRAM [FRAMES [OUT_DIR]]
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [pageDir, chromium, native, framesArg, keep] = process.argv.slice(2);
const FRAMES = Number(framesArg || 900);
const REPLAYERS = { native: [native], node: [process.execPath, path.join(pageDir, 'brascotto-node.js')] };
const VIEWS = {
  phone: { width: 915, height: 412, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
  desktop: { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};
// what a game is: the figures a verifier compares (not the run's wall-clock seconds or stroke count)
const GAME = ['frames', 'games', 'state', 'level', 'wave', 'waves', 'score', 'high_score', 'lives', 'spawned',
              'good', 'bad', 'dropped', 'halves', 'quarters', 'slices'];

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', pageDir, '0'],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve({ server, port: Number(m[1]) });
    });
    server.on('exit', (code) => reject(new Error('the web server ended (' + code + ')')));
  });
}

// each view in a browser context of its own: a page's statistics from an
// earlier view would count into its lifetime figures, which a replay starts from none
async function play(browser, port, view, seed) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(VIEWS[view]);
  await page.goto('http://127.0.0.1:' + port + '/index.html?autoplay&seed=' + seed, { waitUntil: 'load' });
  for (;;) {
    const taken = await page.evaluate((frames) => {
      if (typeof Module === 'undefined' || !Module.calledRun || !Module._brascotto_status) return null;
      const s = JSON.parse(Module.ccall('brascotto_status', 'string', [], []));
      if (s.frames < frames) return null;
      return { status: s, recording: Module.ccall('brascotto_recording', 'string', [], []) };
    }, FRAMES);
    if (taken) {
      await context.close();
      return taken;
    }
    await page.evaluate(() => new Promise((r) => setTimeout(r, 200)));
  }
}

(async () => {
  const { server, port } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brascotto-chromium-'));
  const outDir = keep || fs.mkdtempSync(path.join(os.tmpdir(), 'brascotto-recordings-'));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--no-first-run', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  let browser = null;
  try {
    browser = await puppeteer.launch({ executablePath: chromium, headless: false, userDataDir: profile, args,
                                       defaultViewport: null, protocolTimeout: 600000 });
  } catch (e) {
    console.log('SKIPPED: Chromium cannot start: ' + e.message.split('\n')[0]);
    server.kill();
    process.exit(77);
  }
  let failed = 0;
  try {
    for (const [view, seed] of [['phone', 7], ['desktop', 8]]) {
      const { status, recording } = await play(browser, port, view, seed);
      const file = path.join(outDir, 'web-' + view + '.brec');
      fs.writeFileSync(file, Buffer.from(recording, 'base64'));
      console.log(view + ': ' + fs.statSync(file).size + ' bytes for ' + status.frames + ' frames');
      console.log('  page:   ' + JSON.stringify(Object.fromEntries(GAME.map((k) => [k, status[k]]))));
      for (const [name, command] of Object.entries(REPLAYERS)) {
        const started = process.hrtime.bigint();
        const out = execFileSync(command[0], [...command.slice(1), '--headless', '--replay', file, '--summary'],
                                 { encoding: 'utf8' });
        const ms = Number(process.hrtime.bigint() - started) / 1e6;
        const replayed = JSON.parse(out.trim().split('\n').pop());
        const differs = GAME.filter((k) => JSON.stringify(status[k]) !== JSON.stringify(replayed[k]));
        console.log('  ' + name + ' replay in ' + ms.toFixed(0) + ' ms: ' +
                    (differs.length ? 'DIFFERS in ' + differs.map((k) => k + ' ' + replayed[k]).join(', ')
                                    : 'the same game'));
        if (differs.length) failed = 1;
      }
    }
  } finally {
    await browser.close().catch(() => {});
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    if (!keep) fs.rmSync(outDir, { recursive: true, force: true });
  }
  process.exit(failed);
})().catch((e) => { console.error(e); process.exit(2); });
