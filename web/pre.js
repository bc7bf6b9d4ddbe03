// Set-up of the game's page before its main() runs: the command line from
// the address, the profile folder kept in the browser, the loading page's bar and
// the download of the files the first screens do not need.
(function () {
  // "index.html?--windowed&--seed&7" starts the game as
  // "vexmire --windowed --seed 7" would on the desktop.
  var query = (typeof location !== 'undefined' && location.search) || '';
  if (query.length > 1) {
    Module['arguments'] = query.substring(1).split('&').filter(function (a) {
      return a.length > 0;
    }).map(decodeURIComponent);
  }

  // The folder the game derives from its home folder (emcc's is
  // /home/web_user; no documents folder is configured): the desktop's
  // "Vexmire!" folder, kept in IndexedDB.
  var kProfileFolder = '/home/web_user/Vexmire!';

  function report(what, err) {
    if (err) console.warn('Vexmire!: the saved profiles could not be ' + what + ':', err);
  }

  // Saves write a temporary file and rename it over the profile; deletes
  // unlink it. Each such change inside the folder is written through to
  // IndexedDB; changes made while a write-through runs are written after it.
  var syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      report('stored', err);
      syncing = false;
      if (again) { again = false; persist(); }
    });
  }
  function inFolder(path) {
    return typeof path === 'string' && path.indexOf(kProfileFolder + '/') === 0;
  }

  // The browser opens the profiles' database slowly the first time: asked
  // for at once, while the files still come, it is open by the time the
  // game's start reads the profiles.
  if (typeof window !== 'undefined') {
    setTimeout(function () {
      try {
        if (typeof IDBFS !== 'undefined') IDBFS.getDB(kProfileFolder, function () {});
      } catch (e) {}
    }, 0);
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdirTree(kProfileFolder);
    FS.mount(IDBFS, {}, kProfileFolder);
    var rename = FS.rename, unlink = FS.unlink;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (inFolder(to)) persist();
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(FS, arguments);
      if (inFolder(path)) persist();
      return result;
    };
    // The game reads the profiles at start-up: load them first.
    addRunDependency('vexmire-profiles');
    FS.syncfs(true, function (err) {
      report('loaded', err);
      removeRunDependency('vexmire-profiles');
    });
  });

  var page = typeof document !== 'undefined' ? document : null;
  var loading = page && page.getElementById('loading');
  var status = page && page.getElementById('status');
  var kTexts = Module['vexmireTexts'];
  var showProgress = Module['vexmireShowProgress'];
  // The page has the first screens' files (web/boot.js); the status says
  // what the runtime still does until the first frame.
  Module['setStatus'] = function (text) {
    showProgress(1, text ? kTexts.loading : kTexts.starting);
  };

  // Everything the first screens do not need comes after the first frame,
  // from vexmire-later.data, in the order of its index (the battles'
  // pictures, their sounds, the battle music); each file is written into
  // the file system as soon as its last byte has come and its CRC-32 is
  // right. Until then the game asks vexmireArriving and neither opens the
  // file nor calls it missing: a failed download leaves the files still
  // to come (a waiting battle keeps its loading picture), shows why, and
  // its "Try again" fetches the data again for the files not yet written.
  var later = Module['vexmireLater'] = { left: 0, total: 0, size: 0, files: {}, index: [] };
  function relative(path) { return String(path).replace(/^(\.?\/)+/, ''); }
  Module['vexmireArriving'] = function (path) { return later.files[relative(path)] === 1; };
  var laterIndex = Module['vexmireLaterIndex'];
  if (laterIndex) {
    later.size = laterIndex.size;
    later.index = laterIndex.files;
    later.total = later.left = laterIndex.files.length;
    later.index.forEach(function (f) { later.files[relative(f[0])] = 1; });
  }

  function arrive(bytes, entry) {
    if (later.files[relative(entry[0])] !== 1) return;  // came on an earlier try
    if (Module['vexmireCrc32'](bytes, entry[1], entry[2]) !== entry[3]) {
      throw Module['vexmireDownloadError']('vexmire-later.data', kTexts.damaged);
    }
    var path = '/' + relative(entry[0]);
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes.subarray(entry[1], entry[2]));
    delete later.files[relative(entry[0])];
    later.left--;
  }
  function fetchLater(again) {
    if (!later.left) return;
    var next = 0;
    Module['vexmireDownload']('vexmire-later.data', later.size, again, function (bytes, got) {
      while (next < later.index.length && later.index[next][2] <= got) arrive(bytes, later.index[next++]);
    }).catch(function (err) {
      Module['vexmireShowFailure'](kTexts.laterFailed, err, function () { fetchLater(true); });
    });
  }

  Module['onFirstFrame'] = function () {
    if (loading) loading.className = 'done';
    fetchLater(false);
  };
  // The state of the sound output (Web Audio starts it at the first click or
  // key press), for the page's tests.
  Module['vexmireAudioState'] = function () {
    return (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx.state : 'none';
  };
  // The game has ended (QUIT, then YES): its last frame would stay frozen
  // on the question, so a short page takes the canvas's place, with a
  // button that starts the game again.
  Module['onGameEnd'] = function () {
    if (typeof document === 'undefined' || document.getElementById('thanks')) return;
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen();
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.style.display = 'none';
    if (status) status.textContent = '';
    var page = document.createElement('div');
    page.id = 'thanks';
    page.style.cssText = 'position: absolute; left: 0; right: 0; top: 35%; text-align: center;' +
        ' color: #f3e6c8; font: 28px "Comic Neue", "Comic Sans MS", sans-serif;';
    var title = document.createElement('p');
    title.textContent = kTexts.thanks;
    var again = document.createElement('button');
    again.id = 'play-again';
    again.textContent = kTexts.playAgain;
    again.style.cssText = 'font: inherit; font-size: 22px; padding: 8px 28px; cursor: pointer;' +
        ' border-radius: 10px; border: 3px solid #7a4a1c; background: #f0a43a; color: #3b2410;';
    again.onclick = function () { location.reload(); };
    page.appendChild(title);
    page.appendChild(again);
    document.body.appendChild(page);
    again.focus();
  };
  // A touch starts the sound as a click does: browsers let a page's sound
  // start at the end of a tap, not at its start.
  if (typeof document !== 'undefined') {
    document.addEventListener('touchend', function () {
      var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
      if (ctx && ctx.state === 'suspended') ctx.resume();
    }, true);
  }
  Module['print'] = function (text) { console.log(text); };
  Module['printErr'] = function (text) { console.error(text); };
})();
