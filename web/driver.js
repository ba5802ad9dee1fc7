// window.dressup.script: the script driver (the language of dressup-script) inside the page.
'use strict';

(() => {
  const dressup = window.dressup || (window.dressup = {});
  let instances = 0;

  const withString = (app, text, use) => {
    const size = app.lengthBytesUTF8(text) + 1;
    const at = app._malloc(size);
    app.stringToUTF8(text, at, size);
    try { return use(at); } finally { app._free(at); }
  };

  const answer = (app, json) => {
    const result = JSON.parse(json);
    const files = {};
    for (const name of Object.keys(result.files)) {
      files[name] = 'data:image/png;base64,' + result.files[name];
    }
    result.files = files;
    return result;
  };

  // options: os, size ("WxH"), content (a folder URL, absolute or relative to the page), live.
  dressup.script = async (text, options = {}) => {
    await dressup.ready;
    const app = dressup.app;
    if (options.live) {
      return answer(app, withString(app, String(text), (t) => app.UTF8ToString(app._dressup_script_live(t))));
    }
    let width = 1280, height = 800;
    if (options.size !== undefined) {
      const match = /^([0-9]+)x([0-9]+)$/.exec(String(options.size));
      width = match ? Number(match[1]) : 0;
      height = match ? Number(match[2]) : 0;
      if (!match || width < 1 || height < 1 || width > 8192 || height > 8192) {
        return { status: 2, out: '', err: 'usage: dressup-script [--os NAME] [--content DIR] [--size WxH] [SCRIPT]\n', files: {} };
      }
    }
    const url = new URL(options.content || 'content', document.baseURI).href.replace(/\/?$/, '/');
    // The launcher's scene goes into a folder of the page's file system; games are fetched.
    const folder = '/script-content-' + (++instances);
    app.FS.mkdir(folder);
    try {
      const response = await fetch(url + 'launcher.dress');
      if (response.ok) app.FS.writeFile(folder + '/launcher.dress', new Uint8Array(await response.arrayBuffer()));
      return answer(app, withString(app, String(text), (t) =>
        withString(app, options.os || '', (os) =>
          withString(app, folder, (dir) =>
            withString(app, url, (u) => app.UTF8ToString(app._dressup_script_fresh(t, os, width, height, dir, u)))))));
    } finally {
      try { app.FS.unlink(folder + '/launcher.dress'); } catch (e) { /* none was fetched */ }
      app.FS.rmdir(folder);
    }
  };
})();
