// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests and the web benchmark share: a static server for a
// build folder on a free port, Chromium from Debian driven through the
// DevTools protocol, and pixels read off the page's canvas.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.ico': 'image/vnd.microsoft.icon',
};
// A run of named checks, each printed as "ok - NAME" or "not ok - NAME: why";
// `onFailure(count)` runs after a failed one. `end(passed)` prints the
// outcome and exits with its status.
export function checks(onFailure) {
  let failures = 0;
  return {
    async check(name, body) {
      try {
        await body();
        console.log(`ok - ${name}`);
      } catch (error) {
        ++failures;
        console.log(`not ok - ${name}: ${error.message}`);
        await onFailure?.(failures);
      }
    },
    end(passed) {
      console.log(failures ? `${failures} failed` : passed);
      process.exit(failures ? 1 : 0);
    },
  };
}

export function expect(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}


// Serves `folder` on 127.0.0.1 at a port the system picks, as any static
// server would (python3 -m http.server among them).
export async function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Debian's Chromium, headless (or headed on DISPLAY when PYRLAX_WEB_HEADED is
// set), with WebGL (which Qt for the web draws with) through its software
// renderer, in `language` (Russian unless told), and no network: every host
// name but the test server's fails to resolve.
export const headed = Boolean(process.env.PYRLAX_WEB_HEADED);
export function chromium(language = 'ru-RU') {
  return puppeteer.launch({
    executablePath: process.env.PYRLAX_CHROMIUM || '/usr/bin/chromium',
    headless: !headed,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--window-size=800,600', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
           // The game's own language: its interface follows the browser's.
           `--lang=${language}`, `--accept-lang=${language},${language.split('-')[0]}`],
    defaultViewport: {width: 800, height: 600},
  });
}

// Debian's firefox-esr, driven through WebDriver BiDi, with a profile of its
// own: not headless (headless Firefox has no WebGL, which Qt for the web
// draws with), so on DISPLAY; in `language` (Russian unless told), and no
// network but the test server's. `close()` ends it and removes the profile.
export async function firefox(language = 'ru-RU') {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pyrlax-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.PYRLAX_FIREFOX || '/usr/bin/firefox-esr',
    headless: false,
    userDataDir: profile,
    defaultViewport: {width: 800, height: 600},
    extraPrefsFirefox: {'intl.accept_languages': `${language}, ${language.split('-')[0]}`, 'network.proxy.type': 1,
                        'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': 9,
                        'network.proxy.no_proxies_on': '127.0.0.1'},
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Run in the page before its own scripts: the WebGL canvas keeps what was
// drawn, so that a 2D copy of it can be read at any time, and
// pyrlaxFrames counts the frames the page has shown since it started.
export function watchCanvas() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
    if (kind === 'webgl' || kind === 'webgl2' || kind === 'experimental-webgl') {
      attributes = {...attributes, preserveDrawingBuffer: true};
    }
    return getContext.call(this, kind, attributes);
  };
  const copy = document.createElement('canvas');
  self.pyrlaxPixel = (x, y) => {
    const canvas = document.getElementById('qtcanvas');
    const ratio = canvas.width / canvas.clientWidth;
    copy.width = 1;
    copy.height = 1;
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.clearRect(0, 0, 1, 1);
    context.drawImage(canvas, Math.round(x * ratio), Math.round(y * ratio), 1, 1, 0, 0, 1, 1);
    return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
  };
  // The colours of a rectangle, row by row, as [r, g, b, a, r, ...].
  self.pyrlaxRegion = (x, y, width, height) => {
    const canvas = document.getElementById('qtcanvas');
    const ratio = canvas.width / canvas.clientWidth;
    copy.width = width;
    copy.height = height;
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.clearRect(0, 0, width, height);
    context.drawImage(canvas, x * ratio, y * ratio, width * ratio, height * ratio, 0, 0, width, height);
    return Array.from(context.getImageData(0, 0, width, height).data);
  };
  self.pyrlaxFrames = 0;
  const count = () => {
    ++self.pyrlaxFrames;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
}

// The colour at canvas pixel X Y (CSS pixels), as [r, g, b].
export function pixel(page, x, y) {
  return page.evaluate((px, py) => self.pyrlaxPixel(px, py), x, y);
}

// How many pixels of a rectangle meet `test` ([r, g, b] to a truth value).
export async function count(page, x, y, width, height, test) {
  const data = await page.evaluate((...a) => self.pyrlaxRegion(...a), x, y, width, height);
  let n = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (test([data[i], data[i + 1], data[i + 2]])) {
      ++n;
    }
  }
  return n;
}

export const red = ([r, g, b]) => r > 204 && g < 64 && b < 64;

export function near(colour, expected, tolerance = 40) {
  return colour.every((c, i) => Math.abs(c - expected[i]) <= tolerance);
}

// Waits up to `seconds` for `check` (async) to give a true value, which it returns.
export async function waitFor(seconds, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) {
      return value;
    }
    if (Date.now() > end) {
      return value;
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// Types `digits` over the whole text of the time box at canvas point X Y.
export async function typeTime(page, x, y, digits) {
  await page.mouse.click(x, y);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type(digits);
}

// Game 1's burning slot, 1 to 4, or 0 where none burns; slotArea(slot) is
// the canvas point of that slot's picture.
export async function burningSlot(page, slotArea) {
  for (let slot = 1; slot <= 4; ++slot) {
    if ((await count(page, ...slotArea(slot), 44, 59, red)) > 100) {
      return slot;
    }
  }
  return 0;
}

// The table of the windows that the build writes (cmake/WindowTable.cmake):
// PYRLAX_WINDOW_TABLE, or else the one of the web build in FOLDER. Its facts
// by key, `names` the windows' names, the menu first, and `outer` their
// stored outer rectangles, [x, y, width, height], by name.
export function windowTable(folder) {
  const file = process.env.PYRLAX_WINDOW_TABLE || path.join(folder, 'game', 'windows.tsv');
  const facts = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const tab = line.indexOf('\t');
    if (tab > 0) {
      facts[line.slice(0, tab)] = line.slice(tab + 1);
    }
  }
  const names = facts.windows.split(' ');
  const outer = Object.fromEntries(names.map((name) => [name, facts[`${name}.outer`].split(' ').map(Number)]));
  return {facts, names, outer};
}

// The click points by name, as [x, y] in client pixels: the menu's button
// that opens window W as menu.W and W's closing button as W.close, from the
// table of the windows; the others of tests/e2e/points.sh, and game 1's fire
// slots.
export function points(table) {
  const text = fs.readFileSync(new URL('../e2e/points.sh', import.meta.url), 'utf8');
  const named = {};
  for (const [, name, x, y] of text.matchAll(/\[([a-z0-9_.]+)\]="(\d+) (\d+)"/g)) {
    named[name] = [Number(x), Number(y)];
  }
  const point = (key) => table.facts[key].split(' ').map(Number);
  for (const name of table.names) {
    if (name !== table.names[0]) {
      named[`${table.names[0]}.${name}`] = point(`${name}.opener.centre`);
    }
    named[`${name}.close`] = point(`${name}.closer.centre`);
  }
  named.slots = text.match(/E2E_GAME1_SLOTS=\(([\d ]+)\)/)[1].split(' ').map(Number);
  named.pictureTop = Number(text.match(/E2E_GAME1_PICTURE_TOP=(\d+)/)[1]);
  return named;
}

// The frame Qt's web platform draws around a window: 4 pixels at the sides
// and the bottom, the title bar and 8 more at the top.
export const frame = {left: 4, top: 26};

// The outer rectangle of the window under canvas point X Y, [x, y, width,
// height]: in each direction up to the screen's background (which Qt's web
// platform clears to 51, 51, 51), three pixels of it in a row, as a control
// may have one such pixel, or the page's edge.
export async function outerRect(page, x, y) {
  const background = async (px, py) => near(await pixel(page, px, py), [51, 51, 51], 0);
  const {width, height} = page.viewport() ?? {width: 4000, height: 4000};
  const edge = async (dx, dy) => {
    let px = x;
    let py = y;
    while (px > 0 && py > 0 && px < width - 1 && py < height - 1 &&
           !(await background(px + dx, py + dy) && await background(px + 2 * dx, py + 2 * dy) &&
             await background(px + 3 * dx, py + 3 * dy))) {
      px += dx;
      py += dy;
    }
    return dx ? px : py;
  };
  const left = await edge(-1, 0);
  const right = await edge(1, 0);
  const top = await edge(0, -1);
  const bottom = await edge(0, 1);
  return [left, top, right - left + 1, bottom - top + 1];
}

// The title in the caption bar of the window whose outer rectangle is
// [x, y, width, height]: its glyphs, as runs of inked columns, and how many
// of them are boxes, the outlined rectangle a face draws for a letter it
// lacks. A pixel is inked where it stands out from its column's colour at the
// bar's top row (the bar is shaded from left to right).
export async function captionGlyphs(page, [x, y, width]) {
  const left = x + frame.left;
  const top = y + 4;
  const w = width - 2 * frame.left;
  const h = frame.top - 8;
  const data = await page.evaluate((...a) => self.pyrlaxRegion(...a), left, top, w, h);
  const at = (cx, cy) => data.slice((cy * w + cx) * 4, (cy * w + cx) * 4 + 3);
  const inked = (cx, cy) => {
    const background = at(cx, 0);
    return at(cx, cy).some((c, i) => Math.abs(c - background[i]) > 100);
  };
  const glyphs = [];
  let start = -1;
  for (let cx = 0; cx <= w; ++cx) {
    let column = false;
    for (let cy = 1; cx < w && cy < h && !column; ++cy) {
      column = inked(cx, cy);
    }
    if (column && start < 0) {
      start = cx;
    } else if (!column && start >= 0) {
      glyphs.push([start, cx - 1]);
      start = -1;
    }
  }
  const outlined = ([x0, x1]) => {
    let y0 = h;
    let y1 = -1;
    for (let cy = 1; cy < h; ++cy) {
      for (let cx = x0; cx <= x1; ++cx) {
        if (inked(cx, cy)) {
          y0 = Math.min(y0, cy);
          y1 = Math.max(y1, cy);
        }
      }
    }
    if (x1 - x0 < 2 || y1 - y0 < 4) {
      return false;
    }
    let edge = 0;
    let ink = 0;
    for (let cx = x0; cx <= x1; ++cx) {
      edge += 2;
      ink += inked(cx, y0) + inked(cx, y1);
    }
    for (let cy = y0 + 1; cy < y1; ++cy) {
      edge += 2;
      ink += inked(x0, cy) + inked(x1, cy);
    }
    return ink >= 0.9 * edge;
  };
  return {glyphs: glyphs.length, boxes: glyphs.filter(outlined).length};
}

// The caption of the window whose outer rectangle is `rect` shows its title
// in letters, none of them a box; `name` names the window in a failure.
export async function captionRead(page, rect, name) {
  // The caption comes with the window's activation, maybe a frame after it.
  await waitFor(3, async () => (await captionGlyphs(page, rect)).glyphs > 0);
  const {glyphs, boxes} = await captionGlyphs(page, rect);
  expect(glyphs > 0, `${name}: no title in the caption`);
  expect(boxes === 0, `${name}: ${boxes} of the caption's ${glyphs} letters are boxes`);
}

// The languages of the translations, besides the source language.
export function translations() {
  return fs.readdirSync(new URL('../../translations', import.meta.url))
    .map((file) => file.match(/^pyrlax_([a-z]+)\.ts$/)?.[1]).filter(Boolean).sort();
}

// Every window's caption, in a page that shows the menu at its stored place:
// the menu's, then each window's, opened by the menu's button at its stored
// place and closed by its own button (`at` is points(table)).
export async function everyCaptionReads(page, table, at) {
  const windows = table.outer;
  const [menu, ...others] = table.names;
  const place = (name, [px, py]) => [windows[name][0] + frame.left + px, windows[name][1] + frame.top + py];
  const shown = async (name) => {
    const [x, y, w, h] = windows[name];
    return (await outerRect(page, x + Math.round(w / 2), y + Math.round(h / 2))).join() === windows[name].join();
  };
  const menuShown = async () => near(await pixel(page, ...place(menu, at['menu.background'])), [255, 0, 0]);
  await captionRead(page, windows[menu], menu);
  for (const name of others) {
    await page.mouse.click(...place(menu, at[`${menu}.${name}`]));
    expect(await waitFor(5, () => shown(name)), `${name} is not at ${windows[name]}`);
    await captionRead(page, windows[name], name);
    await page.mouse.click(...place(name, at[`${name}.close`]));
    expect(await waitFor(5, menuShown), `the menu did not come back from ${name}`);
  }
}

// What a screen reader gets from the page, read from the browser's
// accessibility tree (DevTools' Accessibility domain): the live region's
// messages, oldest first, and the control the canvas gives as its active
// element, {role, name, value}, or null.
export async function heard(page) {
  page.pyrlaxSession ??= await page.createCDPSession();
  const {nodes} = await page.pyrlaxSession.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const text = (node) => node.role?.value === 'StaticText' ? node.name?.value ?? ''
    : (node.childIds ?? []).map((id) => byId.get(id)).filter(Boolean).map(text).join('');
  const log = nodes.find((node) => node.role?.value === 'log');
  const said = (log?.childIds ?? []).map((id) => byId.get(id)).filter(Boolean).map(text);
  const canvas = nodes.find((node) => node.role?.value === 'application');
  const active = canvas?.properties?.find((p) => p.name === 'activedescendant')?.value?.relatedNodes?.[0];
  const element = active && nodes.find((node) => node.backendDOMNodeId === active.backendDOMNodeId);
  const valueText = element?.properties?.find((p) => p.name === 'valuetext')?.value?.value;
  const focus = element ? {role: element.role?.value, name: element.name?.value ?? '',
                           value: String(valueText || (element.value?.value ?? ''))} : null;
  return {said, focus, label: canvas?.name?.value ?? ''};
}

// The page's own texts by language, {language: {key: text}}, the source
// language first: the context Page of translations/pyrlax_<language>.ts,
// each text keyed by its comment, read here apart from the build's script.
export function pageTexts() {
  const folder = new URL('../../translations/', import.meta.url);
  const entities = {lt: '<', gt: '>', amp: '&', quot: '"', apos: '\''};
  const unescape = (text) => text.replace(/&(lt|gt|amp|quot|apos);/g, (all, name) => entities[name]);
  const texts = {};
  for (const file of fs.readdirSync(folder).filter((name) => /^pyrlax_[a-z]+\.ts$/.test(name)).sort()) {
    const ts = fs.readFileSync(new URL(file, folder), 'utf8');
    const [, language, source] = ts.match(/<TS [^>]*language="([a-z]+)" sourcelanguage="([a-z]+)"/);
    const page = ts.split('<context>').find((context) => context.includes('<name>Page</name>'));
    expect(page, `${file} has no context Page`);
    for (const message of page.split('<message>').slice(1)) {
      const key = message.match(/<comment>(.*)<\/comment>/)[1];
      texts[source] ??= {};
      texts[source][key] = unescape(message.match(/<source>(.*)<\/source>/)[1]);
      texts[language] ??= {};
      texts[language][key] = unescape(message.match(/<translation>(.*)<\/translation>/)[1]);
    }
  }
  return texts;
}
