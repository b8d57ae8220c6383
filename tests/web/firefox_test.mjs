// SPDX-License-Identifier: GPL-3.0-or-later
// The menu check, and every window's caption in Russian and in each other
// language the program speaks, in Debian's firefox-esr (lib.mjs's firefox()).
// Run it with DISPLAY on a private X server (tests/web/run.sh does).
//   node tests/web/firefox_test.mjs BUILD-WEB-FOLDER
import path from 'node:path';
import {serve, firefox, watchCanvas, pixel, near, waitFor, points, windowTable, frame, outerRect,
        everyCaptionReads, translations, checks, expect} from './lib.mjs';

const folder = path.resolve(process.argv[2] || 'build-web');
const table = windowTable(folder);
const at = points(table);
const menu = table.outer.menu;
const client = (page, point) => pixel(page, menu[0] + frame.left + point[0], menu[1] + frame.top + point[1]);
const {check, end} = checks();
const server = await serve(folder);
// The game in Firefox in `language`, its menu shown; `body` gets the page.
async function inFirefox(language, body) {
  const {browser, close} = await firefox(language);
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchCanvas);
    await page.goto(`${server.url}/pyrlax.html`);
    expect(await waitFor(60, async () => near(await client(page, at['menu.background']), [255, 0, 0])),
           'the menu did not appear');
    await body(page);
  } finally {
    await close();
  }
}

try {
  await check('the menu in Firefox: title, place, picture, and every window\'s caption in ru', () =>
    inFirefox('ru-RU', async (page) => {
      expect((await page.title()) === 'Pyrlax', `page title ${await page.title()}`);
      const rect = await outerRect(page, 300, 250);
      expect(rect.join() === menu.join(), `the menu's outer rectangle is ${rect}`);
      expect(near(await client(page, at['menu.picture_corner']), [0, 0, 0]) &&
             near(await client(page, at['menu.engine']), [220, 20, 20]), 'the picture is not there');
      await everyCaptionReads(page, table, at);
    }));
  for (const language of translations()) {
    await check(`every window's caption reads in Firefox in ${language}`, () =>
      inFirefox(language, (page) => everyCaptionReads(page, table, at)));
  }
} finally {
  await server.close();
}
end('web tests in Firefox passed');
