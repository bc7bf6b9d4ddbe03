// Set-up of the game's page before its main() runs: the command line from
// the address, the profile folder kept in the browser, and the loading text.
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

  var status = typeof document !== 'undefined' && document.getElementById('status');
  // Download progress while the data comes, then until the first frame.
  Module['setStatus'] = function (text) {
    if (status && !Module['vexmireFrames']) status.textContent = text || 'Starting Vexmire!\u2026';
  };
  Module['onFirstFrame'] = function () {
    if (status) status.textContent = '';
  };
  // The state of the sound output (Web Audio starts it at the first click or
  // key press), for the page's tests.
  Module['vexmireAudioState'] = function () {
    return (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx.state : 'none';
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
