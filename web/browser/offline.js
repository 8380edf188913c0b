// SPDX-License-Identifier: MIT
// The page kept for use without a network and on a home screen: its
// manifest named, and the site's service worker
// (service-worker.js, which the site's build writes with the list of every
// file of the site) registered once the page has loaded, so that after one
// visit the page, its scripts and all ten programs open again offline.
// Opened from the disk the page has no worker: a browser runs none there,
// and needs none.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const WORKER = 'service-worker.js';

  // The manifest in the page's language, for a browser that installs the
  // page. Named only where the page is served: from the disk the browser
  // refuses to read it, with an error.
  function nameManifest() {
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = page.text('manifestFile');
    document.head.append(link);
  }

  // Registered after the page's own files have come, so that the worker's
  // copies of the rest do not slow the first run on a slow link. A browser
  // that refuses (a private window, a host without the worker) leaves the
  // page as it is, online only.
  function keep() {
    if (location.protocol === 'file:') return;
    nameManifest();
    if (!('serviceWorker' in navigator)) return;
    const register = () =>
      navigator.serviceWorker.register(WORKER, { updateViaCache: 'none' }).catch((error) => {
        console.warn(`the page is not kept for offline use: ${error.message}`);
      });
    if (document.readyState === 'complete') register();
    else addEventListener('load', register, { once: true });
  }

  page.offline = { WORKER, keep };
}
