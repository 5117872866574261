// The magazine's page in headless chromium, served as `make serve` serves it: the chooser's
// pixels, the reader by keys, clicks and the on-page keys, the viewer in-process, the closing
// screen, and an application written and downloaded.
// usage: node browser_test.mjs <web folder> <work folder> (the chooser images in the work folder)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '../../..');
const [webDir, work] = process.argv.slice(2);
const downloads = path.join(work, 'downloads');
const WAIT = { timeout: 10000 };

let server, browser, page, address;

before(async () => {
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  server = spawn(process.execPath, [path.join(source, 'web/serve.js'), webDir, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  address = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio'],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 800 });
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  page.on('pageerror', (e) => console.log('page error:', e.message));
  await page.goto(address, { waitUntil: 'load' });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

const screen = () => page.evaluate(() => window.vorn.screenText());
const rows = async () => (await screen()).split('\n');

async function waitFor(re, what) {
  try {
    await page.waitForFunction((src, flags) => window.vorn && window.vorn.screenText &&
      new RegExp(src, flags).test(window.vorn.screenText()), WAIT, re.source, re.flags);
  } catch (e) {
    assert.fail(`${what}: no ${re} on the screen:\n${await screen().catch(() => '')}`);
  }
}

async function waitGone(re, what) {
  try {
    await page.waitForFunction((src, flags) => !new RegExp(src, flags).test(window.vorn.screenText()),
      WAIT, re.source, re.flags);
  } catch (e) {
    assert.fail(`${what}: ${re} stays on the screen:\n${await screen()}`);
  }
}

// The program waits for input with nothing to wake it: no timer runs.
const idleForGood = () => page.waitForFunction(() => window.vorn.waitingFor === -1, WAIT);

async function key(name) {
  await page.focus('#screen');
  await page.keyboard.press(name);
}

async function onPageKey(name) {
  await page.click(`#keys button[data-key="${name}"]`);
}

async function clickCell(col, row, rowsOnScreen = 25) {
  const r = await page.$eval('#screen', (c) => {
    const b = c.getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  await page.mouse.click(r.x + ((col - 0.5) / 80) * r.w, r.y + ((row - 0.5) / rowsOnScreen) * r.h);
}

const canvasPixels = () => page.$eval('#screen', (c) => {
  const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  return { width: c.width, height: c.height, data: Array.from(data) };
});

test('the chooser on the canvas is the pixel renderer\'s image of it', async () => {
  await waitFor(/S e l e c t {3}I n t e r f a c e/, 'chooser');
  await page.waitForFunction(() => window.vorn.waitingFor !== null, WAIT);
  const shown = await canvasPixels();
  assert.equal(shown.width, 720);
  assert.equal(shown.height, 400);
  const got = Buffer.from(shown.data);
  const matches = ['on', 'off'].some((phase) =>
    got.equals(fs.readFileSync(path.join(work, `chooser-blink-${phase}.rgba`))));
  assert.ok(matches, 'the canvas differs from the renderer\'s chooser in both blink phases');
  const style = await page.$eval('#screen', (c) => ({
    w: c.getBoundingClientRect().width, h: c.getBoundingClientRect().height,
    rendering: getComputedStyle(c).imageRendering,
  }));
  assert.ok(Math.abs(style.w * 3 - style.h * 4) < 4, `4:3 by default, got ${style.w}x${style.h}`);
  assert.equal(style.rendering, 'pixelated');
});

test('square pixels: the largest whole scale that fits', async () => {
  await page.click('#shape');
  const w = await page.$eval('#screen', (c) => c.getBoundingClientRect().width);
  assert.equal(w % 720, 0, `width ${w}`);
  await page.click('#shape');
});

test('an interface picked with a key, then with a click after F2 from the on-page keys', async () => {
  await key('ArrowDown');
  await key('Enter');
  await waitFor(/^[^\n]*Vorn Stuff[^\n]*Quit/, 'interface 2: the items on row 1');
  await onPageKey('F2');
  await waitFor(/S e l e c t/, 'the chooser again');
  await clickCell(40, 21);
  await waitFor(/\n[^\n]*Vorn Stuff[^\n]*Quit[^\n]*\n[^\n]*\n$/, 'interface 3: the items on row 24');
  await idleForGood();
});

test('an article opened and paged', async () => {
  await key('ArrowRight');
  await key('Enter');
  await waitFor(/Sixteen Is Plenty/, 'the articles section');
  await key('Enter');
  await waitFor(/SIXTEEN IS PLENTY/, 'the article\'s first page');
  // The reader shades its palette for the article: colours the card's defaults do not have.
  const { data } = await canvasPixels();
  const levels = new Set([0, 85, 170, 255]);
  let shaded = false;
  for (let i = 0; i < data.length && !shaded; i += 4) {
    shaded = !levels.has(data[i]) || !levels.has(data[i + 1]) || !levels.has(data[i + 2]);
  }
  assert.ok(shaded, 'the article shows only the default palette: the DAC is not live');
  const lines = fs.readFileSync(
    path.join(source, 'issue/articles/2-articles/01-sixteen-is-plenty.txt'), 'latin1').split(/\r?\n/);
  const text = (shown) => shown.slice(9, 21).map((l) => l.trimEnd());
  const top = text(await rows())[0];
  const first = lines.findIndex((l) => l.trimEnd() === top);
  assert.ok(first >= 0, 'the first page is not the article\'s text');
  await onPageKey('PageDown');  // a page is 13 lines
  const next = lines.slice(first + 13, first + 25).map((l) => l.trimEnd());
  await waitFor(new RegExp(next[0].replace(/[.*+?^${}()|[\]\\]/g, '\\$&')), 'the next page');
  assert.deepEqual(text(await rows()), next);
  await key('Escape');
  await waitGone(/SIXTEEN IS PLENTY/, 'back from the article');
});

test('a gallery: a picture played and aborted in 80x25 and in 80x50', async () => {
  await key('Escape');  // the section
  await key('ArrowLeft');  // Vorn Stuff
  await key('Enter');
  await waitFor(/Welcome to Vorn #4/, 'the Vorn Stuff section');
  await key('PageDown');  // the last entry: the gallery
  await key('Enter');
  await waitFor(/Filename +Description/, 'the viewer, started in-process');
  await waitFor(/Current Time = \d\d:\d\d:\d\d/, 'the viewer\'s clock');
  await key('F3');  // the slowest speed, to abort in the middle
  await waitFor(/Speed = 0 /, 'speed 0');
  await key('Enter');
  await waitGone(/Filename/, 'the picture plays');
  await key('Escape');
  await waitFor(/Filename/, 'aborted: the list again');

  await key('F2');
  await waitFor(/Mode = 50/, 'mode 50');
  await key('Enter');
  await page.waitForFunction(() => window.vorn.screenText().split('\n').length > 40, WAIT);
  const shown = await canvasPixels();
  assert.deepEqual([shown.width, shown.height], [720, 400]);
  await key('Escape');
  await waitFor(/Filename/, 'aborted in 80x50: the list again');
  await key('Escape');
  await waitGone(/Filename/, 'the viewer ends');
  await waitFor(/Welcome to Vorn #4/, 'the reader takes the screen back');
});

test('the right button quits from the main menu; the closing screen stays, with a way to start again', async () => {
  await key('Escape');
  await waitGone(/Welcome to Vorn #4/, 'out of the section');
  const menu = await screen();
  const r = await page.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
  await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2, { button: 'right' });
  await page.waitForSelector('#after:not([hidden])', WAIT);
  assert.equal(await page.evaluate(() => window.vorn.running), null);
  const standing = await screen();
  assert.notEqual(standing, menu, 'the closing screen was not drawn');
  await page.click('#again');
  await waitFor(/S e l e c t/, 'the chooser after starting again');
});

test('Ctrl-C ends the program as Ctrl-Break did', async () => {
  await page.focus('#screen');
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await page.waitForSelector('#after:not([hidden])', WAIT);
  assert.equal(await page.evaluate(() => window.vorn.running), null);
  await page.click('#again');
  await waitFor(/S e l e c t/, 'the chooser after starting again');
});

test('an application filled in and downloaded as vorn.app', async () => {
  await page.click('#to-apply');
  await waitFor(/The Vorn Application Form/, 'the form program from the page');
  await key('ArrowDown');
  await key('Enter');
  await waitFor(/General Information/, 'the common questions');
  const field = async (text) => {
    await page.focus('#screen');
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  };
  await field('Quillfeather');

  // Leaving now would lose the form: the page asks, and staying keeps it.
  let asked = '';
  page.once('dialog', async (d) => { asked = d.type(); await d.dismiss(); });
  await page.click('#to-reader');
  await page.waitForFunction(() => location.hash === '#apply', WAIT);
  assert.equal(asked, 'confirm');
  await waitFor(/General Information/, 'still in the form');
  page.once('dialog', async (d) => { asked = d.type(); await d.dismiss(); });
  await page.evaluate(() => location.reload());
  assert.equal(asked, 'beforeunload');
  await waitFor(/General Information/, 'still in the form after a reload was refused');

  await field('Hollow Lantern');
  for (let i = 3; i <= 8; ++i) await field('');
  await field('Ada Wren');
  for (let i = 10; i <= 18; ++i) await field('');
  await waitFor(/Courier Application/, 'the courier form');
  await field('Yes, every night');
  await field('Twice');
  for (let i = 3; i <= 8; ++i) await field('');
  await field('Careful with packs.');
  await waitFor(/The Vorn Application Form/, 'back at the menu');
  await key('Escape');
  await waitFor(/Good luck/, 'the final screen');
  await key('x');

  await page.waitForSelector('#download:not([hidden])', WAIT);
  await page.click('#download');
  const file = path.join(downloads, 'vorn.app');
  await waitForFile(file);
  const app = fs.readFileSync(file);
  assert.equal(app.length, 4100, 'two pages of 2050 bytes');
  const line = (n) => app.toString('latin1').split('\r\n')[n - 1];
  assert.equal(line(10).slice(10, 28), 'Quillfeather      ');
  assert.equal(line(12).slice(4, 28), 'Hollow Lantern          ');
  assert.equal(line(35).slice(29, 45), 'Yes, every night');
  assert.equal(line(45).slice(5, 24), 'Careful with packs.');
  assert.equal(app.subarray(80, 82).toString('hex'), '0d0a');
});

test('the address #apply opens the form directly', async () => {
  const fresh = await browser.newPage();
  try {
    await fresh.goto(address + '#apply', { waitUntil: 'load' });
    await fresh.waitForFunction(() => window.vorn.screenText().includes('The Vorn Application Form'), WAIT);
    assert.equal(await fresh.evaluate(() => window.vorn.running), 1);
  } finally {
    await fresh.close();
  }
});

// Chromium writes a download under a temporary name and renames it when it is complete; on a
// busy machine the final name can show before its bytes do, so the download is done when the
// file has bytes and no temporary file is left.
async function waitForFile(file) {
  const deadline = Date.now() + WAIT.timeout;
  const done = () =>
    fs.existsSync(file) && fs.statSync(file).size > 0 &&
    !fs.readdirSync(path.dirname(file)).some((name) => name.endsWith('.crdownload'));
  while (!done()) {
    if (Date.now() > deadline) assert.fail(`${file} was not downloaded`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}
