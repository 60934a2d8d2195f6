// A small static server for the site on 127.0.0.1 only.
//   node web/serve.mjs SITE [PORT] [/PREFIX=FOLDER ...]
// PORT 0 picks a free one. Each /PREFIX=FOLDER also serves FOLDER under /PREFIX/ (the tests'
// scripts). Prints "serving SITE at http://127.0.0.1:PORT/" once it listens.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

export function serve(site, port = 0, extra = {}) {
  const roots = [['/', resolve(site)]];
  for (const [prefix, folder] of Object.entries(extra)) roots.unshift([prefix.replace(/\/?$/, '/'), resolve(folder)]);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      const [prefix, root] = roots.find(([p]) => path.startsWith(p));
      let file = normalize(join(root, path.slice(prefix.length)));
      // Nothing outside the folders served, whatever the path says.
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error(), {code: 'ENOENT'});
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
      });
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 404 : 500, {'Content-Type': 'text/plain'});
      res.end('not found\n');
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port = '8080', ...more] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/serve.mjs SITE [PORT] [/PREFIX=FOLDER ...]');
    process.exit(2);
  }
  const extra = Object.fromEntries(more.map((m) => m.split('=')));
  const server = await serve(site, Number(port), extra);
  console.log(`serving ${site} at http://127.0.0.1:${server.address().port}/`);
}
