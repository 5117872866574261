// The web page's goals, measured in headless chromium against the page served from 127.0.0.1:
// time to the first screen, the folder's size with each file gzip -9'd, and the CPU the page
// uses while a program waits (the reader's main menu; the viewer's list and a form for
// comparison). `node bench/web/web_bench.mjs <web folder>`; `make bench-web` builds and runs it.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.resolve(process.argv[2] || path.join(source, 'build/web'));
const require = createRequire(path.join(source, 'tests/e2e/web/package.json'));
const loaded = await import(pathToFileURL(require.resolve('puppeteer-core')).href);
const puppeteer = loaded.default || loaded;

// --- the folder, as it travels ---
function files(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? files(path.join(dir, e.name)) : [path.join(dir, e.name)]);
}
let raw = 0, packed = 0;
const sizes = files(webDir).map((f) => {
  const gz = execFileSync('gzip', ['-9', '-c', f]).length;
  const size = fs.statSync(f).size;
  raw += size;
  packed += gz;
  return [path.relative(webDir, f), size, gz];
});
console.log('folder (bytes, gzip -9 per file):');
for (const [name, size, gz] of sizes) console.log(`  ${name.padEnd(20)} ${String(size).padStart(9)} ${String(gz).padStart(9)}`);
console.log(`  ${'total'.padEnd(20)} ${String(raw).padStart(9)} ${String(packed).padStart(9)}  (goal: under 1,500,000)`);

// --- the page ---
const server = spawn(process.execPath, [path.join(source, 'web/serve.js'), webDir, '0'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((resolve) => server.stdout.on('data', (d) => {
  const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
  if (m) resolve(m[0]);
}));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--mute-audio'],
});

try {
  const firsts = [];
  for (let i = 0; i < 7; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(i > 0);  // the first load cold, the rest from the cache
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => window.vorn.timeline.firstWait > 0, { timeout: 10000 });
    firsts.push(await page.evaluate(() => window.vorn.timeline.firstWait));
    await page.close();
  }
  const warm = firsts.slice(1).sort((a, b) => a - b);
  console.log(`first screen (ms after navigation start): cold ${firsts[0].toFixed(0)}, ` +
    `warm median ${warm[warm.length >> 1].toFixed(0)}, warm worst ${warm[warm.length - 1].toFixed(0)} (goal: under 500)`);

  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(address, { waitUntil: 'load' });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const until = (re) => page.waitForFunction((s) => new RegExp(s).test(window.vorn.screenText()) &&
    window.vorn.waitingFor !== null, { timeout: 10000 }, re.source);
  const keys = async (...names) => {
    await page.focus('#screen');
    for (const k of names) await page.keyboard.press(k);
  };
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const get = (n) => metrics.find((m) => m.name === n).value;
    return { task: get('TaskDuration'), script: get('ScriptDuration'), at: get('Timestamp') };
  };
  const cpu = async (what, seconds = 5) => {
    await new Promise((r) => setTimeout(r, 1000));  // past any opening effect
    const wakes0 = await page.evaluate(() => window.vorn.timeline.wakes);
    const a = await metric();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const b = await metric();
    const wakes = (await page.evaluate(() => window.vorn.timeline.wakes)) - wakes0;
    const wall = b.at - a.at;
    console.log(`${what}: CPU ${(100 * (b.task - a.task) / wall).toFixed(2)} % of a core ` +
      `(script ${(100 * (b.script - a.script) / wall).toFixed(2)} %), ${(wakes / wall).toFixed(1)} wakes a second`);
  };

  await until(/S e l e c t/);
  await keys('Enter');
  await until(/Vorn Stuff/);
  await cpu('reader, main menu (goal: under 1 %)');
  await keys('Enter', 'PageDown', 'Enter');
  await until(/Current Time/);
  await cpu('viewer, picture list (its clock)');

  // The gallery's longest picture at full speed, as fast as a period console showed it.
  const table = fs.readFileSync(path.join(webDir, '..', 'generated/viewer/pictures_table.cpp'), 'utf8');
  const gallery1 = table.slice(table.indexOf('pic['), table.indexOf('pic1['));
  const lens = [...gallery1.matchAll(/, (\d+)\},/g)].map((m) => Number(m[1]));
  const pick = lens.indexOf(Math.max(...lens));
  for (let i = 0; i < pick; ++i) await keys('ArrowDown');
  await until(/Speed = 10/);
  const t0 = await page.evaluate(() => performance.now());
  await keys('Enter');
  await page.waitForFunction(() => !window.vorn.screenText().includes('Filename') &&
    window.vorn.waitingFor !== null, { timeout: 20000 });
  const took = (await page.evaluate(() => performance.now())) - t0;
  console.log(`viewer, a ${lens[pick]}-line picture at speed 10: ${(took / 1000).toFixed(2)} s, ` +
    `${(lens[pick] / took * 1000).toFixed(0)} lines a second (a period console: about 600)`);
  await keys('x');
  await until(/Filename/);
  await keys('Escape');
  await page.evaluate(() => { location.hash = '#apply'; });
  await until(/The Vorn Application Form/);
  await keys('ArrowDown', 'Enter');
  await until(/General Information/);
  await cpu('apply, a field (the cursor blinks)');
} finally {
  await browser.close();
  server.kill();
}
