// The whole game in a phone's browser: Debian's chromium, headless, at 390×844 CSS pixels and a
// pixel ratio of 3, driven by touch, against the site web.sh built, served on 127.0.0.1.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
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

test('a still menu costs nothing: no frame asked for and no processor time, and a touch wakes it', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await openGame(context, origin, query('menu-idle.txt'), countFrames);
    const settings = await game.waitFor(/^locate ButtonSettings at (\d+) (\d+)/, 300000);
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

    // Still is not over: the run goes on, and a touch brings the frames back.
    const woken = await game.page.evaluate(() => window.tesseraFrames);
    const at = await toPage(game.page, Number(settings[1]), Number(settings[2]));
    await game.page.touchscreen.tap(at.x, at.y);
    await game.page.waitForFunction((n) => window.tesseraFrames > n + 10, {timeout: 120000}, woken);
    assert.deepEqual(game.lines.filter((l) => /^(tessera exited|tessera stopped|pageerror)/.test(l)), []);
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

test('the query is the command line and every end of a run is told on the console', async () => {
  // The page's contract for tests and demos: each case starts a page and reads how it ended.
  const cases = [
    {query: '?args=' + encodeURIComponent('--seed 7 --no-such-option'), code: 2, line: /unknown option "--no-such-option"/},
    {query: '?args=--version', code: 0, line: /^tessera \d/},
    {query: query('no-such-script.txt'), code: 1, line: /cannot fetch the script .*no-such-script\.txt: Error: HTTP 404/},
    {query: '?script=' + encodeURIComponent('http://localhost:9/elsewhere.txt'), code: 1, line: /the script must come from this site/},
  ];
  const context = await browser.createBrowserContext();
  try {
    for (const c of cases) {
      const game = await openGame(context, origin, c.query);
      assert.equal(await game.exitCode(300000), c.code, `${c.query}:\n` + game.lines.slice(-10).join('\n'));
      assert.ok(game.lines.some((l) => c.line.test(l)), `${c.query}: no line ${c.line} in\n` + game.lines.slice(-10).join('\n'));
      await game.page.close();
    }
  } finally {
    await context.close();
  }
});

test('a link opens in a new tab and the game plays on in its own', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await openGame(context, origin, query('link-in-new-tab.txt'));
    const at = await game.waitFor(/^locate ButtonSettingsPrivacy at (\d+) (\d+)/, 300000);
    const opened = context.waitForTarget((t) => t.opener() === game.page.target(), {timeout: 120000});
    const point = await toPage(game.page, Number(at[1]), Number(at[2]));
    await game.page.touchscreen.tap(point.x, point.y);
    const tab = await opened;
    assert.match(tab.url(), /^https:\/\/tessera\.example\//);
    // The new tab hides the game's, whose frames stop until the player comes back to it.
    await game.page.bringToFront();
    await game.waitFor(/^Script .* ended; the game plays on/, 300000);
    assert.equal(game.page.url(), origin + query('link-in-new-tab.txt'), 'the game\'s page stayed where it was');
  } finally {
    await context.close();
  }
});

test('a save the browser refuses shows the save-failure toast and the game plays on', async () => {
  const refusals = {
    'storage full': () => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      };
    },
    'no storage at all (private browsing)': () => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('no storage in this window', 'InvalidStateError');
      };
    },
  };
  for (const [name, refuse] of Object.entries(refusals)) {
    const context = await browser.createBrowserContext();
    try {
      const game = await openGame(context, origin, query('save-refused.txt'), (page) => page.evaluateOnNewDocument(refuse));
      assert.equal(await game.exitCode(), 0, `${name}:\n` + game.lines.slice(-20).join('\n'));
      const told = game.lines.findIndex((l) => /^Oops\.\.\. the browser did not keep the saved files/.test(l));
      assert.ok(told >= 0, `${name}: the game heard of the refusal`);
      assert.ok(game.lines.slice(told).some((l) => /^Toast: Oops\.\.\. Could not save your progress!/.test(l)),
        `${name}: the player was told`);
    } finally {
      await context.close();
    }
  }
});

test('the canvas fills what the notch leaves, at the pixel ratio, and follows a rotation', async () => {
  // A phone with a notch and a home bar, upright, then turned on its side.
  const postures = [
    {viewport: PHONE, insets: {top: 47, bottom: 34, left: 0, right: 0}},
    {viewport: {...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true}, insets: {top: 0, bottom: 21, left: 47, right: 47}},
  ];
  const context = await browser.createBrowserContext();
  try {
    let cdp;
    const notch = async (page) => {
      cdp = await page.createCDPSession();
      await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: postures[0].insets});
    };
    const game = await openGame(context, origin, query('menu-idle.txt'), notch);
    await game.waitFor(/^Script .* ended; the game plays on/, 300000);
    for (const {viewport, insets} of postures) {
      await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
      await game.page.setViewport(viewport);
      const want = {
        left: insets.left, top: insets.top,
        width: viewport.width - insets.left - insets.right, height: viewport.height - insets.top - insets.bottom,
      };
      // SDL sizes the canvas's pixels after the page's resize event.
      const sized = game.page.waitForFunction((w, h) => {
        const c = document.getElementById('canvas');
        return c.width === w && c.height === h;
      }, {timeout: 120000}, want.width * 3, want.height * 3);
      await sized.catch(async (e) => {
        const now = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
        throw new Error(`${viewport.width}×${viewport.height}: canvas ${now.join('×')}, not ${want.width * 3}×${want.height * 3} (${e.message})`);
      });
      const rect = await game.page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return {left: r.left, top: r.top, width: r.width, height: r.height};
      });
      assert.deepEqual(rect, want, `${viewport.width}×${viewport.height}`);
      // Playing never scrolls or zooms the page.
      assert.deepEqual(await game.page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);
    }
  } finally {
    await context.close();
  }
});

test('a new version of the site replaces the old one whole, once no page of the old one is open', async () => {
  // A copy of the site on a server of its own (its own origin, so its own service worker).
  const copy = join(scratch, 'versions');
  cpSync(SITE, copy, {recursive: true});
  const own = await serve(copy, 0, {[SCRIPTS]: join(ROOT, 'tests', 'web', 'scripts')});
  const at = `http://127.0.0.1:${own.address().port}/`;
  const asked = {};
  own.on('request', (r) => (asked[r.url] = (asked[r.url] || 0) + 1));
  const context = await browser.createBrowserContext();
  const marked = (page) => page.evaluate(() => !!document.querySelector('meta[name="tessera-test-version"]'));
  const cached = (page) => page.evaluate(() => caches.keys());
  const waiting = (page) => page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting, {timeout: 300000});
  try {
    const old = await openGame(context, at, query('menu-idle.txt'));
    await old.waitFor(/^Start-up: main menu drawn/, 300000);
    await old.page.waitForFunction(() => !!navigator.serviceWorker.controller, {timeout: 300000});
    const [first] = await cached(old.page);
    // The page handed the offline copy what it had: a new player downloads each part once.
    for (const f of ['tessera.js', 'tessera.wasm', 'tessera.data', 'tessera-more.data']) {
      assert.equal(asked['/' + f], 1, `${f} asked for ${asked['/' + f]} times`);
    }

    // The next version: a page that tells itself apart and its own version name.
    const index = join(copy, 'index.html'), worker = join(copy, 'sw.js');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="tessera-test-version" content="2"><title>'));
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/var VERSION = '([^']*)'/, "var VERSION = '$1-next'"));

    // The old page goes on with the old version while the new one is fetched beside it.
    await old.goto(query('menu-idle.txt'));
    await waiting(old.page);
    assert.equal(await marked(old.page), false, 'the old page is the old version');
    assert.deepEqual((await cached(old.page)).sort(), [first, first + '-next'].sort());
    await old.waitFor(/^Start-up: main menu drawn/, 300000);
    await old.page.close();

    // With no page of the old version open, the new one takes over and the old copy goes.
    const next = await openGame(context, at, query('menu-idle.txt'));
    await next.waitFor(/^Start-up: main menu drawn/, 300000);
    assert.equal(await marked(next.page), true, 'a new page is the new version');
    assert.deepEqual(await cached(next.page), [first + '-next']);
  } finally {
    await context.close();
    own.close();
    own.closeAllConnections();
  }
});

// Paths of the player's folder whose bytes in the page are not what the browser's storage holds
// (the page's folder is in memory; IndexedDB keeps what reached it, in IDBFS's own store).
async function unsaved(page) {
  return page.evaluate((root) => new Promise((done, fail) => {
    const files = [];
    const walk = (dir) => {
      for (const n of window.FS.readdir(dir)) {
        if (n === '.' || n === '..') continue;
        const path = dir + '/' + n;
        if (window.FS.isDir(window.FS.stat(path).mode)) walk(path);
        // The log is written as it goes, not saved: it reaches the storage with the next save.
        else if (path !== root + '/log.txt') files.push(path);
      }
    };
    walk(root);
    const open = indexedDB.open(root);
    open.onerror = () => fail(String(open.error));
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction('FILE_DATA', 'readonly');
      const differ = [];
      for (const path of files) {
        const get = tx.objectStore('FILE_DATA').get(path);
        get.onsuccess = () => {
          const stored = get.result && get.result.contents;
          // IDBFS may keep them as signed bytes.
          const kept = stored && new Uint8Array(stored.buffer, stored.byteOffset, stored.length);
          const here = window.FS.readFile(path);
          if (!kept || kept.length !== here.length || here.some((b, i) => b !== kept[i])) differ.push(path);
        };
      }
      tx.oncomplete = () => {
        db.close();
        done(differ);
      };
      tx.onerror = () => fail(String(tx.error));
    };
  }), DATA);
}

// Every write transaction the page's storage finishes is told on the console: what the tests
// wait for instead of the clock.
async function tellStored(page) {
  await page.evaluateOnNewDocument(() => {
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
      const tx = transaction.call(this, stores, mode, ...rest);
      if (mode === 'readwrite') tx.addEventListener('complete', () => console.log('test: the browser stored a change'));
      return tx;
    };
  });
}

test('level 1 won reaches the browser\'s storage at once: a tab killed after the win keeps it, and an offline reload still plays', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await openGame(context, origin, query('win-by-script.txt'), tellStored);
    await game.waitFor(/^Script .* ended; the game plays on/, 600000);
    shotcheck(await gameScreenshot(game.page, 'web_level1_won.png'));
    // Nothing asked the page to keep its saves but the saves themselves: no quit, no hidden page.
    for (let left = await unsaved(game.page); left.length > 0; left = await unsaved(game.page)) {
      await game.waitFor(/^test: the browser stored a change/, 120000);
    }
    // Killed as a phone kills a tab: no unload, no page hiding, nothing more written.
    const killed = new Promise((r) => game.page.once('error', r));
    const cdp = await game.page.createCDPSession();
    cdp.send('Page.crash').catch(() => {});
    await killed;
    await game.page.close();

    // A new page over the same storage: only what reached IndexedDB is there.
    const again = await openGame(context, origin, query(''));
    await again.waitFor(/^Start-up: main menu drawn/, 300000);
    const record = JSON.parse(execFileSync(LAB, ['record', 'read', await copySaves(again.page, 'after-reload')]));
    assert.equal(record.game_stats.gamesWon, 1);
    assert.ok(record.levelLists.world_1.dataList[0].totalStar > 0, 'level 1 has its stars');
    assert.equal(record.levelLists.world_1.dataList[1].isLocked, false, 'level 2 is open');

    // Once the offline copy is in place, the site plays with the server gone.
    const replay = query('replay-level1.txt', '--seed 7 --scene GameScene --world 1 --level 1');
    await again.page.evaluate(() => navigator.serviceWorker.ready);
    await again.goto(replay);
    assert.ok(await again.page.evaluate(() => !!navigator.serviceWorker.controller), 'the offline copy serves the page');
    assert.equal(await again.exitCode(), 0, again.lines.slice(-20).join('\n'));
    await new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    });
    server = null;
    await again.page.setOfflineMode(true);
    await again.goto(replay);
    assert.equal(await again.exitCode(), 0, again.lines.slice(-20).join('\n'));
  } finally {
    await context.close();
  }
});
