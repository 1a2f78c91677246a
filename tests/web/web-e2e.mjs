// Plays the browser build in headless Chromium with real pointer input: the mode list, a classic game
// with a dragged shape, a reload that must bring back the same board and score, then every other mode.
//   node tests/web/web-e2e.mjs <page url> <screenshot dir>
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';

// puppeteer-core lives in the web cache (scripts/test-web.sh installs it), not in the tree.
const modules = process.env.TENFOLD_NODE_MODULES || path.join(process.cwd(), 'node_modules');
const puppeteer = createRequire(path.join(modules, 'noop.js'))('puppeteer-core');

const [url, shots = fs.mkdtempSync(path.join(os.tmpdir(), 'tenfold-web-'))] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });

function findChromium() {
  if (process.env.TENFOLD_CHROMIUM) return process.env.TENFOLD_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error('no chromium on PATH (set TENFOLD_CHROMIUM)');
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
  // Without a GPU, WebGL runs on Chromium's own software rasterizer only when asked.
  '--enable-unsafe-swiftshader'];
// Chromium refuses to start as root with its sandbox on; users run it as themselves.
if (process.getuid?.() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tenfold-chromium-'));
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile,
  defaultViewport: { width: 450, height: 800, deviceScaleFactor: 1 } });
let page = await browser.newPage();
const logs = [];
page.on('console', (m) => logs.push(m.text()));
page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
let fontFetches = 0;
page.on('request', (r) => { if (r.url().endsWith('.ttc')) ++fontFetches; });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function query(cmd) {
  const text = await page.evaluate((line) => Module.ccall('tenfold_web_query', 'string', ['string'], [line]),
    JSON.stringify(cmd));
  return JSON.parse(text);
}
async function waitFor(what, test, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    try { if (await test()) return true; } catch {}
    if (Date.now() > end) { check(false, `timed out waiting for ${what}`); return false; }
    await sleep(100);
  }
}
const screen = async () => (await query({ cmd: 'screens' })).current;
const waitScreen = (name, timeout) => waitFor(`screen ${name}`, async () => (await screen()) === name, timeout);
async function start() {
  await page.goto(url, { waitUntil: 'load' });
  return waitFor('the game to start', () => page.evaluate(() => !!(window.Module && Module.started)), 60000);
}
async function point(p) {
  const a = await query({ cmd: 'point', path: p });
  if (!a.ok) throw new Error(`no point for ${p}: ${a.error}`);
  return a;
}
async function tap(p) {
  const { x, y } = await point(p);
  await page.mouse.click(x, y, { delay: 40 });
  await sleep(250);
}
// A finger's drag: steered so that the carried node ends over the target, as a player aims the shape.
async function drag(fromPath, toPath, carryPath) {
  const from = await point(fromPath);
  const to = await point(toPath);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await sleep(60);
  let px = from.x, py = from.y;
  for (let i = 1; i <= 12; ++i) {
    let tx = to.x, ty = to.y;
    const c = carryPath ? await query({ cmd: 'point', path: carryPath }) : null;
    if (c && c.ok) { tx = to.x - (c.x - px); ty = to.y - (c.y - py); }
    px = from.x + (tx - from.x) * (i / 12);
    py = from.y + (ty - from.y) * (i / 12);
    await page.mouse.move(px, py);
    await sleep(30);
  }
  await sleep(60);
  await page.mouse.up();
  await sleep(500);
}
// A picture worth a look: more than a few colours, and no one colour over nearly all of it.
async function shot(name) {
  const file = path.join(shots, `${name}.png`);
  const b64 = await page.screenshot({ encoding: 'base64' });
  fs.writeFileSync(file, Buffer.from(b64, 'base64'));
  const stats = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const k = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
      counts.set(k, (counts.get(k) || 0) + 1);
    }
    return { colours: counts.size, top: Math.max(...counts.values()) / (px.length / 4) };
  }, b64);
  check(stats.colours >= 16 && stats.top < 0.95,
    `${name}: screenshot not blank (${stats.colours} colours, top ${(stats.top * 100).toFixed(1)} %)`);
  return file;
}

const GAME = 'GamePlayUI/GamePlay-Content';
// A fresh page load lands on the mode list, wherever the last mode left off.
async function backToModeList() {
  await start();
  await waitScreen('MainScreenUI', 20000);
  await sleep(400);
}
async function boardState() {
  const cells = [];
  for (let r = 0; r < 10; ++r)
    for (let c = 0; c < 10; ++c) cells.push((await query({ cmd: 'node', path: `Block_${r}_${c}` })).sprite);
  const score = (await query({ cmd: 'node', path: `${GAME}/ScoreRow/txt-Score` })).text;
  return { cells, score };
}

// Into a classic game from the mode list, through the first-time introduction when it shows.
async function openClassic() {
  await tap('MainScreenUI/Modes/classic');
  await waitFor('classic to open', async () => ['ClassicHelpIntroPopup', 'SelectBrixelModelPopup', 'GamePlayUI']
    .includes(await screen()));
  if ((await screen()) === 'ClassicHelpIntroPopup') {
    await shot('02-classic-intro');
    await tap('ClassicHelpIntroPopup/Panel/Play');
    await waitFor('the second introduction', async () => (await screen()) !== 'ClassicHelpIntroPopup');
    await shot('03-after-play');
  }
  if ((await screen()) === 'ClassicHelpIntro2Popup') {
    await tap('ClassicHelpIntro2Popup/Panel/Skip');
    await sleep(300);
  }
  if ((await screen()) === 'SelectBrixelModelPopup') {
    await sleep(300);
    await tap('SelectBrixelModelPopup/Panel/Modes/classic');
  }
  return waitScreen('GamePlayUI');
}

try {
  check(await start(), 'the page starts');
  await waitScreen('MainScreenUI', 20000);
  await sleep(500);
  await shot('01-mode-list');

  check(await openClassic(), 'classic opens');
  await sleep(600);
  await shot('04-classic');
  const before = await boardState();
  const piece = (await query({ cmd: 'node', path: 'objcontainer1' })).children?.[0];
  check(!!piece, `the tray holds a shape (${piece})`);
  await drag('objcontainer1', 'Block_5_5', `objcontainer1/${piece}/blocksContainer/ColliderObject`);
  await sleep(800);
  const after = await boardState();
  const placed = after.cells.filter((s, i) => s !== before.cells[i]).length;
  check(placed > 0, `the dragged ${piece} is on the board (${placed} cells changed, score ${before.score} -> ${after.score})`);
  check(after.score !== before.score, 'the score moved');
  await shot('05-shape-placed');

  // The page is told to store at once, as when it is hidden; then wait until the store has it.
  const syncs = await page.evaluate(() => window.tenfoldSyncs || 0);
  await page.evaluate(() => Module._tenfold_web_flush());
  await waitFor('the saves to be stored', async () => (await page.evaluate(() => window.tenfoldSyncs || 0)) > syncs);
  await page.reload({ waitUntil: 'load' });
  check(await waitFor('the game to start again', () => page.evaluate(() => !!(window.Module && Module.started)), 60000),
    'the page starts again');
  await waitScreen('MainScreenUI', 20000);
  await sleep(400);
  await shot('06-reloaded');
  const stored = await query({ cmd: 'pref.get', key: 'NewGameDataclassic' });
  check(openClassic && (await openClassic()), 'classic opens again');
  await sleep(600);
  const resumed = await boardState();
  await shot('07-resumed');
  check(JSON.stringify(resumed.cells) === JSON.stringify(after.cells), 'the resumed board is the one left');
  check(resumed.score === after.score, `the resumed score is the one left (${resumed.score})`);
  const storedScore = /currentScore score="(\d+)"/.exec(String(stored.value || ''))?.[1];
  check(storedScore === after.score, `the stored score matches (${storedScore})`);

  // A browser that refuses to store (full, private mode) gets the desktop's notice, once.
  await page.evaluate(() => { FS.syncfs = (populate, done) => setTimeout(() => done(new Error('QuotaExceededError')), 0); });
  await page.evaluate(() => Module._tenfold_web_flush());
  const noticed = await waitFor('the not-saved notice', async () =>
    /not being saved/.test((await query({ cmd: 'node', path: 'Toast/Panel/Label' })).text || ''), 5000);
  check(noticed, 'a failed store shows "progress is not being saved"');
  await shot('08-not-saved-notice');

  // Every other mode: from the mode list through its first-time screens into play, one real move in
  // the block modes, then the browser's back key must leave the game screen.
  const GAME_SCREENS = ['GamePlayUI', 'GamePopUI', 'GamePlayHexUI', 'GamePlaySlideUI', 'InGameUI'];
  for (const mode of ['plus', 'timer', 'bomb', 'color', 'pop', 'hexa', 'slide', 'tetris', 'jigsaw']) {
    await backToModeList();
    await tap(`MainScreenUI/Modes/${mode}`);
    let reached = false;
    for (let step = 0; step < 8 && !reached; ++step) {
      await sleep(400);
      const s = await query({ cmd: 'screens' });
      if (GAME_SCREENS.includes(s.current) || s.scene === 'SelectWorld') { reached = true; break; }
      let tapped = false;
      for (const button of ['Skip', 'Play', `Modes/${mode}`]) {
        const n = await query({ cmd: 'node', path: `${s.current}/Panel/${button}` });
        if (n.ok && n.activeInHierarchy) { await tap(`${s.current}/Panel/${button}`); tapped = true; break; }
      }
      if (!tapped) break;
    }
    const where = await query({ cmd: 'screens' });
    if (!check(reached, `${mode}: play starts (${where.current}, scene ${where.scene})`)) continue;
    await sleep(700);
    await shot(`10-${mode}`);
    if (where.current === 'GamePlayUI') {
      const piece = (await query({ cmd: 'node', path: 'objcontainer1' })).children?.[0];
      const was = await boardState();
      await drag('objcontainer1', 'Block_5_5', `objcontainer1/${piece}/blocksContainer/ColliderObject`);
      await sleep(800);
      const now = await boardState();
      const moved = now.cells.filter((c, i) => c !== was.cells[i]).length;
      // A colour trio clears as it lands: then only the score shows it.
      check(moved > 0 || now.score !== was.score,
        `${mode}: a dragged ${piece} lands (${moved} cells, score ${was.score} -> ${now.score})`);
      await shot(`11-${mode}-moved`);
    }
    const before = (await query({ cmd: 'screens' })).current;
    await page.evaluate(() => history.back());
    const left = await waitFor(`${mode}: the back key to answer`, async () => {
      const s = await query({ cmd: 'screens' });
      return s.current !== before || s.scene !== where.scene;
    }, 5000);
    check(left, `${mode}: the browser's back leaves ${before}`);
  }

  check(fontFetches === 0, `an English page fetches no Chinese font (${fontFetches} requests)`);
  // A Chinese browser: the font comes, and the mode list speaks Chinese.
  const zh = await browser.newPage();
  await zh.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'zh-CN' });
    Object.defineProperty(navigator, 'languages', { get: () => ['zh-CN'] });
    localStorage.removeItem('tenfold.lang');
  });
  zh.on('request', (r) => { if (r.url().endsWith('.ttc')) ++fontFetches; });
  await page.close();
  page = zh;
  await backToModeList();
  check(fontFetches === 1, `a Chinese page fetches the Chinese font once (${fontFetches})`);
  const title = (await query({ cmd: 'node', path: 'MainScreenUI/Modes/classic/Name' })).text || '';
  check(/[\u4e00-\u9fff]/.test(title), `the mode list is in Chinese ("${title}")`);
  await shot('20-chinese-mode-list');
  // The canvas follows the page's size and pixel ratio: a sharp picture on a HiDPI screen.
  await page.setViewport({ width: 600, height: 800, deviceScaleFactor: 2 });
  const sized = await waitFor('the canvas to follow the page', () => page.evaluate(() =>
    Module.canvas.width === Math.round(innerWidth * devicePixelRatio) &&
    Module.canvas.height === Math.round(innerHeight * devicePixelRatio)), 5000);
  const dims = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, innerWidth, devicePixelRatio]);
  check(sized, `the canvas is the page times its pixel ratio (${dims})`);
  const drawn = await query({ cmd: 'canvas' });
  check(drawn.width === dims[0] && drawn.height === dims[1],
    `the game draws the whole canvas (${drawn.width} x ${drawn.height})`);
  await sleep(300);
  await shot('21-wide-hidpi');
} catch (e) {
  check(false, `the run went through: ${e.stack || e}`);
}

fs.writeFileSync(path.join(shots, 'console.log'), logs.join('\n') + '\n');
await browser.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(`screenshots and the page's log: ${shots}`);
if (failures.length) {
  console.log(`web test: ${failures.length} failed`);
  process.exit(1);
}
console.log('web test: all passed');
