'use strict';
// What the browser tests share to read the game's page and touch it: its
// status hook, its frames, CDP touches at the game's screen pixels, and how
// much of a screenshot is drawn.
const zlib = require('zlib');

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

// the share of the picture's pixels that are not black, from a PNG (8-bit RGB or RGBA, not interlaced);
// of a part of it only when given, in shares of its size from the top left
function litShare(png, part = { left: 0, right: 1, top: 0, bottom: 1 }) {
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
  const first = Math.round(part.left * width), last = Math.round(part.right * width);
  const top = Math.round(part.top * height), bottom = Math.round(part.bottom * height);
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
    if (y >= top && y < bottom)
      for (let x = first; x < last; ++x) {
        const o = x * channels;
        if (line[o] + line[o + 1] + line[o + 2] > 30) ++lit;
      }
    previous = line;
  }
  return lit / Math.max(1, (last - first) * (bottom - top));
}

module.exports = { status, nextFrame, toPage, touch, tap, litShare };
