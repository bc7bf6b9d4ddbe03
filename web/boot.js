// The page's start, before the game's own script: downloads the first
// screens' data (vexmire.data) and the list of the later files, checks each
// against the size and CRC-32 written when the site was built, and only then
// starts the game (vexmire.js). A download that fails or comes damaged shows
// the player what went wrong and a "Try again" button that fetches again
// only what failed; the later download (web/pre.js) uses the same message.
var Module = {};
(function () {
  // Every word the page shows, in one place (the game's own texts are drawn
  // by the game).
  var kTexts = Module['vexmireTexts'] = {
    loading: 'Loading Vexmire!\u2026',
    starting: 'Starting Vexmire!\u2026',
    firstFailed: 'Vexmire! could not be downloaded',
    laterFailed: 'The rest of Vexmire! could not be downloaded',
    checkLine: 'Check your connection and try again.',
    tryAgain: 'Try again',
    notFound: 'the server does not have it',
    serverSaid: 'the server answered %s',
    noConnection: 'the connection was lost',
    endedEarly: 'the download stopped early',
    tooLong: 'more came than it should have',
    damaged: 'it arrived damaged',
    thanks: 'Thanks for playing Vexmire!',
    playAgain: 'Play again'
  };

  var page = document;
  function byId(id) { return page.getElementById(id); }

  function showProgress(fraction, text) {
    if (Module['vexmireFrames']) return;
    var fill = byId('fill'), bar = byId('bar'), status = byId('status');
    if (fill) fill.style.width = (100 * Math.max(0, Math.min(1, fraction))).toFixed(1) + '%';
    if (bar) bar.setAttribute('aria-valuenow', String(Math.round(100 * fraction)));
    if (status && text) status.textContent = text;
  }
  Module['vexmireShowProgress'] = showProgress;

  // CRC-32 (zlib's), as web/pack.py and web/seal.py write them. Not the
  // browser's SHA digests: those exist only on https pages, and the game is
  // also served over plain http on a home network.
  var crcTable = (function () {
    var table = new Uint32Array(256);
    for (var n = 0; n < 256; n++) {
      var c = n;
      for (var k = 0; k < 8; k++) c = (c & 1) ? (0xEDB88320 ^ (c >>> 1)) : (c >>> 1);
      table[n] = c >>> 0;
    }
    return table;
  })();
  function crc32(bytes, start, end) {
    var c = 0xFFFFFFFF;
    for (var i = start; i < end; i++) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }
  Module['vexmireCrc32'] = crc32;

  // A failed download: `reason` is one of kTexts' reasons, for the player.
  function DownloadError(name, reason) {
    var e = new Error(name + ': ' + reason);
    e.vexmireReason = reason;
    return e;
  }
  function reasonOf(err) {
    return (err && err.vexmireReason) || kTexts.noConnection;
  }

  // Fetches `name`, which must be `size` bytes, into one array; calls
  // onBytes(bytes, got) as they come. A retry asks the server again, past
  // any cached copy. Rejects with a DownloadError.
  function download(name, size, again, onBytes) {
    return fetch(name, { cache: again ? 'reload' : 'default' }).then(function (response) {
      if (response.status === 404) throw DownloadError(name, kTexts.notFound);
      if (!response.ok || !response.body) {
        throw DownloadError(name, kTexts.serverSaid.replace('%s', String(response.status)));
      }
      // Sent as it is, the length tells a short file before its bytes come.
      var sent = response.headers.get('Content-Length');
      if (sent !== null && !response.headers.get('Content-Encoding') && +sent < size) {
        if (response.body.cancel) response.body.cancel();
        throw DownloadError(name, kTexts.endedEarly);
      }
      var reader = response.body.getReader();
      var bytes = new Uint8Array(size);
      var got = 0;
      function pump() {
        return reader.read().then(function (chunk) {
          if (chunk.done) {
            if (got < size) throw DownloadError(name, kTexts.endedEarly);
            return bytes;
          }
          if (got + chunk.value.length > size) {
            reader.cancel();
            throw DownloadError(name, kTexts.tooLong);
          }
          bytes.set(chunk.value, got);
          got += chunk.value.length;
          if (onBytes) {
            try {
              onBytes(bytes, got);
            } catch (e) {
              reader.cancel();
              throw e;
            }
          }
          return pump();
        });
      }
      return pump();
    }, function () {
      throw DownloadError(name, kTexts.noConnection);
    });
  }
  Module['vexmireDownload'] = download;
  Module['vexmireDownloadError'] = DownloadError;

  // A list the site carries, which whole(list) must find complete.
  function fetchJson(name, again, whole) {
    return fetch(name, { cache: again ? 'reload' : 'default' }).then(function (response) {
      if (response.status === 404) throw DownloadError(name, kTexts.notFound);
      if (!response.ok) throw DownloadError(name, kTexts.serverSaid.replace('%s', String(response.status)));
      return response.json().catch(function () { return null; }).then(function (list) {
        if (!list || !whole(list)) throw DownloadError(name, kTexts.damaged);
        return list;
      });
    }, function () {
      throw DownloadError(name, kTexts.noConnection);
    });
  }

  // The message over the page or the game: what failed, why, and a button
  // that calls retry() (once; a new failure shows the message again).
  function showFailure(title, err, retry) {
    console.error('Vexmire!: ' + title + ':', err);
    var box = byId('failed');
    if (!box) {
      box = page.createElement('div');
      box.id = 'failed';
      box.setAttribute('role', 'alertdialog');
      var text = page.createElement('p');
      text.id = 'failed-text';
      var button = page.createElement('button');
      button.id = 'try-again';
      button.type = 'button';
      button.textContent = kTexts.tryAgain;
      box.appendChild(text);
      box.appendChild(button);
      page.body.appendChild(box);
    }
    byId('failed-text').textContent =
        title + ' (' + reasonOf(err) + '). ' + kTexts.checkLine;
    var tryAgain = byId('try-again');
    tryAgain.onclick = function () {
      tryAgain.onclick = null;
      box.className = '';
      retry();
    };
    box.className = 'shown';
    tryAgain.focus();
  }
  Module['vexmireShowFailure'] = showFailure;

  // The first screens' data is handed to the game's file packager, which
  // then fetches nothing itself.
  var first = null;
  Module['getPreloadedPackage'] = function () {
    var buffer = first && first.buffer;
    first = null;
    return buffer;
  };

  function wholeIndex(i) {
    return typeof i.size === 'number' && Array.isArray(i.files) && i.files.every(function (f) {
      return f.length === 4 && f[1] <= f[2] && f[2] <= i.size;
    });
  }
  function wholeSeal(seal) {
    var d = seal['vexmire.data'];
    return d && typeof d.size === 'number' && typeof d.crc32 === 'number';
  }

  function fetchFirstData(again) {
    return fetchJson('vexmire.json', again, wholeSeal).then(function (seal) {
      var want = seal['vexmire.data'];
      return download('vexmire.data', want.size, again, function (bytes, got) {
        showProgress(got / want.size, kTexts.loading);
      }).then(function (bytes) {
        if (crc32(bytes, 0, bytes.length) !== want.crc32) throw DownloadError('vexmire.data', kTexts.damaged);
        return bytes;
      });
    });
  }

  // What has come whole is kept: a retry fetches only what is missing.
  var firstBytes = null, laterIndex = null;
  function loadFirst(again) {
    showProgress(0, kTexts.loading);
    var data = firstBytes ? Promise.resolve(firstBytes) : fetchFirstData(again)
        .then(function (bytes) { return (firstBytes = bytes); });
    var index = laterIndex ? Promise.resolve(laterIndex) : fetchJson('vexmire-later.json', again, wholeIndex)
        .then(function (i) { return (laterIndex = i); });
    // Both settle before the message shows: its Try again never starts a
    // download beside one still running.
    function settled(p) { return p.catch(function (e) { return e; }); }
    Promise.all([settled(data), settled(index)]).then(function (got) {
      var failed = got.filter(function (g) { return g instanceof Error; });
      if (failed.length) {
        showFailure(kTexts.firstFailed, failed[0], function () { loadFirst(true); });
        return;
      }
      first = firstBytes;
      firstBytes = null;
      Module['vexmireLaterIndex'] = laterIndex;
      startGame();
    });
  }

  function startGame() {
    var script = page.createElement('script');
    script.src = 'vexmire.js';
    script.onerror = function () {
      script.remove();
      showFailure(kTexts.firstFailed, DownloadError('vexmire.js', kTexts.noConnection), startGame);
    };
    page.body.appendChild(script);
  }

  loadFirst(false);
})();
