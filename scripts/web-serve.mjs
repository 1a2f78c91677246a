// Serves build-web/ on localhost (gzip when the browser takes it) and prints the address.
//   node scripts/web-serve.mjs [dir] [port]   (port 0 picks a free one)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const root = path.resolve(process.argv[2] || 'build-web');
const port = Number(process.argv[3] ?? 8080);
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.ttc': 'font/collection', '.png': 'image/png' };
const zipped = new Map();
let sent = 0;

const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  if (url.pathname === '/__bytes') { res.end(String(sent)); return; }
  let rel = path.normalize(decodeURIComponent(url.pathname)).replace(/^[/\\]+/, '');
  if (rel === '' || rel.endsWith('/')) rel += 'index.html';
  const target = path.join(root, rel);
  if (!target.startsWith(root) || !fs.existsSync(target) || !fs.statSync(target).isFile()) {
    res.writeHead(404); res.end('not found'); return;
  }
  const headers = { 'Content-Type': types[path.extname(target)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  let body = fs.readFileSync(target);
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    const key = target + ':' + fs.statSync(target).mtimeMs;
    if (!zipped.has(key)) zipped.set(key, zlib.gzipSync(body, { level: 9 }));
    body = zipped.get(key);
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  sent += body.length;
  res.writeHead(200, headers);
  res.end(body);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`Tenfold is served at http://127.0.0.1:${server.address().port}/`);
});
