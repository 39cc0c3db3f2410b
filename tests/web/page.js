'use strict';
// What the browser tests share to read the game's page and touch it: its
// status hook, its frames, and CDP touches at the game's screen pixels.

// the game's status (brascotto_status), or null before the game runs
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

module.exports = { status, nextFrame, toPage, touch, tap };
