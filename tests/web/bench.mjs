// The page beside the desktop build, in one run: start-up times, sizes, the worst frame of the
// deepest level's animations and the processor time of a still menu.
//   node tests/web/bench.mjs [RUNS] [--no-deepest]   (after ./web.sh and ./test.sh; TESSERA_NPM as
//                                                    run.sh sets it; --no-deepest: start-up, idle and sizes only)
// Prints a table in the form docs/speed.md keeps.
import {execFileSync, spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {serve} from '../../web/serve.mjs';
import {ROOT, launch, openGame} from './page.mjs';

const RUNS = Number(process.argv.slice(2).find((a) => /^\d+$/.test(a)) || 3);
const DEEPEST = !process.argv.includes('--no-deepest');
const SITE = join(ROOT, 'build-web', 'site');
const GAME = join(ROOT, 'build', 'tessera');
const FRAMES_BENCH = join(ROOT, 'build', 'bench', 'gameplay', 'tessera_gameplay_bench');
const SCRIPTS = '/tests/web/scripts/';
const scratch = mkdtempSync(join(tmpdir(), 'tessera-web-bench-'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The level with the most tiles, as the desktop's frame benchmark picks it.
function deepestLevel() {
  let best = {tiles: 0, world: 1, level: 1};
  const data = join(ROOT, 'resources', 'data');
  for (const w of readdirSync(data).filter((d) => /^world_\d+$/.test(d))) {
    for (const f of readdirSync(join(data, w)).filter((n) => /^\d+\.json$/.test(n))) {
      let tiles = 0;
      try {
        tiles = JSON.parse(readFileSync(join(data, w, f), 'utf8')).totalTile || 0;
      } catch {
        continue;
      }
      if (tiles > best.tiles) best = {tiles, world: Number(w.slice(6)), level: Number(f.slice(0, -5))};
    }
  }
  return best;
}

// Every console line and every frame callback, stamped from the start of the navigation, with
// the time the callback itself took (the game's turn: its step and its drawing calls; what the
// browser then does with them comes after).
async function stamp(page) {
  await page.evaluateOnNewDocument(() => {
    window.tesseraStamps = {lines: [], frames: [], work: []};
    for (const k of ['log', 'error', 'warn']) {
      const say = console[k].bind(console);
      console[k] = (...a) => {
        window.tesseraStamps.lines.push({t: performance.now(), text: a.join(' ')});
        say(...a);
      };
    }
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => ask((t) => {
      const start = performance.now();
      window.tesseraStamps.frames.push(start);
      cb(t);
      window.tesseraStamps.work.push(performance.now() - start);
    });
  });
}

async function stampOf(page, re) {
  // A loaded machine takes minutes to the menu at 3×.
  for (let i = 0; i < 3000; ++i) {
    const hit = await page.evaluate((src) => {
      const r = new RegExp(src);
      const l = window.tesseraStamps.lines.find((x) => r.test(x.text));
      return l ? l.t : null;
    }, re.source);
    if (hit !== null) return hit;
    await sleep(100);
  }
  throw new Error('no line ' + re);
}

function gz(file) {
  const bytes = readFileSync(file);
  return {raw: bytes.length, gz: gzipSync(bytes, {level: 9}).length};
}

function folderBytes(dir) {
  let sum = 0;
  for (const e of readdirSync(dir, {withFileTypes: true})) {
    sum += e.isDirectory() ? folderBytes(join(dir, e.name)) : statSync(join(dir, e.name)).size;
  }
  return sum;
}

// The desktop game in a window of SDL's dummy display: from launch to its lines, and its
// processor time on the still menu.
async function desktopRun(idleSeconds) {
  const data = join(scratch, 'desktop-' + Math.random().toString(36).slice(2));
  const script = join(scratch, 'menu.txt');
  writeFileSync(script, 'wait 3\npress ButtonClose\nwait 0.5\n');
  const start = performance.now();
  const child = spawn(GAME, ['--seed', '7', '--data-dir', data, '--script', script], {
    env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'},
  });
  const seen = {};
  let text = '';
  child.stderr.on('data', (d) => {
    text += d;
    for (const [k, re] of [['loading', /loading screen up/], ['menu', /main menu drawn/]]) {
      if (!seen[k] && re.test(text)) seen[k] = performance.now() - start;
    }
  });
  while (!seen.menu) await sleep(20);
  await sleep(4000);
  const ticks = () => {
    const f = readFileSync(`/proc/${child.pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return Number(f[11]) + Number(f[12]);
  };
  const a = ticks();
  await sleep(idleSeconds * 1000);
  const b = ticks();
  child.kill();
  rmSync(data, {recursive: true, force: true});
  return {...seen, idleCpu: (b - a) / 100 / idleSeconds};
}

const server = await serve(SITE, 0, {[SCRIPTS]: join(ROOT, 'tests', 'web', 'scripts')});
const origin = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
const page = {loading: [], menu: [], idleCpu: []};
const desktop = {loading: [], menu: [], idleCpu: []};
const IDLE = 5;
try {
  for (let i = 0; i < RUNS; ++i) {
    const context = await browser.createBrowserContext();
    const game = await openGame(context, origin, '?args=--seed%207&script=' + SCRIPTS + 'menu-idle.txt', stamp);
    page.loading.push(await stampOf(game.page, /loading screen up/));
    page.menu.push(await stampOf(game.page, /main menu drawn/));
    // Still means the script is over (its waits are frames, slow at 3× in software WebGL) and
    // the chest's fade after it has run.
    await stampOf(game.page, /^Script .* ended; the game plays on/);
    await sleep(3000);
    const m0 = await game.page.metrics();
    await sleep(IDLE * 1000);
    const m1 = await game.page.metrics();
    page.idleCpu.push((m1.TaskDuration - m0.TaskDuration) / IDLE);
    await context.close();
    const d = await desktopRun(IDLE);
    for (const k of Object.keys(desktop)) desktop[k].push(d[k]);
  }

  let deep = null, desktopWorst = null;
  const gaps = [], turns = [];
  if (DEEPEST) {
    deep = deepestLevel();
    const context = await browser.createBrowserContext();
    const args = encodeURIComponent(`--seed 7 --dev --scene GameScene --world ${deep.world} --level ${deep.level}`);
    const game = await openGame(context, origin, `?args=${args}&script=${SCRIPTS}bench-deepest.txt`, stamp);
    const from = await stampOf(game.page, /./);
    // Every pick is 15 frames apart, as on the desktop: at chromium's software WebGL a few frames a
    // second, which takes many minutes.
    const code = Number((await game.waitFor(/^tessera exited with code (\d+)/, 3600000))[1]);
    if (code !== 0) throw new Error('the deepest level did not play to its end:\n' + game.lines.slice(-10).join('\n'));
    const {frames, work} = await game.page.evaluate(() => window.tesseraStamps);
    for (let i = 1; i < frames.length; ++i) {
      if (frames[i] > from + 3000) {
        gaps.push(frames[i] - frames[i - 1]);
        turns.push(work[i]);
      }
    }
    gaps.sort((a, b) => a - b);
    turns.sort((a, b) => a - b);
    await context.close();

    try {
      const out = JSON.parse(execFileSync(FRAMES_BENCH, ['--benchmark_filter=BM_FramesOfAWholeGame', '--benchmark_format=json'], {
        env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'}, stdio: ['ignore', 'pipe', 'ignore'],
        maxBuffer: 1 << 24,
      }));
      const runs = out.benchmarks.filter((b) => b.run_type === 'iteration');
      desktopWorst = {
        frame: Math.max(...runs.map((b) => b.worstFrameWithDrawMs)),
        step: Math.max(...runs.map((b) => b.worstStepMs)),
      };
    } catch (e) {
      desktopWorst = null;
    }
  }

  const f = (x) => (x === null || x === undefined ? 'n/a' : x.toFixed(0));
  const kb = (n) => (n / 1024).toFixed(0) + ' KB';
  const w = gz(join(SITE, 'tessera.wasm')), j = gz(join(SITE, 'tessera.js')), d = gz(join(SITE, 'tessera.data'));
  const more = gz(join(SITE, 'tessera-more.data'));
  const exe = statSync(GAME).size;
  console.log(`| measure (median of ${RUNS}) | page (chromium headless, 390×844 at 3×) | desktop (build/tessera, dummy display) |`);
  console.log('|---|---|---|');
  console.log(`| to the loading scene's first frame | ${f(median(page.loading))} ms from navigation | ${f(median(desktop.loading))} ms from launch |`);
  console.log(`| to the main menu drawn | ${f(median(page.menu))} ms | ${f(median(desktop.menu))} ms |`);
  console.log(`| processor time of a still menu | ${(100 * median(page.idleCpu)).toFixed(2)} % of a core | ${(100 * median(desktop.idleCpu)).toFixed(2)} % of a core |`);
  const f1 = (x) => (x === null || x === undefined ? 'n/a' : x.toFixed(1));
  const p99 = (xs) => xs[Math.floor(xs.length * 0.99)];
  if (deep) console.log(`| worst frame, deepest level (world ${deep.world} level ${deep.level}, ${deep.tiles} tiles) played to its win | ${f(gaps[gaps.length - 1])} ms between frames (99th percentile ${f(p99(gaps))} ms, median ${f(median(gaps))} ms, ${gaps.length} frames) | ${desktopWorst === null ? 'n/a' : f1(desktopWorst.frame) + ' ms with its drawing'} (tessera_gameplay_bench FramesOfAWholeGame, software) |`);
  if (deep) console.log(`| the game's own turn in that frame (step and drawing calls) | worst ${f1(turns[turns.length - 1])} ms, 99th percentile ${f1(p99(turns))} ms, median ${f1(median(turns))} ms | worst step ${desktopWorst === null ? 'n/a' : f1(desktopWorst.step) + ' ms'} |`);
  console.log(`| code | tessera.wasm ${kb(w.raw)} (${kb(w.gz)} gzipped), tessera.js ${kb(j.raw)} (${kb(j.gz)}) | tessera ${kb(exe)} |`);
  console.log(`| data | tessera.data ${kb(d.raw)} (${kb(d.gz)} gzipped) at the start, tessera-more.data ${kb(more.raw)} (${kb(more.gz)}) after it | resources/ ${kb(folderBytes(join(ROOT, 'resources')))} |`);
  // The page itself and what the loading screen shows come first; the offline copy fetches the
  // few small files the page did not (the page hands it the rest, web/index.html).
  const page0 = gz(join(SITE, 'index.html')).gz + statSync(join(SITE, 'icon-192.png')).size;
  // ./ and index.html are the same page, cached under both names.
  const small = ['index.html', 'index.html', 'manifest.webmanifest', 'sw.js'].reduce((n, f) => n + gz(join(SITE, f)).gz, 0) +
    statSync(join(SITE, 'icon-192.png')).size + statSync(join(SITE, 'icon-512.png')).size;
  console.log(`| download before the first start, gzipped | ${kb(w.gz + j.gz + d.gz)} game files (${kb(w.gz + j.gz + d.gz + page0)} with the page and its icon), then ${kb(more.gz)} in the background | |`);
  console.log(`| everything a new player downloads, gzipped (first start, the rest, the offline copy) | ${kb(w.gz + j.gz + d.gz + page0 + more.gz + small)} | |`);
} finally {
  await browser.close();
  server.close();
  server.closeAllConnections();
  rmSync(scratch, {recursive: true, force: true});
}
