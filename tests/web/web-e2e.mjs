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
// Many read-only queries in one trip to the page: a board is read in one frame.
async function queryAll(cmds) {
  const texts = await page.evaluate((lines) => lines.map((line) =>
    Module.ccall('tenfold_web_query', 'string', ['string'], [line])), cmds.map((c) => JSON.stringify(c)));
  return texts.map((t) => JSON.parse(t));
}
const pref = async (key) => (await query({ cmd: 'pref.get', key })).value;
// Equal values; objects whatever the order of their keys (a board read after a reload lists its
// cells in the order they were dealt).
const canonical = (v) => Array.isArray(v) ? v.map(canonical) : v && typeof v === 'object'
  ? Object.fromEntries(Object.keys(v).sort().map((k) => [k, canonical(v[k])])) : v;
const same = (a, b) => JSON.stringify(canonical(a)) === JSON.stringify(canonical(b));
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
// A node's path, or a canvas point {x, y}.
async function point(p) {
  const a = await query({ cmd: 'point', ...(typeof p === 'string' ? { path: p } : p) });
  if (!a.ok) throw new Error(`no point for ${JSON.stringify(p)}: ${a.error}`);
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

// The page is told to store at once, as when it is hidden; then wait until the store has it (a store
// that was already running when asked runs once more after it).
async function storeNow() {
  const syncs = await page.evaluate(() => window.tenfoldSyncs || 0);
  await page.evaluate(() => Module._tenfold_web_flush());
  return waitFor('the saves to be stored', () => page.evaluate((n) =>
    (window.tenfoldSyncs || 0) > n && !window.sync.running, syncs));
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

const GAME_SCREENS = ['GamePlayUI', 'GamePopUI', 'GamePlayHexUI', 'GamePlaySlideUI', 'InGameUI'];
// Once classic and pop have been played, the mode list asks for a rating, once a day: not now.
async function declineRating() {
  if ((await screen()) !== 'RatePopup') return;
  await sleep(300);
  await tap('RatePopup/Panel/Close');
  await waitScreen('MainScreenUI', 5000);
  await sleep(300);
}
// Into a mode from the mode list, through its first-time screens, up to its game screen (or the
// jigsaw's world list): answers where it stopped.
async function enterMode(mode) {
  await declineRating();
  await tap(`MainScreenUI/Modes/${mode}`);
  for (let step = 0; step < 8; ++step) {
    await sleep(400);
    const s = await query({ cmd: 'screens' });
    if (GAME_SCREENS.includes(s.current) || s.scene === 'SelectWorld') return { reached: true, ...s };
    if (s.current === 'RatePopup') {
      await declineRating();
      await tap(`MainScreenUI/Modes/${mode}`);
      continue;
    }
    let tapped = false;
    for (const button of ['Skip', 'Play', `Modes/${mode}`]) {
      const n = await query({ cmd: 'node', path: `${s.current}/Panel/${button}` });
      if (n.ok && n.activeInHierarchy) { await tap(`${s.current}/Panel/${button}`); tapped = true; break; }
    }
    if (!tapped) break;
  }
  return { reached: false, ...(await query({ cmd: 'screens' })) };
}
// Reads the sprites of a container's children whose names match, in one trip.
async function sprites(container, pattern) {
  const names = ((await query({ cmd: 'node', path: container })).children || []).filter((n) => pattern.test(n));
  const nodes = await queryAll(names.map((n) => ({ cmd: 'node', path: `${container}/${n}` })));
  return Object.fromEntries(names.map((n, i) => [n, nodes[i].sprite]));
}
// Waits until a reading gives the same answer twice in a row (a board that has stopped moving).
async function settled(what, read, accept = () => true, timeout = 15000) {
  let last;
  let value;
  const ok = await waitFor(what, async () => {
    value = await read();
    const done = last !== undefined && same(value, last) && (await accept(value));
    last = value;
    return done;
  }, timeout);
  return ok ? value : null;
}

// Each mode beyond the square grid: one real move and what must come back after a reload. move()
// answers what the game is expected to keep; resumed(kept) checks it after the page came back.
const POP = 'GamePopUI/Content/Play/Board';
const HEX = 'GamePlayHexUI/GamePlay-Content';
const SLIDE = 'GamePlaySlideUI/Content';
const WELL = 'InGameUI/Play/Tetris';
const popBoard = () => sprites(POP, /^Star_\d+_\d+$/);
const hexState = async () => ({
  cells: await sprites(`${HEX}/Play-Area/Board`, /^Block_\d+_\d+$/),
  score: (await query({ cmd: 'node', path: `${HEX}/ScoreRow/txt-Score` })).text,
});
const childrenOf = async (path) => ((await query({ cmd: 'node', path })).children || []);
const fallingPiece = async () => (await childrenOf(WELL)).filter((n) => n.startsWith('CurrentBlock '))
  .map((n) => n.slice('CurrentBlock '.length).split('|').map(Number));
const pieceX = (cells) => Math.min(...cells.map((c) => c[0]));
// A key held as a player holds it, until the game shows its effect.
async function holdKey(key, what, test, timeout = 3000) {
  await page.keyboard.down(key);
  const ok = await waitFor(what, test, timeout);
  await page.keyboard.up(key);
  await sleep(100);
  return ok;
}
async function openJigsawLevel() {
  await tap('Worlds/World_1');
  await waitFor('jigsaw: the level list', async () => (await query({ cmd: 'screens' })).scene === 'SelectLevel');
  await sleep(300);
  await tap('Levels/Level_1');
  return waitFor('jigsaw: level 1', async () => (await query({ cmd: 'screens' })).scene === 'JigsawGame' &&
    (await query({ cmd: 'node', path: 'Pieces/Piece_0/Tile_0' })).ok);
}

// The stars of the same colour joined to one.
function groupOf(board, name) {
  const group = new Set([name]);
  for (const at of group) {
    const [x, y] = at.split('_').slice(1).map(Number);
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const next = `Star_${x + dx}_${y + dy}`;
      if (board[next] === board[name]) group.add(next);
    }
  }
  return group;
}
// A page closed while a pop runs (its stars go one by one, its score counts at once): the reload
// must neither lose the pop nor bring its stars back to be scored again.
async function popClosedMidway(board) {
  const star = Object.keys(board).find((name) => groupOf(board, name).size >= 3);
  if (!check(!!star, `pop: the board has a group of three (${star})`)) return;
  const size = groupOf(board, star).size;
  const score = (await pref('curScore')) || 0;
  const { x, y } = await point(`${POP}/${star}`);
  await page.mouse.click(x, y, { delay: 40 });
  // Frame by frame: once the pop has scored, the page is hidden and runs no further frame.
  const syncs = await page.evaluate((before) => new Promise((resolve) => {
    const ask = (cmd) => JSON.parse(Module.ccall('tenfold_web_query', 'string', ['string'], [JSON.stringify(cmd)]));
    let frames = 0;
    const step = () => {
      if ((ask({ cmd: 'pref.get', key: 'curScore' }).value || 0) > before) {
        const n = window.tenfoldSyncs || 0;
        Module._tenfold_web_flush();
        Module.pauseMainLoop();
        resolve(n);
      } else if (++frames > 300) resolve(-1);
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), score);
  if (!check(syncs >= 0, `pop: a tap on ${star} starts a pop of ${size}`)) return;
  const scored = await pref('curScore');
  const left = Object.keys(await popBoard()).length;
  check(left > Object.keys(board).length - size, `pop: the page is hidden before the pop is over (${left} stars left)`);
  await waitFor('the saves to be stored', () => page.evaluate((n) =>
    (window.tenfoldSyncs || 0) > n && !window.sync.running, syncs));
  await backToModeList();
  if (!check((await enterMode('pop')).reached, 'pop: play starts after the page closed mid-pop')) return;
  const back = await settled('pop: the board after the pop', popBoard,
    (b) => Object.keys(b).length === Object.keys(board).length - size, 10000);
  const stars = Object.keys(back || await popBoard()).length;
  check(!!back && (await pref('curScore')) === scored,
    `pop: the pop is kept once (${stars} stars of ${Object.keys(board).length - size}, score ${scored})`);
  await shot('12-pop-closed-midway');
}

const MOVES = {
  pop: {
    async move() {
      // A first game shows three tutorial cards over a fixed board; a tap on each goes on.
      if (((await pref('PopPlayedBefore')) || 0) < 3) {
        for (const card of ['Step1Button', 'Step2Button', 'Step3Button']) {
          if (!await waitFor(`pop: the tutorial's ${card}`, async () =>
            (await query({ cmd: 'node', path: `GamePopUI/${card}` })).activeInHierarchy, 8000)) break;
          await tap(`GamePopUI/${card}`);
        }
        check((await pref('PopPlayedBefore')) === 3, 'pop: the tutorial is gone through');
      }
      const board = await settled('pop: the board dealt', popBoard, (b) => Object.keys(b).length > 0);
      if (!board) return null;
      const at = (name) => board[name];
      const star = Object.keys(board).find((name) => {
        const [x, y] = name.split('_').slice(1).map(Number);
        return [[1, 0], [-1, 0], [0, 1], [0, -1]].some(([dx, dy]) => at(`Star_${x + dx}_${y + dy}`) === at(name));
      });
      if (!check(!!star, `pop: the board has a group of two (${star})`)) return null;
      const score = (await pref('curScore')) || 0;
      await tap(`${POP}/${star}`);
      // The game stores the board once the pop is over.
      const storedStars = async () => String((await pref('LevelData')) || '').split('||').filter(Boolean).length;
      const after = await settled('pop: the group to pop', popBoard, async (b) =>
        Object.keys(b).length < Object.keys(board).length && (await storedStars()) === Object.keys(b).length);
      if (!after) return null;
      const scored = (await pref('curScore')) || 0;
      const gone = Object.keys(board).length - Object.keys(after).length;
      check(gone >= 2 && scored > score,
        `pop: a tap on ${star} pops ${gone} stars, stored (score ${score} -> ${scored})`);
      return { board: after, score: scored };
    },
    async resumed(kept) {
      const board = await settled('pop: the stored board', popBoard, (b) => same(b, kept.board));
      const now = board || await popBoard();
      const differ = [...new Set([...Object.keys(now), ...Object.keys(kept.board)])]
        .filter((k) => now[k] !== kept.board[k]).map((k) => `${k}: ${kept.board[k]} -> ${now[k]}`);
      check(!!board, `pop: the board comes back (${Object.keys(now).length} stars${differ.length ? '; ' : ''}` +
        `${differ.slice(0, 6).join(', ')})`);
      const shown = await waitFor('pop: the score', async () =>
        (await query({ cmd: 'node', path: 'GamePopUI/Content/TopBar/Score' })).text === String(kept.score));
      check(shown, `pop: the score comes back (${kept.score})`);
      if (board) await popClosedMidway(board);
    },
  },
  hexa: {
    async move() {
      const before = await settled('hexa: the board', hexState);
      // The board starts empty: a shape from the first slot fits at its centre.
      const slot = `${HEX}/NextBlocks-Container/objcontainer1`;
      const piece = (await query({ cmd: 'node', path: slot })).children?.[0];
      await drag(slot, `${HEX}/Play-Area/Board/Block_4_4`, `${slot}/${piece}/blocksContainer/ColliderObject`);
      // The score counts up, and the game stores the board a moment after the move.
      const after = await settled(`hexa: ${piece} to land`, hexState, async (s) => !same(s.cells, before.cells) &&
        s.score !== before.score &&
        /currentScore score="(\d+)"/.exec(String((await pref('NewGameDatahexa')) || ''))?.[1] === s.score);
      if (!check(!!after, `hexa: a dragged ${piece} lands on the board`)) return null;
      const placed = Object.keys(after.cells).filter((k) => after.cells[k] !== before.cells[k]).length;
      check(placed > 0 && after.score !== before.score,
        `hexa: ${placed} cells change, score ${before.score} -> ${after.score}, and the stored game has it`);
      return after;
    },
    async resumed(kept) {
      const back = await settled('hexa: the stored game', hexState, (s) => same(s, kept));
      check(!!back, `hexa: the board and the score come back (${kept.score})`);
    },
  },
  slide: {
    async move() {
      // A first game is the guided one: its brick slid one cell right fills a row.
      const guided = (await query({ cmd: 'node', path: `${SLIDE}/Board/Tutorial` })).activeInHierarchy;
      if (!check(guided, 'slide: a first game shows the guide')) return null;
      const bricks = `${SLIDE}/Board/Area/Bricks`;
      const before = await settled('slide: the bricks', () => childrenOf(bricks), (b) => b.includes('Brick_4_1'));
      await drag(`${bricks}/Brick_4_1`, { x: 30, y: -396 });
      const after = await settled('slide: the bricks to move', () => childrenOf(bricks), (b) => !same(b, before));
      const score = await settled('slide: the score', async () =>
        (await query({ cmd: 'node', path: `${SLIDE}/Score` })).text, (t) => Number(t) > 0);
      if (!check(!!after && !!score, `slide: the slid brick fills a row (score ${score})`)) return null;
      check((await pref('SlideHighScore')) === Number(score) && (await pref('HasSlideGuid')) === 1,
        'slide: the best score and the guide done are stored');
      return { best: score };
    },
    // A slide game itself is not kept: the page brings back the best score and no guide.
    async resumed(kept) {
      const best = await waitFor('slide: the best score', async () =>
        (await query({ cmd: 'node', path: `${SLIDE}/TopBar/Best/Text` })).text === kept.best);
      check(best, `slide: the best score comes back (${kept.best})`);
      const guide = (await query({ cmd: 'node', path: `${SLIDE}/Board/Tutorial` })).activeInHierarchy;
      const score = (await query({ cmd: 'node', path: `${SLIDE}/Score` })).text;
      check(!guide && score === '0', `slide: a new game without the guide (guide ${guide}, score ${score})`);
    },
  },
  tetris: {
    async move() {
      let piece;
      await waitFor('tetris: a falling piece', async () => (piece = await fallingPiece()).length === 4);
      const x0 = pieceX(piece);
      check(await holdKey('ArrowLeft', 'tetris: the left key', async () => pieceX(await fallingPiece()) < x0),
        `tetris: the left key moves the piece (from column ${x0})`);
      const x1 = pieceX(await fallingPiece());
      check(await holdKey('ArrowRight', 'tetris: the right key', async () => pieceX(await fallingPiece()) > x1),
        `tetris: the right key moves the piece (from column ${x1})`);
      const field = `${WELL}/GameField`;
      const before = await childrenOf(field);
      check(await holdKey('ArrowDown', 'tetris: the held down key to land the piece', async () =>
        (await childrenOf(field)).length > before.length, 15000), 'tetris: the held down key drops the piece');
      const after = (await childrenOf(field)).sort();
      const stored = (String((await pref('NewGameDatatetris')) || '').match(/<classicblock /g) || []).length;
      check(after.length === before.length + 4 && stored === after.length,
        `tetris: the piece locks in the well (${after.length} cells, ${stored} stored)`);
      return { field: after, score: (await query({ cmd: 'node', path: 'InGameUI/Play/Score/Value' })).text };
    },
    async resumed(kept) {
      const back = await waitFor('tetris: the stored well', async () =>
        same((await childrenOf(`${WELL}/GameField`)).sort(), kept.field));
      check(back, `tetris: the well comes back (${kept.field.join(', ')})`);
      const score = (await query({ cmd: 'node', path: 'InGameUI/Play/Score/Value' })).text;
      check(score === kept.score, `tetris: the score comes back (${score})`);
    },
  },
  jigsaw: {
    async move() {
      if (!check(await openJigsawLevel(), 'jigsaw: world 1, level 1 opens')) return null;
      await sleep(300);
      await drag('Pieces/Piece_0/Tile_1', 'Board/Slot_4_3', 'Pieces/Piece_0/Tile_0');
      const placed = await waitFor('jigsaw: the piece to stick', async () =>
        (await query({ cmd: 'node', path: 'Pieces/Piece_0' })).scale?.x > 1 &&
        /"id":0,"boardPosition":"4,3"/.test(String((await pref('level_data_1_1')) || '')));
      check(placed, 'jigsaw: the dragged piece sticks on its slots and the placement is stored');
      return { placement: await pref('level_data_1_1') };
    },
    async resumed(kept) {
      if (!check(await openJigsawLevel(), 'jigsaw: the level opens again')) return;
      const back = await waitFor('jigsaw: the stored placement', async () =>
        (await query({ cmd: 'node', path: 'Pieces/Piece_0' })).scale?.x > 1);
      const other = (await query({ cmd: 'node', path: 'Pieces/Piece_1' })).scale?.x;
      check(back && other < 1 && (await pref('level_data_1_1')) === kept.placement,
        'jigsaw: the placed piece comes back on the board, the others in the tray');
    },
  },
};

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

  await storeNow();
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

  // Every other mode: from the mode list through its first-time screens into play and one real move;
  // the modes beyond the square grid then reload the page and must come back as the game stored them.
  // The browser's back key must leave the game screen.
  for (const mode of ['plus', 'timer', 'bomb', 'color', 'pop', 'hexa', 'slide', 'tetris', 'jigsaw']) {
    await backToModeList();
    let where = await enterMode(mode);
    if (!check(where.reached, `${mode}: play starts (${where.current}, scene ${where.scene})`)) continue;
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
    } else if (MOVES[mode]) {
      const kept = await MOVES[mode].move();
      await shot(`11-${mode}-moved`);
      if (kept) {
        await storeNow();
        await backToModeList();
        where = await enterMode(mode);
        if (check(where.reached, `${mode}: play starts again after a reload`)) {
          await MOVES[mode].resumed(kept);
          await shot(`12-${mode}-resumed`);
        }
      }
    }
    const left = await query({ cmd: 'screens' });
    await page.evaluate(() => history.back());
    const answered = await waitFor(`${mode}: the back key to answer`, async () => {
      const s = await query({ cmd: 'screens' });
      return s.current !== left.current || s.scene !== left.scene;
    }, 5000);
    check(answered, `${mode}: the browser's back leaves ${left.current || left.scene}`);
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
