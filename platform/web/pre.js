// Start-up glue of the web build, run before the game: the player's files
// in IndexedDB, the bundled files beside them, the game's environment from
// the page's address, and what happens when the game ends.
//
// The game works in /play, a folder kept in IndexedDB (IDBFS): settings and
// high scores (.BLC), saved games (.SAV) and databases the player added
// survive a reload. The bundled files are packed in at /bundle and copied
// into /play when they are missing or differ from the bundle.
//
// Address parameters: db=NAME plays NAME.BLD; seed, time (YYYY-MM-DD
// HH:MM:SS), clock=manual and scaling=sharp become BL_SEED, BL_TIME,
// BL_CLOCK and BL_SCALING.
Module.noInitialRun = true;
Module.bl = {
  quit: false, idle: false, wake: null, ticksToRun: 0, database: 'BRAINLRK',
  running: false, ended: false,
};

(function() {
  var bl = Module.bl;
  // The game's page at its own size; the screen canvas shows it enlarged.
  bl.page = document.createElement('canvas');
  bl.page.width = 640;
  bl.page.height = 350;
  bl.pageContext = bl.page.getContext('2d');
  var params = new URLSearchParams(typeof location != 'undefined' ? location.search : '');
  var page = Module.blPage || {};
  var Folder = '/play', Bundle = '/bundle';
  var syncing = false, dirtyAgain = false, syncWaiters = [];

  // Writes /play to IndexedDB; done is called once it is stored.
  bl.sync = function(done) {
    if (done) syncWaiters.push(done);
    if (syncing) { dirtyAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) console.warn('Brainlark: could not store the files in the browser:', error);
      if (dirtyAgain) { dirtyAgain = false; bl.sync(); return; }
      var waiters = syncWaiters;
      syncWaiters = [];
      waiters.forEach(function(w) { w(error); });
    });
  };

  // Off while the stored files are read in: storing the folder half-read
  // would delete from IndexedDB whatever had not arrived yet.
  var tracking = false, pending = 0;
  function changed(path) {
    if (!tracking || typeof path != 'string' || path.indexOf(Folder + '/') != 0) return;
    // Stored shortly after the game's writes, once it yields.
    if (!pending) pending = setTimeout(function() { pending = 0; bl.sync(); }, 0);
  }

  // Only the game's own file names; anything else is refused.
  bl.safeName = function(name) {
    var base = String(name).replace(/^.*[\\\/]/, '').toUpperCase();
    return /^[A-Z0-9_\-]{1,32}\.(BLD|BLI|PCX|BLC|SAV)$/.test(base) ? base : '';
  };

  // The sample quiz's own files are put back from the bundle at each start.
  bl.isBundled = function(name) {
    try { FS.stat(Bundle + '/' + name); return true; } catch (e) { return false; }
  };

  bl.readFile = function(name) {
    try { return FS.readFile(Folder + '/' + name); } catch (e) { return null; }
  };
  bl.writeFile = function(name, bytes) { FS.writeFile(Folder + '/' + name, bytes); };

  function sameBytes(a, b) {
    if (!a || !b || a.length != b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] != b[i]) return false;
    return true;
  }

  function copyBundle() {
    FS.readdir(Bundle).forEach(function(name) {
      if (name == '.' || name == '..') return;
      var bytes = FS.readFile(Bundle + '/' + name);
      if (!sameBytes(bytes, bl.readFile(name))) FS.writeFile(Folder + '/' + name, bytes);
    });
  }

  function chooseDatabase() {
    var wanted = (params.get('db') || '').toUpperCase();
    if (!wanted) {
      try { wanted = localStorage.getItem('brainlark-db') || ''; } catch (e) {}
    }
    if (wanted && bl.readFile(wanted + '.BLD')) return wanted;
    return 'BRAINLRK';
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    var env = {seed: 'BL_SEED', time: 'BL_TIME', clock: 'BL_CLOCK', scaling: 'BL_SCALING'};
    Object.keys(env).forEach(function(key) {
      if (params.has(key)) ENV[env[key]] = params.get(key);
    });
    FS.mkdir(Folder);
    FS.mount(IDBFS, {}, Folder);
    addRunDependency('bl-files');
    FS.syncfs(true, function(error) {
      if (error) console.warn('Brainlark: could not read the files stored in the browser:', error);
      removeRunDependency('bl-files');
    });
    // Everything the game writes goes to IndexedDB soon after.
    ['close', 'rename', 'unlink'].forEach(function(name) {
      var original = FS[name];
      FS[name] = function(a, b) {
        var result = original.apply(FS, arguments);
        changed(name == 'close' ? a && a.path : name == 'rename' ? b : a);
        return result;
      };
    });
  });

  Module.onRuntimeInitialized = function() {
    tracking = true;
    copyBundle();
    FS.chdir(Folder);
    bl.database = chooseDatabase();
    bl.sync();
    bl.running = true;
    if (page.started) page.started(bl.database);
    Module.callMain([bl.database]);
  };

  Module.onExit = function(code) {
    bl.running = false;
    bl.ended = true;
    bl.sync(function() {
      var after = bl.afterQuit;
      bl.afterQuit = null;
      if (after) after();
      else if (page.ended) page.ended(code);
    });
  };

  Module.onAbort = function(what) {
    bl.running = false;
    bl.ended = true;
    bl.fatal('The game stopped unexpectedly (' + what + ').');
  };

  bl.fatal = function(message) {
    if (page.fatal) page.fatal(message);
    else console.error(message);
  };

  bl.toggleFullscreen = function() {
    if (page.toggleFullscreen) page.toggleFullscreen();
  };

  // Asks the game to quit as closing the window would; then runs done once
  // its settings are stored. With nothing running done runs at once.
  bl.requestQuit = function(done) {
    if (!bl.running) { if (done) bl.sync(done); return; }
    bl.afterQuit = done;
    bl.quit = true;
    if (bl.wake) bl.wake();
  };

  // Tests: lets n timer ticks pass on the manual clock.
  bl.advance = function(n) {
    bl.ticksToRun += n;
    if (bl.wake) bl.wake();
  };

  // The speaker: a square wave, running only while notes are due.
  bl.speaker = {
    context: null, oscillator: null, gain: null, suspendTimer: 0,
    unlock: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      if (!this.context) {
        this.context = new Context();
        this.gain = this.context.createGain();
        this.gain.gain.value = 0;
        this.gain.connect(this.context.destination);
        this.oscillator = this.context.createOscillator();
        this.oscillator.type = 'square';
        this.oscillator.connect(this.gain);
        this.oscillator.start();
        this.context.suspend();
      }
    },
    play: function(notes, tickSeconds) {
      if (!this.context) return;
      var self = this, context = this.context;
      clearTimeout(this.suspendTimer);
      context.resume();
      var at = context.currentTime + 0.01, level = this.gain.gain, frequency = this.oscillator.frequency;
      level.cancelScheduledValues(0);
      frequency.cancelScheduledValues(0);
      level.setValueAtTime(0, context.currentTime);
      notes.forEach(function(note) {
        if (note[1] > 0 && note[1] < 20000) {
          frequency.setValueAtTime(note[1], at);
          level.setValueAtTime(0.08, at);
        } else {
          level.setValueAtTime(0, at);
        }
        at += note[0] * tickSeconds;
      });
      level.setValueAtTime(0, at);
      this.suspendTimer = setTimeout(function() { context.suspend(); },
                                     (at - context.currentTime) * 1000 + 200);
    },
    stop: function() {
      if (!this.context) return;
      this.gain.gain.cancelScheduledValues(0);
      this.gain.gain.setValueAtTime(0, this.context.currentTime);
    },
  };
})();
