// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a player gets it, in Debian's Chromium, headless: served by
// scripts/web/serve.sh (the README's command), a first visit's bytes and the
// compressed program; the download's progress; the page's language from the
// browser's whole list, with the program's; each failed load in one
// sentence of the page and no uncaught error; with JavaScript off, only the
// sentence that asks for it. The page's texts are checked in every language
// against translations/pyrlax_<language>.ts.
//   node tests/web/page_test.mjs BUILD-WEB-FOLDER
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {serve, chromium, waitFor, heard, windowTable, pageTexts, checks, expect} from './lib.mjs';

const folder = path.resolve(process.argv[2] || 'build-web');
const {check, end} = checks();

const freePort = () => new Promise((resolve) => {
  const probe = net.createServer().listen(0, '127.0.0.1', () => {
    const {port} = probe.address();
    probe.close(() => resolve(port));
  });
});

// A page that records, from its start, its uncaught errors and the download
// bar's values.
function watchPage() {
  self.pyrlaxErrors = [];
  addEventListener('error', (event) => self.pyrlaxErrors.push(String(event.message)));
  addEventListener('unhandledrejection', (event) => self.pyrlaxErrors.push(String(event.reason)));
  self.pyrlaxProgress = [];
  const look = () => {
    const bar = document.getElementById('progress');
    if (bar && bar.style.display === 'block') {
      self.pyrlaxProgress.push([bar.value, bar.max, document.getElementById('status').textContent]);
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}
const statusText = (page) => page.$eval('#status', (s) => s.innerText.trim());
// The page's texts in every language, from the translations.
const texts = pageTexts();
const languages = Object.keys(texts);
// The browser's languages, as navigator.languages gives them, for a page.
const speaking = (page, list) => page.evaluateOnNewDocument((names) => {
  Object.defineProperty(navigator, 'languages', {get: () => names.split(',')});
}, list);
// A text of the page with its place markers standing for any number.
const withNumbers = (text) => {
  const literal = text.replace(/[.*+?^$()|[\]\\{}]/g, (c) => `\\${c}`);
  return new RegExp(`^${literal.replace(/%[1-9]/g, '\\d+(?:[.,]\\d+)?')}$`);
};
const focusName = async (page) => (await heard(page)).focus?.name;

const browser = await chromium();
try {
  await check('the README\'s server sends the compressed program, 4 MiB at most on a first visit, and it plays',
    async () => {
      const port = await freePort();
      const server = spawn(new URL('../../scripts/web/serve.sh', import.meta.url).pathname,
                           [folder, String(port)], {stdio: 'ignore', detached: true});
      try {
        const url = `http://127.0.0.1:${port}/`;
        const up = await waitFor(30, () => fetch(url).then((r) => r.ok, () => false));
        expect(up, 'the server did not answer');
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const session = await page.createCDPSession();
        await session.send('Network.enable');
        let bytes = 0;
        const encodings = {};
        session.on('Network.loadingFinished', (event) => {
          bytes += event.encodedDataLength;
        });
        session.on('Network.responseReceived', ({response}) => {
          const header = Object.keys(response.headers).find((name) => name.toLowerCase() === 'content-encoding');
          encodings[path.basename(new URL(response.url).pathname)] = response.headers[header];
        });
        await page.goto(url);
        expect(await waitFor(30, () => focusName(page)), 'the game did not start');
        expect(encodings['pyrlax.wasm'] === 'br', `pyrlax.wasm came with encoding ${encodings['pyrlax.wasm']}`);
        expect(bytes <= 4 * 1048576, `a first visit took ${(bytes / 1048576).toFixed(2)} MiB`);
        await context.close();
      } finally {
        process.kill(-server.pid);
      }
    });

  const server = await serve(folder);
  await check('the download shows its bytes against the program\'s size, and the page speaks each language',
    async () => {
      const size = fs.statSync(path.join(folder, 'pyrlax.wasm')).size;
      for (const language of languages) {
        const say = texts[language];
        const page = await browser.newPage();
        await page.evaluateOnNewDocument(watchPage);
        await speaking(page, language);
        // 50 Mbit/s: the download takes a couple of seconds, many frames.
        const session = await page.createCDPSession();
        await session.send('Network.emulateNetworkConditions',
                           {offline: false, latency: 10, downloadThroughput: 50e6 / 8, uploadThroughput: 50e6 / 8});
        await page.goto(`${server.url}/index.html`);
        expect(await waitFor(60, () => focusName(page)), `${language}: the game did not start`);
        const seen = await page.evaluate(() => self.pyrlaxProgress);
        expect(seen.length > 0, `${language}: no download bar`);
        const wrong = seen.filter(([value, max]) => max !== size || value < 0 || value > size);
        expect(wrong.length === 0, `${language}: the bar showed ` +
               `${wrong.slice(0, 5).map(([value, max]) => `${value}/${max}`)} for ${size} bytes`);
        expect(seen.some(([value]) => value > size / 2), `${language}: the bar never passed half the program`);
        expect(seen.some(([, , text]) => withNumbers(say.fetched).test(text)),
               `${language}: the bar's texts ${[...new Set(seen.map((each) => each[2]))].slice(0, 3)}`);
        const shown = await page.evaluate(() => ({
          lang: document.documentElement.lang,
          licences: document.getElementById('licences').textContent,
          keys: document.getElementById('keys').getAttribute('aria-label'),
          names: [...document.querySelectorAll('#keys button')].map((b) => b.getAttribute('aria-label') ?? ''),
        }));
        const wanted = {lang: language, licences: say.licences, keys: say.keys,
                        names: ['', '', '', say.left, say.right]};
        expect(JSON.stringify(shown) === JSON.stringify(wanted),
               `${language}: the page shows ${JSON.stringify(shown)}, not ${JSON.stringify(wanted)}`);
        await page.close();
      }
    });

  await check('the page\'s language and the program\'s: the first of the browser\'s that the program has',
    async () => {
      // The menu's first button in each language, from the table of the windows.
      const {facts} = windowTable(folder);
      const first = (lang) => facts[`game0.opener.text.${lang}`];
      for (const [list, lang] of [['fr-FR,en-US,en', 'en'], ['fr-FR,ru,en', 'ru'], ['fr-FR,es', 'ru'],
        ['de-AT,en', 'de']]) {
        const menuButton = first(lang);
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await speaking(page, list);
        await page.goto(`${server.url}/index.html`);
        const name = await waitFor(30, () => focusName(page));
        const pageLang = await page.evaluate(() => document.documentElement.lang);
        expect(pageLang === lang && name === menuButton,
               `${list}: the page is in ${pageLang}, the menu's first button "${name}"`);
        await context.close();
      }
    });

  // A site with pyrlax.wasm missing or damaged, and the game's page.
  const broken = (wasm) => {
    const site = fs.mkdtempSync(path.join(os.tmpdir(), 'pyrlax-broken-'));
    for (const file of ['index.html', 'pyrlax.js', 'qtloader.js']) {
      fs.copyFileSync(path.join(folder, file), path.join(site, file));
    }
    if (wasm) {
      fs.writeFileSync(path.join(site, 'pyrlax.wasm'), wasm);
    }
    return site;
  };
  const sites = {missing: broken(null), damaged: broken(Buffer.from('not a program at all'))};
  const brokenServers = {missing: await serve(sites.missing), damaged: await serve(sites.damaged)};
  await check('a failed load says what went wrong in one sentence of the page, in each language, with no ' +
    'uncaught error', async () => {
    for (const [what, url, prepare, key] of [
      ['a missing pyrlax.wasm', `${brokenServers.missing.url}/index.html`, null, 'missing'],
      ['a damaged pyrlax.wasm', `${brokenServers.damaged.url}/index.html`, null, 'corrupt'],
      ['a browser without WebAssembly', `${server.url}/index.html`, () => delete self.WebAssembly, 'noWasm'],
      ['a browser without WebGL', `${server.url}/index.html`, () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
        };
      }, 'noWebGL'],
      ['the page from a file', `file://${folder}/index.html`, null, 'file'],
    ]) {
      for (const language of languages) {
        const sentence = texts[language][key];
        const page = await browser.newPage();
        await page.evaluateOnNewDocument(watchPage);
        await speaking(page, language);
        if (prepare) {
          await page.evaluateOnNewDocument(prepare);
        }
        await page.goto(url);
        const text = await waitFor(15, async () => (await statusText(page)) === sentence);
        expect(text, `${what}, ${language}: the page says "${await statusText(page)}", not "${sentence}"`);
        const errors = await page.evaluate(() => self.pyrlaxErrors);
        expect(errors.length === 0, `${what}, ${language}: uncaught ${errors.join('; ')}`);
        await page.close();
      }
    }
  });
  for (const each of Object.values(brokenServers)) {
    await each.close();
  }
  for (const site of Object.values(sites)) {
    fs.rmSync(site, {recursive: true, force: true});
  }

  await check('with JavaScript off, the page shows only that the game needs it, in every language', async () => {
    const page = await browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(`${server.url}/index.html`);
    const text = (await page.evaluate(() => document.body.innerText)).trim().replace(/\s+/g, ' ');
    const wanted = Object.values(texts).map((each) => each.noscript).join(' ');
    expect(text === wanted, `the page shows "${text}", not "${wanted}"`);
    await page.close();
  });
  await server.close();
} finally {
  await browser.close();
}
end('page tests in Chromium passed');
