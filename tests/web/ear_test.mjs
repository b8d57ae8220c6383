// SPDX-License-Identifier: GPL-3.0-or-later
// The web build played by ear in Debian's Chromium, headless: the player
// knows only what the browser's accessibility tree gives a screen reader (the
// live region's messages and the canvas's active element, read through
// DevTools' Accessibility domain) and presses keys. Game 0 at 1000 ms and
// game 1 at 2000 ms, each to its loss.
//   node tests/web/ear_test.mjs BUILD-WEB-FOLDER
import path from 'node:path';
import {serve, chromium, waitFor, heard, checks, expect} from './lib.mjs';

const folder = path.resolve(process.argv[2] || 'build-web');
const {check, end} = checks();

const server = await serve(folder);
const browser = await chromium();

// A fresh page, once the focus is on the menu's first button.
async function openGame() {
  const page = await browser.newPage();
  await page.goto(`${server.url}/pyrlax.html`);
  const focus = await waitFor(30, async () => (await heard(page)).focus);
  expect(focus, 'no control has the focus');
  return page;
}

// Tabs until the focused control is `role` (and `name`, where given).
async function tabTo(page, role, name) {
  for (let press = 0; press < 12; ++press) {
    const {focus} = await heard(page);
    if (focus?.role === role && (name === undefined || focus.name === name)) {
      return focus;
    }
    await page.keyboard.press('Tab');
    await waitFor(2, async () => (await heard(page)).focus !== focus);
  }
  throw new Error(`Tab never reached the ${role} ${name ?? ''}`);
}

// The first message after the first `seen` that the live region carries and
// `pattern` matches, with the number of messages up to it; the others (the
// start, game 1's water) are passed over.
async function nextMessage(page, seen, seconds, pattern) {
  const found = await waitFor(seconds, async () => {
    const now = (await heard(page)).said;
    const index = now.findIndex((message, i) => i >= seen && pattern.test(message));
    return index >= 0 ? {message: now[index], seen: index + 1} : null;
  });
  expect(found, `no message like ${pattern} within ${seconds} s (last: ${(await heard(page)).said.at(-1)})`);
  return found;
}

// From the menu: the game's button, its time box set to `ms`, Старт; the
// number of messages before the game started.
async function startGame(page, button, ms) {
  await tabTo(page, 'button', button);
  await page.keyboard.press('Space');
  await tabTo(page, 'spinbutton');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type(String(ms));
  const typed = await waitFor(2, async () => (await heard(page)).focus?.value === String(ms));
  expect(typed, `the time box says ${(await heard(page)).focus?.value}`);
  await tabTo(page, 'button', 'Старт');
  const seen = (await heard(page)).said.length;
  await page.keyboard.press('Space');
  return seen;
}

try {
  await check('the canvas has a label, and the focus is spoken with its role', async () => {
    const page = await openGame();
    const {label, focus} = await heard(page);
    expect(label === 'Pyrlax', `the canvas's label is "${label}"`);
    expect(focus.role === 'button' && focus.name === 'Нульмерная игра', `the focus is ${JSON.stringify(focus)}`);
    await page.keyboard.press('Tab');
    const next = await waitFor(2, async () => (await heard(page)).focus?.name !== focus.name &&
      (await heard(page)).focus);
    expect(next?.role === 'button' && next.name === 'Одномерная игра', `Tab moved to ${JSON.stringify(next)}`);
    await page.close();
  });

  await check('game 0 at 1000 ms by ear: three lamps put out by the key each names, then the loss', async () => {
    const page = await openGame();
    let seen = await startGame(page, 'Нульмерная игра', 1000);
    ({seen} = await nextMessage(page, seen, 1, /^Игра началась$/));
    for (let fire = 1; fire <= 3; ++fire) {
      let message;
      ({message, seen} = await nextMessage(page, seen, 4, /клавиша/));
      const key = message.match(/клавиша (\d)/)?.[1];
      expect(key && /[1-3]/.test(key), `fire ${fire}: "${message}" names no key`);
      await page.keyboard.press(`Digit${key}`);
    }
    // The fourth fire burns on; the loss counts the four fires of the game.
    ({seen} = await nextMessage(page, seen, 4, /клавиша/));
    const {message: loss} = await nextMessage(page, seen, 4, /Вы сгорели/);
    expect(/: 4$/.test(loss), `the loss is "${loss}", not with the 4 fires of the game`);
    await page.close();
  });

  await check('game 1 at 2000 ms by ear: the slider driven to two fires by their places, then the loss',
    async () => {
      const page = await openGame();
      let seen = await startGame(page, 'Одномерная игра', 2000);
      const slider = await waitFor(5, async () => (await heard(page)).focus?.role === 'slider' &&
        (await heard(page)).focus);
      expect(slider, `the focus is ${JSON.stringify((await heard(page)).focus)}, not the slider`);
      ({seen} = await nextMessage(page, seen, 1, /^Игра началась$/));
      for (let fire = 1; fire <= 2; ++fire) {
        let message;
        ({message, seen} = await nextMessage(page, seen, 4, /^Пожар: /));
        const slot = Number(message.match(/(\d)$/)?.[1]);
        expect(slot >= 1 && slot <= 4, `fire ${fire}: "${message}" names no place`);
        for (let press = 0; press < 4; ++press) {
          const value = Number((await heard(page)).focus.value);
          if (value === slot) {
            break;
          }
          await page.keyboard.press(value < slot ? 'ArrowRight' : 'ArrowLeft');
          await waitFor(2, async () => Number((await heard(page)).focus.value) !== value);
        }
        expect(Number((await heard(page)).focus.value) === slot,
               `fire ${fire}: the slider says ${(await heard(page)).focus.value}, the fire ${slot}`);
        let water;
        ({message: water, seen} = await nextMessage(page, seen, 4, /^Вода: /));
        expect(water.endsWith(`: ${fire}`), `fire ${fire}: the water says "${water}"`);
      }
      // The third fire burns on.
      ({seen} = await nextMessage(page, seen, 6, /^Пожар: /));
      const {message: loss} = await nextMessage(page, seen, 6, /Вы сгорели/);
      expect(/: 2$/.test(loss), `the loss is "${loss}", not with 2 fires put out`);
      await page.close();
    });
} finally {
  await browser.close();
  await server.close();
}
end('web tests by ear in Chromium passed');
