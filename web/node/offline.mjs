// SPDX-License-Identifier: MIT
// The site made installable and usable offline, once everything else of
// it is built: a web app manifest in each of the page's languages, the
// icons it names (the page's own icon as SVG and drawn as PNG), and the
// service worker, which keeps every file of the built site after the first
// visit. The worker's list is read from the site's folder as the build
// left it, so it follows whatever the build makes; its cache is named by a
// hash of all those files, so that a new build replaces the old files.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { deflateSync } from 'node:zlib';

export const WORKER_FILE = 'service-worker.js';
// The classroom server's own copy is for a host, not for the page.
const NOT_KEPT = new Set([WORKER_FILE, 'serve.py']);
const CACHE_PREFIX = 'german-console-programs-';
const ICON_SIZES = [192, 512];
const BACKGROUND = '#fafafa';
const THEME = '#1d1d1d';

// Every file under the folder, as paths relative to it with forward slashes,
// in a fixed order.
function filesUnder(folder) {
  const files = [];
  const walk = (at) => {
    for (const entry of readdirSync(at, { withFileTypes: true })) {
      const path = join(at, entry.name);
      if (entry.isDirectory()) walk(path);
      else files.push(relative(folder, path).split(sep).join('/'));
    }
  };
  walk(folder);
  return files.sort();
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A PNG of RGBA pixels, size by size.
function png(size, pixels) {
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const frame = Buffer.alloc(body.length + 8);
    frame.writeUInt32BE(data.length, 0);
    body.copy(frame, 4);
    frame.writeUInt32BE(crc32(body), body.length + 4);
    return frame;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) pixels.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// The page's icon (favicon.svg: a prompt, white on a black rounded square,
// on a 16-unit grid) drawn at a size, each pixel sampled 4 × 4 times.
function drawnIcon(size) {
  const strokes = [
    [3, 4, 7, 8],
    [7, 8, 3, 12],
    [8, 12, 13, 12],
  ];
  const halfWidth = 0.8;
  const distance = (x, y, [x1, y1, x2, y2]) => {
    const [dx, dy] = [x2 - x1, y2 - y1];
    const t = Math.max(0, Math.min(1, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)));
    return Math.hypot(x - x1 - t * dx, y - y1 - t * dy);
  };
  const insideSquare = (x, y) => {
    const cx = Math.min(Math.max(x, 2), 14);
    const cy = Math.min(Math.max(y, 2), 14);
    return Math.hypot(x - cx, y - cy) <= 2;
  };
  const pixels = Buffer.alloc(size * size * 4);
  const samples = 4;
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      let covered = 0;
      let white = 0;
      for (let sy = 0; sy < samples; ++sy) {
        for (let sx = 0; sx < samples; ++sx) {
          const x = ((px + (sx + 0.5) / samples) * 16) / size;
          const y = ((py + (sy + 0.5) / samples) * 16) / size;
          if (!insideSquare(x, y)) continue;
          ++covered;
          if (strokes.some((stroke) => distance(x, y, stroke) <= halfWidth)) ++white;
        }
      }
      const at = (py * size + px) * 4;
      const grey = covered > 0 ? Math.round((255 * white) / covered) : 0;
      pixels.fill(grey, at, at + 3);
      pixels[at + 3] = Math.round((255 * covered) / (samples * samples));
    }
  }
  return png(size, pixels);
}

// The manifest in one language: the page's texts of its catalogue.
function manifest(language, texts, icons) {
  return `${JSON.stringify(
    {
      id: './',
      lang: language,
      dir: 'ltr',
      name: texts.pageTitle,
      short_name: texts.appShortName,
      description: texts.pageIntro.replaceAll('`', ''),
      start_url: `./?lang=${language}`,
      scope: './',
      display: 'standalone',
      background_color: BACKGROUND,
      theme_color: THEME,
      icons,
    },
    null,
    2,
  )}\n`;
}

// The worker: every file of the list kept on install in a cache of this
// build, the caches of other builds dropped once it takes over, and each
// request of the site answered from the cache, else from the network. An
// address of the page with a query (index.html?program=...) is the page.
function worker(cacheName, files) {
  return `// SPDX-License-Identifier: MIT
// The site kept for use offline, written by the site's build
// (web/node/offline.mjs): every file of the site, in a cache named by this
// build, so that a new build replaces the old files.
'use strict';
const CACHE = ${JSON.stringify(cacheName)};
const CACHE_PREFIX = ${JSON.stringify(CACHE_PREFIX)};
const FILES = ${JSON.stringify(files, null, 1)};

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, which may hold files of an older build.
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE).map((name) => caches.delete(name))),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const path = url.pathname.endsWith('/') ? \`\${url.pathname}index.html\` : url.pathname;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(new URL(path, scope).href))
      .then((kept) => kept ?? fetch(request)),
  );
});
`;
}

// Writes the manifests (one per language of the catalogue, named by its
// manifestFile text), the icons and the worker into the built site; the
// page's icon is favicon.svg, already there. Returns the count of files
// the worker keeps and its cache's name.
export function makeOffline(siteDir, catalogue) {
  const write = (to, content) => {
    mkdirSync(dirname(join(siteDir, to)), { recursive: true });
    writeFileSync(join(siteDir, to), content);
  };
  const icons = [
    { src: 'favicon.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' },
    ...ICON_SIZES.map((size) => {
      const src = `icons/icon-${size}.png`;
      write(src, drawnIcon(size));
      return { src, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' };
    }),
  ];
  for (const [language, texts] of Object.entries(catalogue))
    write(texts.manifestFile, manifest(language, texts, icons));

  const files = filesUnder(siteDir).filter((file) => !NOT_KEPT.has(file));
  const hash = createHash('sha256');
  for (const file of files) {
    hash.update(`${file}\0`);
    hash.update(readFileSync(join(siteDir, file)));
  }
  const cacheName = `${CACHE_PREFIX}${hash.digest('hex').slice(0, 16)}`;
  write(WORKER_FILE, worker(cacheName, files));
  return { kept: files.length, cacheName };
}
