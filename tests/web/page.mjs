// What the page's tests and its benchmark share: chromium at a phone's size, a page of the game
// whose console lines are kept, and a count of its frames.
import {createRequire} from 'node:module';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const require = createRequire(join(process.env.TESSERA_NPM || join(ROOT, 'node_modules'), '..', 'here.js'));
const puppeteer = require('puppeteer-core');

export const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

export async function launch() {
  return puppeteer.launch({
    executablePath: process.env.TESSERA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // No GPU here: WebGL runs on chromium's own software rasteriser.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
}

// A page of the game, with every console line it writes kept in order.
export async function openGame(context, origin, query = '', beforeLoad = async () => {}) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  await beforeLoad(page);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  const game = {
    page,
    lines,
    seen: 0,
    // The first line from the last match on that matches re.
    async waitFor(re, ms = 60000) {
      const end = Date.now() + ms;
      for (;;) {
        for (let i = game.seen; i < lines.length; ++i) {
          const m = lines[i].match(re);
          if (m) {
            game.seen = i + 1;
            return m;
          }
        }
        if (Date.now() > end) {
          throw new Error(`no console line matching ${re} in ${ms} ms; the last ones:\n` + lines.slice(-25).join('\n'));
        }
        await new Promise((r) => setTimeout(r, 25));
      }
    },
    async exitCode(ms = 600000) {
      return Number((await game.waitFor(/^tessera exited with code (\d+)/, ms))[1]);
    },
    async goto(q) {
      game.seen = lines.length;
      await page.goto(origin + q);
    },
  };
  await game.goto(query);
  return game;
}

// Counts the page's frame callbacks, the game's own among them.
export async function countFrames(page) {
  await page.evaluateOnNewDocument(() => {
    window.tesseraFrames = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => ask((t) => {
      window.tesseraFrames++;
      callback(t);
    });
  });
}
