// SPDX-License-Identifier: GPL-3.0-or-later
// The web benchmark's measurements (bench/web/run.sh lays out the site):
// navigation to the first frame that shows the window, for the game and the
// bare program, alternating; the sizes; a key to game 1's water on screen.
//   node bench/web/bench.mjs SITE SIZES RUNS
import fs from 'node:fs';
import {serve, chromium, watchCanvas, pixel, near, waitFor, points, windowTable, frame, typeTime,
  burningSlot} from '../../tests/web/lib.mjs';

const [site, sizesFile, runsText] = process.argv.slice(2);
const runs = Number(runsText || 15);
// The table of the windows is the web build's (bench/web/run.sh names it).
const table = windowTable();
const at = points(table);
// A pixel each program paints in its first frame: the menu's red background,
// the bare window's grey (its client area where the menu's is).
const [menuX, menuY] = table.outer.menu;
const probes = {
  pyrlax: {x: menuX + frame.left + at['menu.background'][0], y: menuY + frame.top + at['menu.background'][1],
           colour: [255, 0, 0]},
  bare: {x: menuX + 300, y: menuY + 150, colour: [239, 239, 239]},
};

// In the page: from its start, every frame reads the probe's pixel, and the
// time of the first frame that shows it is pyrlaxPainted (ms since navigation).
function paintWatch(probe) {
  self.pyrlaxPainted = 0;
  const look = (now) => {
    const canvas = document.getElementById('qtcanvas');
    if (canvas && canvas.style.display !== 'none' && canvas.width > 0) {
      const c = self.pyrlaxPixel(probe.x, probe.y);
      if (c.every((v, i) => Math.abs(v - probe.colour[i]) <= 8)) {
        self.pyrlaxPainted = now;
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const server = await serve(site);
const browser = await chromium();
const painted = {pyrlax: [], bare: []};
try {
  for (let run = 0; run < runs; ++run) {
    for (const program of run % 2 ? ['bare', 'pyrlax'] : ['pyrlax', 'bare']) {
      // A context of its own: nothing cached from the run before.
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(watchCanvas);
      await page.evaluateOnNewDocument(paintWatch, probes[program]);
      await page.goto(`${server.url}/${program}.html`);
      const ms = await waitFor(30, () => page.evaluate(() => self.pyrlaxPainted));
      if (!ms) {
        throw new Error(`${program}: no first paint`);
      }
      painted[program].push(ms);
      await context.close();
    }
  }

  // Key to answer: game 1, the apparatus driven to each fire; the last key's
  // frame and the first frame that shows the water there.
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchCanvas);
  await page.goto(`${server.url}/pyrlax.html`);
  const origin = (rect) => [rect[0] + frame.left, rect[1] + frame.top];
  const [mx, my] = origin(table.outer.menu);
  await waitFor(30, async () => near(await pixel(page, mx + at['menu.background'][0], my + at['menu.background'][1]), [255, 0, 0]));
  await page.mouse.click(mx + at['menu.game1'][0], my + at['menu.game1'][1]);
  const [gx, gy] = origin(table.outer.game1);
  await waitFor(5, async () => near(await pixel(page, gx + 2, gy + 120), [0, 0, 0]));
  await typeTime(page, gx + at['game1.time'][0], gy + at['game1.time'][1], '2000');
  await page.mouse.click(gx + at['game1.start'][0], gy + at['game1.start'][1]);
  const slotArea = (slot) => [gx + at.slots[slot - 1], gy + at.pictureTop];
  const frames = [];
  let position = 1;
  while (frames.length < 10) {
    const slot = await waitFor(6, () => burningSlot(page, slotArea));
    if (!slot) {
      throw new Error('no fire appeared');
    }
    while (Math.abs(position - slot) > 1) {
      await page.keyboard.press(position < slot ? 'ArrowRight' : 'ArrowLeft');
      position += position < slot ? 1 : -1;
    }
    // The last key, sent in the frame counted before it, and the frames
    // until the water shows.
    const [x, y] = slotArea(slot);
    const before = await page.evaluate(() => self.pyrlaxFrames);
    await page.keyboard.press(position < slot ? 'ArrowRight' : 'ArrowLeft');
    const shown = await page.evaluate((ax, ay) => new Promise((resolve) => {
      const look = () => {
        const data = self.pyrlaxRegion(ax, ay, 40, 54);
        let wet = 0;
        for (let i = 0; i < data.length; i += 4) {
          wet += data[i + 2] > 153 && data[i + 2] > data[i] + 38 && data[i + 1] > 76 ? 1 : 0;
        }
        if (wet > 30) {
          resolve(self.pyrlaxFrames);
        } else {
          requestAnimationFrame(look);
        }
      };
      look();
    }), x, y);
    frames.push(shown - before);
    position = slot;
  }
  await page.close();

  const sizes = Object.fromEntries(fs.readFileSync(sizesFile, 'utf8').trim().split('\n')
    .map((line) => line.split(' ')).map(([name, ...n]) => [name, n.map(Number)]));
  const mib = (bytes) => (bytes / 1048576).toFixed(2);
  const row = (what, game, bare, ratio, target) => console.log(`| ${what} | ${game} | ${bare} | ${ratio} | ${target} |`);
  const startRatio = median(painted.pyrlax) / median(painted.bare);
  const gzipRatio = sizes.pyrlax[1] / sizes.bare[1];
  console.log(`\n${runs} loads of each, alternating; ${frames.length} keys\n`);
  console.log('| measure | pyrlax | bare | ratio | target |');
  console.log('|---|---|---|---|---|');
  row('navigation → first painted window: median (ms)', median(painted.pyrlax).toFixed(0),
      median(painted.bare).toFixed(0), startRatio.toFixed(2), `≤ 1.10: ${startRatio <= 1.10 ? 'met' : 'NOT met'}`);
  row('navigation → first painted window: min–max (ms)',
      `${Math.min(...painted.pyrlax).toFixed(0)}–${Math.max(...painted.pyrlax).toFixed(0)}`,
      `${Math.min(...painted.bare).toFixed(0)}–${Math.max(...painted.bare).toFixed(0)}`, '', '');
  // Each run loads both: the run's ratio, and the distribution-free 95 %
  // interval of their median (order statistics k and n - k + 1). Enough loads
  // make the interval narrower than the margin to 1.10.
  const ratios = painted.pyrlax.map((ms, i) => ms / painted.bare[i]).sort((a, b) => a - b);
  const k = Math.max(1, Math.floor((ratios.length - 1.96 * Math.sqrt(ratios.length)) / 2));
  const [low, high] = [ratios[k - 1], ratios[ratios.length - k]];
  row('first painted window, ratio of each run: median [95 % interval]', '', '',
      `${median(ratios).toFixed(2)} [${low.toFixed(2)}–${high.toFixed(2)}]`,
      `interval ≤ 1.10: ${high <= 1.10 ? 'met' : 'NOT met'}`);
  row('.wasm (MiB)', mib(sizes.pyrlax[0]), mib(sizes.bare[0]), (sizes.pyrlax[0] / sizes.bare[0]).toFixed(2), '');
  row('.wasm gzipped, -9 (MiB)', mib(sizes.pyrlax[1]), mib(sizes.bare[1]), gzipRatio.toFixed(2),
      `≤ 1.15: ${gzipRatio <= 1.15 ? 'met' : 'NOT met'}`);
  row('.wasm with brotli, -q 11 (MB)', (sizes.pyrlax[2] / 1e6).toFixed(2), (sizes.bare[2] / 1e6).toFixed(2),
      (sizes.pyrlax[2] / sizes.bare[2]).toFixed(2), `game ≤ 2.4: ${sizes.pyrlax[2] <= 2.4e6 ? 'met' : 'NOT met'}`);
  row('key → water painted (game 1): frames, median / max', `${median(frames)} / ${Math.max(...frames)}`, '', '',
      `≤ 2: ${Math.max(...frames) <= 2 ? 'met' : 'NOT met'}`);
} finally {
  await browser.close();
  await server.close();
}
