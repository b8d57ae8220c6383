// SPDX-License-Identifier: GPL-3.0-or-later
// The menu check, and a Russian caption, in Debian's firefox-esr (lib.mjs's
// firefox()). Run it with DISPLAY on a private X server (tests/web/run.sh does).
//   node tests/web/firefox_test.mjs BUILD-WEB-FOLDER
import path from 'node:path';
import {serve, firefox, watchCanvas, pixel, near, waitFor, points, windowTable, frame, outerRect,
        captionGlyphs} from './lib.mjs';

const folder = path.resolve(process.argv[2] || 'build-web');
const table = windowTable(folder);
const at = points(table);
const menu = table.outer.menu;
const about = table.outer.about;
const client = (page, point) => pixel(page, menu[0] + frame.left + point[0], menu[1] + frame.top + point[1]);
const server = await serve(folder);
const {browser, close} = await firefox();
let failure = '';
try {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchCanvas);
  await page.goto(`${server.url}/pyrlax.html`);
  if (!(await waitFor(60, async () => near(await client(page, at['menu.background']), [255, 0, 0])))) {
    failure = 'the menu did not appear';
  } else if ((await page.title()) !== 'Pyrlax') {
    failure = `page title ${await page.title()}`;
  } else if ((await outerRect(page, 300, 250)).join() !== menu.join()) {
    failure = `the menu's outer rectangle is ${await outerRect(page, 300, 250)}`;
  } else if (!near(await client(page, at['menu.picture_corner']), [0, 0, 0]) ||
             !near(await client(page, at['menu.engine']), [220, 20, 20])) {
    failure = 'the picture is not there';
  } else {
    // A Russian caption, in letters rather than boxes.
    await page.mouse.click(menu[0] + frame.left + at['menu.about'][0], menu[1] + frame.top + at['menu.about'][1]);
    const opened = await waitFor(5, async () => (await outerRect(page, 350, 250)).join() === about.join());
    const {glyphs, boxes} = await captionGlyphs(page, about);
    if (!opened) {
      failure = 'the about window did not open';
    } else if (glyphs === 0 || boxes > 0) {
      failure = `${boxes} of the about window's ${glyphs} caption letters are boxes`;
    }
  }
} finally {
  await close();
  await server.close();
}
console.log(failure ? `not ok - the menu and a caption in Firefox: ${failure}` : 'ok - the menu and a caption in Firefox');
process.exit(failure ? 1 : 0);
