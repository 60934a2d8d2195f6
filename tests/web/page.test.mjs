// The whole game in a phone's browser: Debian's chromium, headless, at 390×844 CSS pixels and a
// pixel ratio of 3, driven by touch, against the site web.sh built, served on 127.0.0.1.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';

import {serve} from '../../web/serve.mjs';
import {PHONE, ROOT, countFrames, launch, openGame} from './page.mjs';

const SITE = join(ROOT, 'build-web', 'site');
const LAB = join(ROOT, 'build', 'tessera-lab');
const SHOTCHECK = join(ROOT, 'build', 'tests', 'screenshots', 'tessera_shotcheck');

const DATA = '/home/web_user/.local/share/tessera';
const SCRIPTS = '/tests/web/scripts/';
let browser, server, origin, scratch;

function query(script, args = '--seed 7') {
  return '?args=' + encodeURIComponent(args) + (script ? '&script=' + SCRIPTS + script : '');
}

// The player's folder as the page holds it, written out to a folder of this machine.
async function copySaves(page, name) {
  const files = await page.evaluate((root) => {
    const out = {};
    const walk = (dir, rel) => {
      for (const n of window.FS.readdir(dir)) {
        if (n === '.' || n === '..') continue;
        const path = dir + '/' + n;
        if (window.FS.isDir(window.FS.stat(path).mode)) {
          walk(path, rel + n + '/');
        } else {
          let text = '';
          for (const b of window.FS.readFile(path)) text += String.fromCharCode(b);
          out[rel + n] = btoa(text);
        }
      }
    };
    walk(root, '');
    return out;
  }, DATA);
  const folder = join(scratch, name);
  for (const [rel, b64] of Object.entries(files)) {
    mkdirSync(dirname(join(folder, rel)), {recursive: true});
    writeFileSync(join(folder, rel), Buffer.from(b64, 'base64'));
  }
  return folder;
}

function shotcheck(...files) {
  execFileSync(SHOTCHECK, files, {stdio: 'inherit'});
}

async function gameScreenshot(page, name) {
  const bytes = await page.evaluate((n) => Array.from(window.FS.readFile('/' + n)), name);
  const file = join(scratch, name);
  writeFileSync(file, Buffer.from(bytes));
  return file;
}

// Screen pixels of the canvas (what the game logs) to the page's CSS pixels (where touches land).
async function toPage(page, x, y) {
  return page.evaluate((px, py) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {x: r.left + (px * r.width) / c.width, y: r.top + (py * r.height) / c.height};
  }, x, y);
}

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'tessera-web-'));
  server = await serve(SITE, 0, {[SCRIPTS]: join(ROOT, 'tests', 'web', 'scripts')});
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  rmSync(scratch, {recursive: true, force: true});
});

test('the menu is drawn at the phone\'s full pixel ratio, a touch on Play opens level 1, and touches on its tiles win it', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await openGame(context, origin, query('win-by-touch.txt'));
    const play = await game.waitFor(/^locate ButtonStart at (\d+) (\d+)/, 300000);
    const size = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, [PHONE.width * 3, PHONE.height * 3]);
    const shown = join(scratch, 'page_menu.png');
    await game.page.screenshot({path: shown});
    shotcheck(shown, await gameScreenshot(game.page, 'web_menu.png'));
    let at = await toPage(game.page, Number(play[1]), Number(play[2]));
    await game.page.touchscreen.tap(at.x, at.y);
    let taps = 0;
    for (;;) {
      const m = await game.waitFor(/^(locate-solver-pick at (\d+) (\d+)|locate-solver-pick none|tessera exited with code (\d+))/, 300000);
      if (m[4] !== undefined) {
        assert.equal(Number(m[4]), 0, game.lines.slice(-20).join('\n'));
        break;
      }
      if (m[2] === undefined) continue;
      at = await toPage(game.page, Number(m[2]), Number(m[3]));
      await game.page.touchscreen.tap(at.x, at.y);
      ++taps;
    }
    assert.equal(taps, 21, 'level 1 holds 21 tiles');
  } finally {
    await context.close();
  }
});

test('a still menu costs nothing: no frame asked for and no processor time', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await openGame(context, origin, query('menu-idle.txt'), countFrames);
    await game.waitFor(/^Script .* ended; the game plays on/, 300000);
    // The chest's fade after the script's last line: then nothing moves.
    await new Promise((r) => setTimeout(r, 3000));
    const frames = await game.page.evaluate(() => window.tesseraFrames);
    const before = await game.page.metrics();
    await new Promise((r) => setTimeout(r, 3000));
    const afterwards = await game.page.metrics();
    const still = (await game.page.evaluate(() => window.tesseraFrames)) - frames;
    const busy = afterwards.TaskDuration - before.TaskDuration;
    assert.ok(frames > 0, 'the game drew frames on its way to the menu');
    assert.ok(still <= 1, `${still} frames asked for in 3 s on a still menu`);
    // The page's own housekeeping (timers, collection) stays; a game that kept drawing would cost
    // tens of milliseconds a frame here. The bound leaves room for a loaded machine.
    assert.ok(busy < 0.15, `${(busy * 1000).toFixed(1)} ms of work in 3 s on a still menu`);
  } finally {
    await context.close();
  }
});

test('the game starts before the rest of the resources arrives, and a theme waiting for its pictures gets them', async () => {
  const context = await browser.createBrowserContext();
  try {
    let held = null;
    let release;
    const released = new Promise((r) => (release = r));
    const hold = async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (!request.url().endsWith('/tessera-more.data')) return request.continue();
        held = request;
        released.then(() => request.continue());
      });
    };
    const game = await openGame(context, origin, query('theme-while-arriving.txt'), hold);
    const later = Number((await game.waitFor(/^Resources: (\d+) files come after the start/, 300000))[1]);
    await game.waitFor(/^Start-up: main menu drawn/, 300000);
    await game.waitFor(/^Script .* ended; the game plays on/, 300000);
    assert.ok(held, 'the page asked for the rest once the game ran');
    assert.ok(game.lines.some((l) => /pictures of theme Clear Shapes are still on their way/.test(l)),
      'the chosen theme waits for its pictures');
    const index = await game.page.evaluate(() => JSON.parse(window.FS.readFile('/share/tessera-more.json', {encoding: 'utf8'})));
    assert.equal(index.files.length, later);
    const here = (paths) => game.page.evaluate((ps) => ps.filter((p) => window.FS.analyzePath('/share/tessera/' + p).exists), paths);
    const paths = index.files.map((f) => f.path);
    for (const kind of [/^backgrounds\/space\./, /^tiles\/space\//, /^fonts\/fallback\//]) {
      assert.ok(paths.some((p) => kind.test(p)), `${kind} comes after the start`);
    }
    assert.deepEqual(await here(paths), [], 'nothing of the rest is there before it arrives');
    // The first start shows nothing of it (web/first.txt keeps what it shows of other themes).
    assert.deepEqual(game.lines.filter((l) => /picture not found|Missing picture/.test(l)), []);

    const arrivedFrom = game.lines.length;
    release();
    await game.waitFor(/^Resources: the rest has arrived/, 300000);
    assert.deepEqual(await here(paths), paths, 'every file of the rest is there');
    // A locked theme's pictures, byte for byte as they ship.
    const space = index.files.find((f) => /^backgrounds\/space\./.test(f.path));
    const bytes = await game.page.evaluate((p) => window.FS.readFile('/share/tessera/' + p).length, space.path);
    assert.equal(bytes, statSync(join(ROOT, 'resources', space.path)).size);
    // The theme that waited is drawn from its own pictures, none of them missing.
    await new Promise((r) => setTimeout(r, 3000));
    const missing = game.lines.slice(arrivedFrom).filter((l) => /picture not found|Missing picture/.test(l));
    assert.deepEqual(missing, []);
    const shown = join(scratch, 'page_theme_arrived.png');
    await game.page.screenshot({path: shown});
    shotcheck(shown);
  } finally {
    await context.close();
  }
});

test('level 1 won by the solver\'s taps survives a reload, and an offline reload still plays', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await openGame(context, origin, query('win-by-script.txt'));
    assert.equal(await game.exitCode(), 0, game.lines.slice(-20).join('\n'));
    shotcheck(await gameScreenshot(game.page, 'web_level1_won.png'));

    // A new page over the same storage: only what reached IndexedDB is there.
    await game.goto(query(''));
    await game.waitFor(/^Start-up: main menu drawn/, 300000);
    const record = JSON.parse(execFileSync(LAB, ['record', 'read', await copySaves(game.page, 'after-reload')]));
    assert.equal(record.game_stats.gamesWon, 1);
    assert.ok(record.levelLists.world_1.dataList[0].totalStar > 0, 'level 1 has its stars');
    assert.equal(record.levelLists.world_1.dataList[1].isLocked, false, 'level 2 is open');

    // Once the offline copy is in place, the site plays with the server gone.
    const replay = query('replay-level1.txt', '--seed 7 --scene GameScene --world 1 --level 1');
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.goto(replay);
    assert.ok(await game.page.evaluate(() => !!navigator.serviceWorker.controller), 'the offline copy serves the page');
    assert.equal(await game.exitCode(), 0, game.lines.slice(-20).join('\n'));
    await new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    });
    server = null;
    await game.page.setOfflineMode(true);
    await game.goto(replay);
    assert.equal(await game.exitCode(), 0, game.lines.slice(-20).join('\n'));
  } finally {
    await context.close();
  }
});
