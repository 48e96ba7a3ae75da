// The page around the game (given to emcc with --pre-js).
//
// The address picks what runs, as the command line does on a desktop:
//   inkshield.html                    the game
//   inkshield.html?level=N            the game, straight into level N (0-based)
//   inkshield.html?script=URL         `inkshield script` on the flow script at URL
//   inkshield.html?arg=sim&arg=--level&arg=3 ...   any command line, one `arg` each
//   ...&frames=K                      the game stops after K frames, its last one shown
// `script` and `arg` may be given together: the script's file comes first, after "script".
// What a command prints is kept in inkshield.output (and the console); inkshield.done is
// set once it has returned, with its exit code in inkshield.exitCode.
//
// The data folder (SDL's preference folder, under /libsdl) lives in the browser's
// IndexedDB: it is read back before the game starts and written out after every change
// to the store, when the page is hidden and when it is left.
var inkshield = (function () {
  var page = { output: [], done: false, exitCode: null, ready: false, stopped: false };
  var query = new URLSearchParams(location.search);
  var args = query.getAll('arg');
  if (query.has('level')) args = ['--level', query.get('level')].concat(args);
  var scriptUrl = query.get('script');
  if (scriptUrl) args = ['script', '/run/script.json'].concat(args);

  var status = document.getElementById('status');
  function setStatus(text) { if (status) status.textContent = text || ''; if (!text && status) status.remove(); }
  function keep(line) { page.output.push(line); console.log(line); }

  Module.canvas = document.getElementById('canvas');
  Module.arguments = args;
  Module.noInitialRun = true;
  Module.print = keep;
  Module.printErr = function (line) { page.output.push(line); console.warn(line); };
  Module.setStatus = function (text) { if (text) setStatus(text); };

  // One copy-out at a time; a write during one asks for another after it.
  var persisting = false, again = false;
  Module.inkshieldPersist = function () {
    if (persisting) { again = true; return; }
    persisting = true;
    FS.syncfs(false, function (error) {
      persisting = false;
      if (error) console.warn('inkshield: the data folder could not be saved: ' + error);
      if (again) { again = false; Module.inkshieldPersist(); }
    });
  };
  page.persisted = function () { return !persisting && !again; };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.inkshieldPersist();
  });
  window.addEventListener('pagehide', function () { Module.inkshieldPersist(); });

  // Beside the assets' loader, which the build put in preRun before this file.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/libsdl');
    FS.mount(IDBFS, {}, '/libsdl');
    addRunDependency('inkshield-data');
    FS.syncfs(true, function (error) {
      if (error) console.warn('inkshield: the saved data folder could not be read: ' + error);
      removeRunDependency('inkshield-data');
    });
    if (scriptUrl) {
      addRunDependency('inkshield-script');
      fetch(scriptUrl).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      }).then(function (text) {
        FS.mkdir('/run');
        FS.writeFile('/run/script.json', text);
      }).catch(function (error) {
        keep('inkshield: the script ' + scriptUrl + ' cannot be fetched: ' + error.message);
      }).then(function () { removeRunDependency('inkshield-script'); });
    }
  });

  // Frame figures from the game's loop: each frame's interval and the time it took.
  var frames = [], framesShown = 0, lastFrame = Number(query.get('frames')) || 0;
  Module.inkshieldFrame = function (intervalMs, workMs) {
    if (++framesShown === lastFrame) {
      Module.pauseMainLoop();
      page.stopped = true;
    }
    frames.push([intervalMs, workMs]);
    if (frames.length > 36000) frames.splice(0, frames.length - 36000);
  };
  page.resetFrameStats = function () { frames = []; };
  page.frameStats = function () {
    var n = frames.length;
    if (!n) return { frames: 0 };
    var intervals = frames.map(function (f) { return f[0]; }).sort(function (a, b) { return a - b; });
    var work = frames.map(function (f) { return f[1]; }).sort(function (a, b) { return a - b; });
    var sum = function (a) { return a.reduce(function (s, v) { return s + v; }, 0); };
    var at = function (a, q) { return a[Math.min(n - 1, Math.floor(q * n))]; };
    return { frames: n, fps: 1000 * n / sum(intervals), intervalMsP95: at(intervals, 0.95),
             workMsMean: sum(work) / n, workMsP95: at(work, 0.95), workMsMax: work[n - 1] };
  };

  // The phone's back gesture steps back in the page's history: it is turned into the
  // back key, and the step is put back so that the next gesture comes here too.
  page.back = function () { Module._inkshield_back_key(); };
  history.pushState({ inkshield: true }, '');
  window.addEventListener('popstate', function () {
    page.back();
    history.pushState({ inkshield: true }, '');
  });
  Module.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  Module.onRuntimeInitialized = function () {
    setStatus('');
    page.ready = true;
    // A command returns its exit code; the game's window loop never returns.
    var code = Module.callMain(args);
    if (typeof code === 'number') {
      page.exitCode = code;
      page.done = true;
      Module.inkshieldPersist();
    }
  };
  return page;
})();
