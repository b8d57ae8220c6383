// SPDX-License-Identifier: GPL-3.0-or-later
// A player who knows only what Orca says plays the page in firefox-esr:
// finds game 0 in the menu with Tab, plays it at 1000 ms by the key each lamp
// names and hears the loss with its count; then game 1 at 2000 ms by the
// places it hears, and its loss. The keys go through the X server, where
// Orca hears them as a player's. Run by orca_test.sh, which starts Orca and
// gives its speech log as PYRLAX_SPEECH.
//   node tests/web/orca_test.mjs BUILD-WEB-FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {serve, firefox, waitFor, windowTable, checks, expect} from './lib.mjs';

const folder = path.resolve(process.argv[2] || 'build-web');
const {facts} = windowTable(folder);
// What the program says, in Russian: the menu's buttons from the table of
// the windows, the rest as the desktop's screen reader test hears them.
const said = {
  game0: facts['game0.opener.text.ru'], game1: facts['game1.opener.text.ru'], exit: facts['game0.closer.text.ru'],
  start: 'Старт', time0: 'Время на один пожар (мс)', time1: 'Время на 1 пожар (мс)', started: 'Игра началась',
  key: 'клавиша ', loss: 'Вы сгорели на работе', apparatus: 'Пожарный аппарат', fire: 'Пожар: позиция ',
  water: 'Вода: позиция ', putOut: 'Потушено: ',
};
const {check, end} = checks();

// Orca's utterances, one a line ("SPEECH OUTPUT: 'text'"), after those heard.
let heard = 0;
let last = '';
const utterances = () => fs.readFileSync(process.env.PYRLAX_SPEECH, 'utf8').split('\n')
  .filter((line) => line.startsWith('SPEECH OUTPUT: '))
  .map((line) => line.slice("SPEECH OUTPUT: '".length).replace(/'$/, ''));
// Waits up to `seconds` for an utterance that holds one of `texts` (any
// utterance when none is given), which it returns; what came before is heard.
async function hear(seconds, ...texts) {
  const found = await waitFor(seconds, () => {
    const all = utterances();
    for (let i = heard; i < all.length; ++i) {
      if (texts.length === 0 || texts.some((text) => all[i].includes(text))) {
        heard = i + 1;
        return all[i];
      }
    }
    return null;
  });
  expect(found, `did not hear «${texts.join('» or «')}» within ${seconds} s; last heard «${last}»`);
  last = found;
  return found;
}
// A key pressed through the X server, as a player's keyboard does.
const key = (name) => execFileSync('xdotool', ['key', '--delay', '30', name]);
const keyThenHear = async (name, text) => {
  key(name);
  return hear(10, text);
};
const lastNumber = (text) => Number(text.match(/(\d+)\D*$/)?.[1]);

const server = await serve(folder);
const {browser, close} = await firefox();
try {
  const page = await browser.newPage();
  await page.goto(`${server.url}/pyrlax.html`);
  // The program is up once the canvas names its focused control.
  expect(await waitFor(60, () => page.evaluate(() =>
    document.getElementById('qtcanvas').hasAttribute('aria-activedescendant'))), 'the program did not start');

  await check('the menu by ear: Tab and Shift+Tab say the buttons; Orca\'s focus mode stays', async () => {
    await keyThenHear('Tab', said.game1);
    await keyThenHear('shift+Tab', said.game0);
    // A game takes its keys, which Orca's browse mode would keep for moving
    // about the page: the player makes Orca's focus mode stay (Orca+A
    // twice), as in any web application.
    execFileSync('xdotool', ['key', '--delay', '80', 'Insert+a', 'Insert+a']);
    await hear(10, 'sticky');
  });

  await check('game 0 at 1000 ms by Orca\'s speech: the lamps put out by the keys it says, then the loss',
    async () => {
      await keyThenHear('space', `${said.time0} 1000`);
      await keyThenHear('Tab', said.exit);
      await keyThenHear('Tab', said.start);
      // Up to three games: a key may come after the next tick on a busy machine.
      let putOut = 0;
      for (let game = 1; game <= 3 && putOut < 3; ++game) {
        if (game > 1) {
          await keyThenHear('Tab', said.time0);
          await keyThenHear('Tab', said.exit);
          await keyThenHear('Tab', said.start);
        }
        key('space');
        await hear(10, said.started);
        putOut = 0;
        let loss = '';
        while (!loss) {
          const text = await hear(10, said.key, said.loss);
          if (text.includes(said.loss)) {
            loss = text;
          } else if (putOut < 3) {
            key(String(lastNumber(text)));
            ++putOut;
          }
        }
        // Game 0 counts the fires lit, the one that burnt included.
        expect(lastNumber(loss) === putOut + 1, `heard «${loss}» after ${putOut} fires put out`);
      }
      expect(putOut === 3, 'game 0 was lost before three fires three times');
    });

  await check('game 1 at 2000 ms by Orca\'s speech: the apparatus driven to the fires it hears, then the loss',
    async () => {
      await keyThenHear('Tab', said.time0);
      await keyThenHear('Tab', said.exit);
      await keyThenHear('space', said.game0);
      await keyThenHear('Tab', said.game1);
      await keyThenHear('space', said.exit);
      await keyThenHear('Tab', said.start);
      await keyThenHear('Tab', said.time1);
      for (const digit of '2000') {
        key(digit);
      }
      await keyThenHear('shift+Tab', said.start);
      key('space');
      await hear(10, said.started);
      // «Старт» puts the apparatus at the first position.
      let apparatus = 1;
      let fire = 0;
      let putOut = 0;
      while (putOut < 2) {
        const text = await hear(20);
        expect(!text.includes(said.loss), `lost with «${text}» after ${putOut} fires put out`);
        if (text.includes(said.water)) {
          expect(text.includes(`${said.water}${fire}. ${said.putOut}${putOut + 1}`),
                 `heard «${text}» with the fire at ${fire}`);
          ++putOut;
          fire = 0;
          continue;
        }
        if (text.includes(said.fire)) {
          fire = lastNumber(text);
        } else if (text.includes(said.apparatus) || /^\d+[.\s]*$/.test(text)) {
          apparatus = lastNumber(text);
        } else {
          continue;
        }
        if (fire && apparatus !== fire) {
          key(apparatus < fire ? 'Right' : 'Left');
        }
      }
      const loss = await hear(30, said.loss);
      expect(lastNumber(loss) === putOut, `heard «${loss}» after ${putOut} fires put out`);
    });
} finally {
  await close();
  await server.close();
}
end('Orca played the page in Firefox');
