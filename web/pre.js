// The page's half of the game, run before it starts: the command line from the address, the
// player's folder in the browser's storage, and the end of a run told on the console.
(function () {
  'use strict';
  var DATA = '/home/web_user/.local/share/tessera';
  var query = new URLSearchParams(window.location.search);

  // ?args=--seed%207%20--ads%20nofill: the desktop's options, space-separated.
  var args = (query.get('args') || '').split(' ').filter(function (a) { return a.length > 0; });
  Module['arguments'] = args;

  function tell(line) { console.log(line); }
  Module['print'] = tell;
  Module['printErr'] = function (line) { console.error(line); };
  Module['onExit'] = function (code) {
    keepSaves();
    tell('tessera exited with code ' + code);
  };
  Module['onAbort'] = function (what) { console.error('tessera stopped: ' + what); };

  // A save the browser would not keep reaches the game as a full disk does on the desktop.
  function notKept(err) {
    var why = String(err && err.message ? err.message : err);
    if (typeof ABORT !== 'undefined' && ABORT) return;
    try {
      Module['ccall']('tessera_saves_not_kept', null, ['string'], [why]);
    } catch (e) {
      console.error('tessera: saves not kept (' + why + ')');
    }
  }

  // One copy to the storage at a time; asks made meanwhile are served by one more after it.
  var syncing = false;
  var again = false;
  var mounted = false;
  function keepSaves() {
    if (!mounted) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) notKept(err);
      if (again) {
        again = false;
        keepSaves();
      }
    });
  }
  Module['keepSaves'] = keepSaves;
  // A phone kills hidden pages without warning: what is in memory goes to the storage first.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keepSaves();
  });
  window.addEventListener('pagehide', keepSaves);

  function mountSaves() {
    window.FS = FS;
    FS.mkdirTree(DATA);
    FS.mount(IDBFS, {}, DATA);
    mounted = true;
    addRunDependency('tessera-saves');
    FS.syncfs(true, function (err) {
      // No storage at all (private browsing in some browsers): the game plays from memory,
      // and its first save tells the player.
      if (err) console.error('tessera: the browser keeps no saved files here (' + err + ')');
      removeRunDependency('tessera-saves');
    });
  }

  // ?script=NAME: a play script from this site, run as --script.
  function fetchScript() {
    var name = query.get('script');
    if (!name) return;
    var url = new URL(name, window.location.href);
    var path = '/scripts/' + (url.pathname.split('/').pop() || 'script.txt');
    args.push('--script', path);
    // Only the site's own scripts: a link to the page must not make it fetch from elsewhere.
    if (url.origin !== window.location.origin) {
      console.error('tessera: the script must come from this site: ' + name);
      return;
    }
    addRunDependency('tessera-script');
    fetch(url.href, {cache: 'no-store'})
      .then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      })
      .then(function (text) {
        FS.mkdirTree('/scripts');
        FS.writeFile(path, text);
      })
      .catch(function (e) {
        // The game then names the missing file and ends as with any unreadable script.
        console.error('tessera: cannot fetch the script ' + name + ': ' + e);
      })
      .finally(function () { removeRunDependency('tessera-script'); });
  }

  // The rest of the resources (the other themes' pictures, the fallback fonts), fetched once the
  // game runs, so the first start downloads only what it shows. Its index came with the first
  // part; every file is written before the game hears of any, in one step.
  var REST_INDEX = '/share/tessera-more.json';
  var ROOT = '/share/tessera/';
  function fetchTheRest() {
    var index;
    try {
      index = JSON.parse(FS.readFile(REST_INDEX, {encoding: 'utf8'}));
    } catch (e) {
      index = {};
    }
    if (!index.files || index.files.length === 0) {
      if (Module['keepRest']) Module['keepRest'](null, null);
      return;
    }
    var wait = 1000;
    function attempt() {
      fetch(index.data, {cache: 'no-cache'})
        .then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        })
        .then(function (buffer) {
          if (buffer.byteLength !== index.size) {
            throw new Error(buffer.byteLength + ' bytes where ' + index.size + ' were expected');
          }
          if (typeof ABORT !== 'undefined' && ABORT) return;
          var bytes = new Uint8Array(buffer);
          index.files.forEach(function (f) {
            var path = ROOT + f.path;
            FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
            FS.writeFile(path, bytes.subarray(f.offset, f.offset + f.size));
          });
          tell('tessera: the rest of the resources is here (' + index.files.length + ' files)');
          Module['ccall']('tessera_more_arrived', null, [], []);
          // The page keeps it for offline (web/index.html), so it is downloaded once.
          if (Module['keepRest']) Module['keepRest'](index.data, buffer);
        })
        .catch(function (e) {
          // The game plays on without them and waits where it needs one; the network may return.
          console.warn('tessera: the rest of the resources did not come (' + e + '); trying again');
          setTimeout(attempt, wait);
          wait = Math.min(2 * wait, 30000);
        });
    }
    attempt();
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], [mountSaves, fetchScript]);
  Module['postRun'] = [].concat(Module['postRun'] || [], [fetchTheRest]);
})();
