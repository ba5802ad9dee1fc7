// The page's side of the app: it makes the wasm app, sizes the canvas to the window in device
// pixels, hands taps and page visibility to it, and offers window.dressup to tests.
'use strict';

(() => {
  const canvas = document.getElementById('stage');
  let resolveReady;
  const dressup = window.dressup || (window.dressup = {});
  dressup.ready = new Promise((resolve) => { resolveReady = resolve; });

  const fail = (message) => {
    console.error('dressup: ' + message);
    const note = document.getElementById('fault');
    note.textContent = 'This game cannot start here.';
    note.hidden = false;
  };

  // Threads share memory, which a browser allows only to a cross-origin isolated page.
  if (!window.crossOriginIsolated || typeof SharedArrayBuffer === 'undefined') {
    fail('the page must be served with the headers Cross-Origin-Opener-Policy: same-origin ' +
         'and Cross-Origin-Embedder-Policy: require-corp (see README)');
    return;
  }

  // The launcher's scene is fetched while the wasm compiles.
  const fetchPackage = (url) => fetch(url).then((response) => {
    if (!response.ok) throw new Error(url + ' answered HTTP ' + response.status);
    return response.arrayBuffer();
  });
  const launcherScene = fetchPackage('content/launcher.dress');

  let context2d = null;
  const config = {
    dressupCanvasContext: () => context2d || (context2d = canvas.getContext('2d', { alpha: false })),
    dressupFirstFrame: () => {
      dressup.firstFrameAt = performance.now();
      resolveReady();
    },
    dressupFailed: (message) => fail(message),
    // Benchmarks set dressup.frameLog to an array to have every frame noted.
    dressupFrameDrawn: (loading, shows) => {
      if (dressup.frameLog) dressup.frameLog.push({ at: performance.now(), loading, shows });
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // The canvas in device pixels: crisp on high-density screens.
  const devicePixels = () => {
    const ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(canvas.clientWidth * ratio)),
            Math.max(1, Math.round(canvas.clientHeight * ratio))];
  };

  Promise.all([createDressup(config), launcherScene]).then(([app, scene]) => {
    dressup.app = app;
    app.FS.mkdir('/content');
    app.FS.writeFile('/content/launcher.dress', new Uint8Array(scene));
    const [width, height] = devicePixels();
    canvas.width = width;
    canvas.height = height;
    app.callMain([String(width), String(height)]);

    new ResizeObserver(() => {
      const [w, h] = devicePixels();
      if (w === canvas.width && h === canvas.height) return;
      canvas.width = w;
      canvas.height = h;
      app._dressup_resize(w, h);
    }).observe(canvas);
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', () => window.dispatchEvent(new Event('resize')));

    // A tap takes effect when the finger goes down; every finger is its own tap.
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse' && event.button !== 0) return;
      event.preventDefault();
      dressup.lastTap = event.timeStamp;
      const box = canvas.getBoundingClientRect();
      app._dressup_tap((event.clientX - box.left) * canvas.width / box.width,
                       (event.clientY - box.top) * canvas.height / box.height);
    });
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('visibilitychange', () => {
      app._dressup_page_shown(document.visibilityState === 'visible' ? 1 : 0);
    });

    // After the first frame, the other games are fetched ahead and handed to the app, which
    // reads them from memory when asked for (one that failed is fetched again then, and the
    // reason told), and the service worker keeps the site for playing offline.
    dressup.ready.then(() => {
      if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch((error) => {
          console.warn('dressup: no offline play: ' + error);
        });
      }
      const files = app.UTF8ToString(app._dressup_package_files()).split(',');
      app.dressupFetched = [];
      let index = 0;
      const next = () => {
        const at = ++index;
        if (at >= files.length) return;
        fetch('content/' + files[at])
          .then((response) => (response.ok ? response.arrayBuffer() : null))
          .then((bytes) => {
            if (!bytes) return;
            app.dressupFetched[at] = new Uint8Array(bytes);
            app._dressup_fetched_ahead(at);
          })
          .catch(() => {})
          .then(next);
      };
      setTimeout(next, 0);
    });
  }, (error) => fail(String(error && error.message ? error.message : error)));
})();
