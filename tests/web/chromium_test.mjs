// SPDX-License-Identifier: GPL-3.0-or-later
// The web build in Debian's Chromium, headless or headed: the menu read from the
// canvas's pixels; every window reached and left; game 0 played by its keys
// with the lamp's colour read off the screen, then lost by silence; game 1
// played with the arrow keys; the time box takes typed digits; a link opens a
// new tab; the menu's "Выход" and the page's closing end the program.
//   node tests/web/chromium_test.mjs BUILD-WEB-FOLDER
import path from 'node:path';
import {serve, chromium, headed, watchCanvas, pixel, count, red, near, waitFor, points, windowTable,
        frame, outerRect, typeTime, burningSlot, captionGlyphs, captionRead as captionReadAt, everyCaptionReads,
        translations, pageTexts, checks, expect} from './lib.mjs';

const folder = path.resolve(process.argv[2] || 'build-web');
const table = windowTable(folder);
const at = points(table);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let currentPage = null;

// The windows by their stored outer rectangles, as on the desktop.
const windows = table.outer;
// Each window by the menu's button that opens it and its own that closes it.
const routes = table.names.slice(1).map((name) => [`menu.${name}`, name, `${name}.close`]);
const origin = (name) => [windows[name][0] + frame.left, windows[name][1] + frame.top];
const place = (name, point) => {
  const [x, y] = origin(name);
  return [x + point[0], y + point[1]];
};
const client = (page, name, point) => pixel(page, ...place(name, point));
const click = (page, name, point) => page.mouse.click(...place(name, point));
// Whether the window's stored outer rectangle is on the screen, framed.
const shown = async (page, name) => {
  const [x, y, w, h] = windows[name];
  const rect = await outerRect(page, x + Math.round(w / 2), y + Math.round(h / 2));
  return rect.join() === windows[name].join();
};
// Every window's caption shows its title in letters, none of them a box.
const captionRead = (page, name) => captionReadAt(page, windows[name], name);
// Game 0's lamp: the key its colour asks for, 1 to 3, or 0 where it is out.
const lampOf = async (page) => {
  const colour = await client(page, 'game0', at['game0.lamp']);
  return [[255, 0, 0], [0, 255, 0], [0, 255, 255]].findIndex((c) => near(colour, c)) + 1;
};
// Whether the menu shows; `where` maps a client point of a window to the
// page's, for windows away from their stored places.
const menuShown = async (page, where = place) => near(await pixel(page, ...where('menu', at['menu.background'])),
                                                      [255, 0, 0]);

// Keeps a screenshot for a look afterwards when PYRLAX_WEB_SHOTS names a folder.
async function keepShot(page, name) {
  if (process.env.PYRLAX_WEB_SHOTS) {
    await page.screenshot({path: path.join(process.env.PYRLAX_WEB_SHOTS, name)});
  }
}

const {check, end} = checks(async (failures) => {
  if (process.env.PYRLAX_WEB_SHOTS) {
    await currentPage?.screenshot({path: path.join(process.env.PYRLAX_WEB_SHOTS, `failed-${failures}.png`)});
  }
});

const server = await serve(folder);
let browser = await chromium();
async function openGame() {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchCanvas);
  currentPage = page;
  await page.goto(`${server.url}/pyrlax.html`);
  expect(await waitFor(30, () => menuShown(page)), 'the menu did not appear');
  return page;
}

try {
  const page = await openGame();

  await check('the menu: title, icon, place, size, red background and picture', async () => {
    expect((await page.title()) === 'Pyrlax', `page title ${await page.title()}`);
    const icon = await page.$eval('link[rel=icon]', (link) => link.href);
    expect(icon.endsWith('/pyrlax.ico'), `icon ${icon}`);
    const rect = await outerRect(page, 300, 250);
    expect(rect.join() === windows.menu.join(), `the menu's outer rectangle is ${rect}`);
    expect(near(await client(page, 'menu', at['menu.picture_corner']), [0, 0, 0]), 'picture corner not black');
    expect(near(await client(page, 'menu', at['menu.engine']), [220, 20, 20]), 'no red engine body');
    await captionRead(page, 'menu');
    expect(await page.$eval('#keys', (keys) => keys.hidden), 'the touch screen\'s keys show with a mouse');
    await keepShot(page, 'web-menu.png');
  });

  // Each button's window opens at its place with the menu hidden, and its
  // closing button leads back.
  for (const [button, name, close] of routes) {
    await check(`${button} opens ${name}, its caption reads, and ${close} leads back`, async () => {
      await click(page, 'menu', at[button]);
      expect(await waitFor(5, () => shown(page, name)), `${name} is not at ${windows[name]}`);
      expect(!(await menuShown(page)), 'the menu stayed visible');
      await captionRead(page, name);
      await click(page, name, at[close]);
      expect(await waitFor(5, () => menuShown(page)), 'the menu did not come back');
      expect(await shown(page, 'menu'), 'the menu is not at its place');
    });
  }

  await check('game 0: the time box takes digits, the lamp is answered by its keys, silence loses', async () => {
    await click(page, 'menu', at['menu.game0']);
    expect(await waitFor(5, () => shown(page, 'game0')), 'game 0 did not open');
    const lampKind = () => lampOf(page);
    expect((await lampKind()) === 0, 'the lamp is lit before a game');
    // Three seconds a fire, typed over the selected text.
    await typeTime(page, ...place('game0', at['game0.time']), '3000');
    await click(page, 'game0', at['game0.start']);
    let previous = 1; // the first fire is never red
    for (let fire = 1; fire <= 4; ++fire) {
      const kind = await waitFor(6, async () => {
        const k = await lampKind();
        return k !== 0 && k !== previous ? k : 0;
      });
      expect(kind, `fire ${fire}: no new colour on the lamp`);
      if (fire === 4) {
        await keepShot(page, 'web-game0.png');
      }
      await page.keyboard.press(`Digit${kind}`);
      previous = kind;
    }
    // The fifth fire burns on: the loss message, red over the lamp's box.
    const lost = await waitFor(10, async () => (await lampKind()) === 0 &&
      (await count(page, ...place('game0', [96, 56]), 60, 30, red)) > 20);
    expect(lost, 'no loss message after the fires stopped being put out');
    await click(page, 'game0', at['game0.close']);
    expect(await waitFor(5, () => menuShown(page)), 'Выход did not return to the menu');
  });

  await check('game 1: the apparatus driven to two fires by the arrow keys', async () => {
    await click(page, 'menu', at['menu.game1']);
    expect(await waitFor(5, () => shown(page, 'game1')), 'game 1 did not open');
    await typeTime(page, ...place('game1', at['game1.time']), '3000');
    await click(page, 'game1', at['game1.start']);
    const slotArea = (slot) => place('game1', [at.slots[slot - 1], at.pictureTop]);
    const burning = () => burningSlot(page, slotArea);
    const water = ([r, g, b]) => b > 153 && b > r + 38 && g > 76;
    let position = 1;
    for (let round = 1; round <= 2; ++round) {
      const slot = await waitFor(8, burning);
      expect(slot, `round ${round}: no fire appeared`);
      while (position !== slot) {
        await page.keyboard.press(position < slot ? 'ArrowRight' : 'ArrowLeft');
        position += position < slot ? 1 : -1;
      }
      const wet = await waitFor(2, async () => (await count(page, ...slotArea(slot), 40, 54, water)) > 30);
      expect(wet, `round ${round}: no water at slot ${slot}`);
      if (round === 2) {
        await keepShot(page, 'web-game1.png');
      }
      expect(!(await burning()), `round ${round}: the fire still burns under the water`);
      // The slider rests while the water shows: the next fire comes elsewhere.
      await waitFor(4, async () => (await count(page, ...slotArea(slot), 40, 54, water)) === 0);
    }
    await click(page, 'game1', at['game1.close']);
    expect(await waitFor(5, () => menuShown(page)), 'Выход did not return to the menu');
  });

  await check('the about window\'s site link opens a new tab', async () => {
    await click(page, 'menu', at['menu.about']);
    expect(await waitFor(5, () => shown(page, 'about')), 'the about window did not open');
    const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
    await click(page, 'about', at['about.site']);
    const target = await Promise.race([opened, sleep(5000).then(() => null)]);
    expect(target, 'no new tab opened');
    expect(target.type() === 'page', `a ${target.type()} opened, not a tab`);
    // The tab is asked for the site; it cannot reach it (no network here).
    const url = target.url();
    expect(/^http:\/\/[a-z0-9.-]+\/?$/.test(url), `the new tab was opened for ${url}`);
    const tab = await target.page();
    await tab?.close();
    await page.bringToFront();
    expect(await shown(page, 'about'), 'the about window went away');
    await click(page, 'about', at['about.close']);
    expect(await waitFor(5, () => menuShown(page)), 'OK did not return to the menu');
  });

  const endedText = pageTexts().ru.ended;
  const ended = (p) => waitFor(5, () => p.$eval('#status', (s, text) => s.style.display !== 'none' &&
    s.textContent === text, endedText));
  await check('the menu\'s Выход ends the program, and the page says so', async () => {
    await click(page, 'menu', at['menu.close']);
    expect(await ended(page), 'the page does not say the program ended');
  });
  await page.close();

  await check('closing the page ends the program as Выход does', async () => {
    const second = await openGame();
    await second.evaluate(() => window.dispatchEvent(new Event('beforeunload')));
    expect(await ended(second), 'the program did not end as the page closed');
    await second.close();
  });
  await check('a page left and restored from the back/forward cache plays again', async () => {
    const left = await openGame();
    // Survives the page's own reload: whether the browser restored the page.
    await left.evaluate(() => addEventListener('pageshow', (event) => {
      if (event.persisted) {
        sessionStorage.setItem('pyrlaxRestored', 'yes');
      }
    }));
    await left.goto(`${server.url}/elsewhere.html`);
    await left.goBack();
    // The restored page reloads: a look into it may meet its end.
    const safely = (look) => async () => {
      try {
        return await look();
      } catch {
        return false;
      }
    };
    expect(await waitFor(30, safely(() => menuShown(left))), 'no menu after Back');
    const restored = await waitFor(5, safely(() => left.evaluate(() => sessionStorage.getItem('pyrlaxRestored'))));
    expect(restored === 'yes', 'the browser did not restore the page from its cache: nothing shown');
    await left.close();
  });

  await check('a hidden tab holds game 0: the fire burns on with its whole time', async () => {
    const game = await openGame();
    const lampKind = () => lampOf(game);
    await click(game, 'menu', at['menu.game0']);
    expect(await waitFor(5, () => shown(game, 'game0')), 'game 0 did not open');
    await typeTime(game, ...place('game0', at['game0.time']), '1000');
    await click(game, 'game0', at['game0.start']);
    const kind = await waitFor(3, lampKind);
    expect(kind, 'no fire');
    const other = await browser.newPage();
    await other.bringToFront();
    expect(await waitFor(2, () => game.evaluate(() => document.hidden)), 'the game\'s tab is not hidden');
    await sleep(3000);
    await game.bringToFront();
    expect(await waitFor(2, () => game.evaluate(() => !document.hidden)), 'the game\'s tab did not show');
    // More than the fire had left as the tab hid, less than a whole second.
    await sleep(700);
    expect((await lampKind()) === kind, 'the fire went out while the tab was hidden');
    await game.keyboard.press(`Digit${kind}`);
    const next = await waitFor(3, async () => {
      const k = await lampKind();
      return k !== 0 && k !== kind ? k : 0;
    });
    expect(next, 'the game did not go on after the fire was put out');
    await other.close();
    await game.close();
  });

  await check('a window dragged by its caption moves, plays where it was dropped and keeps its place', async () => {
    const dragged = await openGame();
    const [x, y, w, h] = windows.menu;
    const by = [120, 70];
    // Grabbed in the caption's middle; one step runs ahead of the caption,
    // off the window, as a quick hand does.
    await dragged.mouse.move(x + Math.round(w / 2), y + 12);
    await dragged.mouse.down();
    for (const [dx, dy] of [[10, 5], [40, -30], [60, 20], by]) {
      await dragged.mouse.move(x + Math.round(w / 2) + dx, y + 12 + dy, {steps: 3});
    }
    await dragged.mouse.up();
    const moved = [x + by[0], y + by[1], w, h];
    const at2 = (name, point) => [moved[0] + frame.left + point[0], moved[1] + frame.top + point[1]];
    const rect = await waitFor(5, async () => {
      const r = await outerRect(dragged, moved[0] + Math.round(w / 2), moved[1] + Math.round(h / 2));
      return r.join() === moved.join() ? r : null;
    });
    expect(rect, `the menu is at ${await outerRect(dragged, moved[0] + 50, moved[1] + 50)}, not at ${moved}`);
    // Its buttons answer at their new places; back from the window they
    // open, the menu is where it was dropped.
    await dragged.mouse.click(...at2('menu', at['menu.about']));
    expect(await waitFor(5, () => shown(dragged, 'about')), 'the moved menu\'s button did not open its window');
    await click(dragged, 'about', at['about.close']);
    expect(await waitFor(5, () => menuShown(dragged, at2)), 'the menu did not come back where it was dropped');
    await dragged.close();
  });

  const fitName = 'the windows fit the page: the layouts\' screen centred in a large one, moved in at 200 % zoom';
  await check(fitName, async () => {
    const fitted = await openGame();
    const rectOf = (name, [dx, dy]) => {
      const [x, y, w, h] = windows[name];
      return [x + dx, y + dy, w, h];
    };

    // 1920 × 1080: the 800 × 600 screen the layouts were drawn for, centred.
    await fitted.setViewport({width: 1920, height: 1080});
    const moved = [(1920 - 800) / 2, (1080 - 600) / 2];
    const shift = (name, point) => {
      const [x, y] = rectOf(name, moved);
      return [x + frame.left + point[0], y + frame.top + point[1]];
    };
    // The window's caption at its place first (one read), then its whole rectangle.
    const placedAt = async (name) => {
      const [x, y, w, h] = rectOf(name, moved);
      if ((await captionGlyphs(fitted, [x, y, w, h])).glyphs === 0) {
        return `no caption at ${[x, y]}`;
      }
      const rect = await outerRect(fitted, x + Math.round(w / 2), y + Math.round(h / 2));
      return rect.join() === [x, y, w, h].join() ? true : rect;
    };
    let rect = await waitFor(15, async () => (await placedAt('menu')) === true || null);
    rect = rect ?? await placedAt('menu');
    expect(rect === true, `the menu is at ${rect}`);
    for (const [button, name, close] of routes) {
      await fitted.mouse.click(...shift('menu', at[button]));
      rect = await waitFor(15, async () => (await placedAt(name)) === true || null);
      rect = rect ?? await placedAt(name);
      expect(rect === true, `${name} is at ${rect}, not at ${rectOf(name, moved)}`);
      await fitted.mouse.click(...shift(name, at[close]));
      expect(await waitFor(5, () => menuShown(fitted, shift)), 'the menu did not come back');
    }

    // 200 % zoom in a browser window of 1000 × 760; the open menu moves in.
    await fitted.setViewport({width: 500, height: 380, deviceScaleFactor: 2});
    // The window around the page's centre, once whole on the page.
    const onPage = async (name) => {
      const whole = async () => {
        const [x, y, w, h] = await outerRect(fitted, 250, 190);
        return w === windows[name][2] && h === windows[name][3] && x >= 0 && y >= 0 && x + w <= 500 &&
          y + h <= 380 ? [x, y] : null;
      };
      const corner = await waitFor(15, whole);
      expect(corner, `${name} is at ${await outerRect(fitted, 250, 190)} in a page of 500 × 380`);
      return corner;
    };
    const [mx, my] = await onPage('menu');
    const found = {menu: [mx - windows.menu[0], my - windows.menu[1]]};
    const zoomed = (name, point) => {
      const [x, y] = rectOf(name, found[name] ?? [0, 0]);
      return [x + frame.left + point[0], y + frame.top + point[1]];
    };
    for (const [button, name, close] of routes) {
      await fitted.mouse.click(...zoomed('menu', at[button]));
      expect(await waitFor(5, async () => !(await menuShown(fitted, zoomed))), `${name} did not open`);
      const [x, y] = await onPage(name);
      found[name] = [x - windows[name][0], y - windows[name][1]];
      await fitted.mouse.click(...zoomed(name, at[close]));
      expect(await waitFor(5, () => menuShown(fitted, zoomed)), 'the menu did not come back');
    }

    // Back to the layouts' screen: the stored places.
    await fitted.setViewport({width: 800, height: 600});
    expect(await waitFor(5, () => shown(fitted, 'menu')), 'the menu is not back at its place');
    await fitted.close();
  });

  await check('on a 375 × 667 touch screen, taps play: game 0 by the page\'s 1 2 3, game 1 by its arrows',
    async () => {
    const phone = await browser.newPage();
    await phone.setViewport({width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await phone.evaluateOnNewDocument(watchCanvas);
    currentPage = phone;
    await phone.goto(`${server.url}/index.html`);
    // Each window found around a point it covers, moved in as the page is narrow.
    const found = async (x, y, name) => {
      const [left, top, width, height] = await outerRect(phone, x, y);
      return height === windows[name][3] ? [left + frame.left, top + frame.top] : null;
    };
    const menu = await waitFor(30, () => found(100, 250, 'menu'));
    expect(menu, 'the menu did not appear');
    const keys = await phone.$$eval('#keys button', (all) => all.map((b) => b.getBoundingClientRect().height));
    expect(keys.length === 5 && keys.every((h) => h >= 44), `the page's keys: ${keys}`);
    const tapOn = (origin, point) => phone.touchscreen.tap(origin[0] + point[0], origin[1] + point[1]);
    const key = (code) => phone.tap(`#keys button[data-code=${code}]`);

    await tapOn(menu, at['menu.game0']);
    const game0 = await waitFor(5, () => found(187, 250, 'game0'));
    expect(game0, 'a tap did not open game 0');
    const lamp = async () => {
      const colour = await pixel(phone, game0[0] + at['game0.lamp'][0], game0[1] + at['game0.lamp'][1]);
      return [[255, 0, 0], [0, 255, 0], [0, 255, 255]].findIndex((c) => near(colour, c)) + 1;
    };
    await tapOn(game0, at['game0.start']);
    let previous = 1;
    for (let fire = 1; fire <= 3; ++fire) {
      const kind = await waitFor(3, async () => {
        const k = await lamp();
        return k !== 0 && k !== previous ? k : 0;
      });
      expect(kind, `fire ${fire}: no new colour on the lamp`);
      await key(`Digit${kind}`);
      previous = kind;
    }
    // The fourth fire comes: the third was put out.
    expect(await waitFor(3, async () => (await lamp()) !== 0 && (await lamp()) !== previous),
           'the game was lost on the third fire');
    await tapOn(game0, at['game0.close']);
    expect(await waitFor(5, () => found(100, 250, 'menu')), 'Выход did not lead back');

    await tapOn(menu, at['menu.game1']);
    const game1 = await waitFor(5, () => found(187, 250, 'game1'));
    expect(game1, 'a tap did not open game 1');
    await tapOn(game1, at['game1.start']);
    const slotArea = (slot) => [game1[0] + at.slots[slot - 1], game1[1] + at.pictureTop];
    const water = ([r, g, b]) => b > 153 && b > r + 38 && g > 76;
    let position = 1;
    for (let round = 1; round <= 2; ++round) {
      const slot = await waitFor(3, () => burningSlot(phone, slotArea));
      expect(slot, `round ${round}: no fire appeared`);
      while (position !== slot) {
        await key(position < slot ? 'ArrowRight' : 'ArrowLeft');
        position += position < slot ? 1 : -1;
      }
      const wet = await waitFor(2, async () => (await count(phone, ...slotArea(slot), 40, 54, water)) > 30);
      expect(wet, `round ${round}: no water at slot ${slot}`);
      await waitFor(4, async () => (await count(phone, ...slotArea(slot), 40, 54, water)) === 0);
    }
    await phone.close();
  });

  await browser.close();

  // The captions in each other language the program speaks.
  for (const language of translations()) {
    browser = await chromium(language);
    await check(`every window's caption reads in ${language}`, async () => {
      await everyCaptionReads(await openGame(), table, at);
    });
    await browser.close();
  }
} finally {
  await browser.close();
  await server.close();
}
end(`web tests in Chromium, ${headed ? 'headed' : 'headless'}, passed`);
