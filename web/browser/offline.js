// SPDX-License-Identifier: MIT
// The page kept for use without a network: the site's service worker
// (service-worker.js, which the site's build writes with the list of every
// file of the site) registered once the page has loaded, so that after one
// visit the page, its scripts and all ten programs open again offline.
// Opened from the disk the page has no worker: a browser runs none there,
// and needs none.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const WORKER = 'service-worker.js';

  // Registered after the page's own files have come, so that the worker's
  // copies of the rest do not slow the first run on a slow link. A browser
  // that refuses (a private window, a host without the worker) leaves the
  // page as it is, online only.
  function keep() {
    if (location.protocol === 'file:' || !('serviceWorker' in navigator)) return;
    const register = () =>
      navigator.serviceWorker.register(WORKER, { updateViaCache: 'none' }).catch((error) => {
        console.warn(`the page is not kept for offline use: ${error.message}`);
      });
    if (document.readyState === 'complete') register();
    else addEventListener('load', register, { once: true });
  }

  page.offline = { WORKER, keep };
}
