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
    var writes = {};
    Object.keys(journalWrites).forEach(function(name) { writes[name] = journalWrites[name]; });
    FS.syncfs(false, function(error) {
      syncing = false;
      if (!error) forgetJournaled(writes);
      if (error) console.warn('Brainlark: could not store the files in the browser:', error);
      if (dirtyAgain) { dirtyAgain = false; bl.sync(); return; }
      var waiters = syncWaiters;
      syncWaiters = [];
      waiters.forEach(function(w) { w(error); });
    });
  };

  // IndexedDB stores asynchronously: a write still on its way when the tab
  // closes or reloads is lost. So each of the game's files is also put into
  // localStorage (which the browser keeps at once) the moment the game
  // writes, removes or renames it, and taken out again once IndexedDB has
  // it; at the next start whatever is still there is laid over the folder.
  var JournalKey = 'brainlark-file:', JournalLimit = 512 * 1024;
  var journalWrites = {};  // name -> writes journaled so far

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function journal(name) {
    var bytes = bl.readFile(name);
    try {
      if (bytes && bytes.length > JournalLimit) localStorage.removeItem(JournalKey + name);
      else localStorage.setItem(JournalKey + name, bytes ? 'b' + toBase64(bytes) : 'x');
      journalWrites[name] = (journalWrites[name] || 0) + 1;
    } catch (e) {}  // no localStorage, or it is full: IndexedDB alone then
  }

  // Lays the journal over the folder read from IndexedDB.
  function replayJournal() {
    var keys = [];
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var key = localStorage.key(i);
        if (key && key.indexOf(JournalKey) == 0) keys.push(key);
      }
    } catch (e) { return; }
    keys.forEach(function(key) {
      var name = key.slice(JournalKey.length), entry = localStorage.getItem(key) || '';
      if (bl.safeName(name) != name) return;
      try {
        if (entry == 'x') FS.unlink(Folder + '/' + name);
        else if (entry[0] == 'b') FS.writeFile(Folder + '/' + name, fromBase64(entry.slice(1)));
      } catch (e) {}
      journalWrites[name] = 1;
    });
  }

  // After IndexedDB took the folder: what it has need not be journaled.
  function forgetJournaled(writes) {
    Object.keys(writes).forEach(function(name) {
      if (journalWrites[name] != writes[name]) return;  // written again meanwhile
      delete journalWrites[name];
      try { localStorage.removeItem(JournalKey + name); } catch (e) {}
    });
  }

  // Off while the stored files are read in: storing the folder half-read
  // would delete from IndexedDB whatever had not arrived yet.
  var tracking = false, pending = 0;
  function changed(path) {
    if (!tracking || typeof path != 'string') return;
    // rename and unlink get the game's own paths, relative to its folder.
    if (path[0] != '/') path = FS.cwd().replace(/\/$/, '') + '/' + path.replace(/^\.\//, '');
    if (path.indexOf(Folder + '/') != 0) return;
    var name = path.slice(Folder.length + 1);
    if (bl.safeName(name) == name) journal(name);
    // Stored in IndexedDB shortly after the game's writes, once it yields.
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
      replayJournal();
      removeRunDependency('bl-files');
    });
    // Everything the game writes is kept at once and goes to IndexedDB soon
    // after (files opened for reading only are of no concern).
    ['close', 'rename', 'unlink'].forEach(function(name) {
      var original = FS[name];
      FS[name] = function(a, b) {
        var result = original.apply(FS, arguments);
        if (name == 'close') { if (a && (a.flags & 3)) changed(a.path); }
        else if (name == 'rename') { changed(a); changed(b); }
        else changed(a);
        return result;
      };
    });
  });

  Module.onRuntimeInitialized = function() {
    copyBundle();  // stored below, not journaled: the bundle is there at every start
    tracking = true;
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

  // ---- Touch screens and phone keyboards ----

  // PC keys the page presses for the player.
  bl.keys = {esc: 0x01, backspace: 0x0E, enter: 0x1C, f1: 0x3B, end: 0x14F, left: 0x14B};
  bl.pressKey = function(key) { if (bl.running) Module._bl_page_key(key); };
  // A tap at a screen pixel, as a finger's.
  bl.tap = function(x, y) {
    if (!bl.running) return;
    Module._bl_touch_finger(x, y, 1);
    Module._bl_touch_finger(x, y, 0);
  };
  // The controls a finger may mean now: menu items and the top window's.
  bl.targets = function() {
    if (!bl.running) return [];
    return UTF8ToString(Module._bl_touch_targets()).split('\n').filter(Boolean).map(function(line) {
      var f = line.split('\t');
      return {menuItem: f[0] == '1', left: +f[1], top: +f[2], right: +f[3], bottom: +f[4],
              x: +f[5], y: +f[6], label: f.slice(7).join('\t').trim()};
    });
  };

  // The phone's keyboard: an input kept off sight over the game's edit field
  // while one takes typing. What is typed into it goes to the game as keys;
  // what the field holds is mirrored back, so the keyboard's own editing
  // (Backspace, suggestions) works on the right text.
  bl.typing = (function() {
    var input = null, sent = '', caret = 0, wanted = false, blurTimer = 0, composing = false;
    function make() {
      if (input || !Module.canvas || !Module.canvas.parentNode) return input;
      input = document.createElement('input');
      input.type = 'text';
      input.id = 'typing';
      input.setAttribute('autocomplete', 'off');
      input.setAttribute('autocorrect', 'off');
      input.setAttribute('autocapitalize', 'none');
      input.setAttribute('spellcheck', 'false');
      input.setAttribute('enterkeyhint', 'done');
      input.setAttribute('aria-label', 'Typing for the game');
      // 16px: smaller text makes phones zoom in on the field.
      input.style.cssText = 'position:absolute;opacity:0;border:0;padding:0;margin:0;background:transparent;' +
          'color:transparent;caret-color:transparent;font-size:16px;pointer-events:none;outline:none;';
      Module.canvas.parentNode.appendChild(input);
      input.addEventListener('input', apply);
      input.addEventListener('compositionstart', function() { composing = true; });
      input.addEventListener('compositionend', function() { composing = false; apply(); });
      return input;
    }
    function setValue(text, cursor) {
      input.value = text;
      sent = text;
      caret = cursor;
      try { input.setSelectionRange(cursor, cursor); } catch (e) {}
    }
    // What the keyboard changed since the game last had it, as keys.
    function apply() {
      var value = input.value;
      if (value == sent) return;
      var p = 0, n = Math.min(value.length, sent.length);
      while (p < n && value[p] == sent[p]) p++;
      var q = 0;
      while (q < n - p && value[value.length - 1 - q] == sent[sent.length - 1 - q]) q++;
      var removed = sent.length - p - q, added = value.slice(p, value.length - q);
      var at = sent.length - q;
      if (caret != at) {
        bl.pressKey(bl.keys.end);
        for (var i = 0; i < q; i++) bl.pressKey(bl.keys.left);
      }
      for (var j = 0; j < removed; j++) bl.pressKey(bl.keys.backspace);
      for (var k = 0; k < added.length; k++) {
        var c = added.codePointAt(k);
        if (c > 0xFFFF) k++;
        Module._bl_page_char(c);
      }
      sent = value;
      caret = p + added.length;
    }
    return {
      // The game's field: its text, cursor and box (CSS pixels in the canvas).
      show: function(text, cursor, x0, y0, x1, y1, digits) {
        if (!make()) return;
        wanted = true;
        clearTimeout(blurTimer);
        var canvas = Module.canvas;
        input.style.left = (canvas.offsetLeft + x0) + 'px';
        input.style.top = (canvas.offsetTop + y0) + 'px';
        input.style.width = Math.max(1, x1 - x0) + 'px';
        input.style.height = Math.max(1, y1 - y0) + 'px';
        input.inputMode = digits ? 'numeric' : 'text';
        if (!composing && (text != sent || document.activeElement != input)) setValue(text, cursor);
        caret = cursor;
        if (bl.touchScreen && document.activeElement != input) this.focus();
      },
      hide: function() {
        wanted = false;
        clearTimeout(blurTimer);
        // Dialogs follow one another (one player's name, the next one's): the
        // keyboard stays unless no field comes back at once.
        blurTimer = setTimeout(function() {
          if (!wanted && input && document.activeElement == input) {
            input.blur();
            if (Module.canvas) Module.canvas.focus({preventScroll: true});
          }
        }, 150);
      },
      wanted: function() { return wanted; },
      focus: function() { if (make() && wanted) input.focus({preventScroll: true}); },
      focused: function() { return !!input && document.activeElement == input; },
      element: function() { return make(); },
    };
  })();

  // Fingers on the game. A tap is a click where it lands (on the control
  // meant, see bl_touch_land); a finger held on a control holds its button
  // (scroll arrows repeat); a finger that moves drags; a finger held where
  // no control is, or two fingers together, open the page's menu.
  bl.touchScreen = false;
  (function() {
    var HoldMs = 350, MenuMs = 600, Slop = 10;
    var touch = null, ignore = false;
    function land(clientX, clientY, snap) {
      var packed = Module._bl_touch_land(clientX, clientY, snap ? 1 : 0);
      return {x: packed >> 1 & 0xFFF, y: packed >> 13 & 0xFFF, onTarget: (packed & 1) != 0};
    }
    function press() {
      if (!touch || touch.pressed) return;
      touch.pressed = true;
      Module._bl_touch_finger(touch.landing.x, touch.landing.y, 1);
    }
    function openMenu() {
      if (touch) clearTimeout(touch.timer);
      touch = null;
      ignore = true;
      if (page.openMenu) page.openMenu();
    }
    function find(list) {
      for (var i = 0; touch && i < list.length; i++) if (list[i].identifier == touch.id) return list[i];
      return null;
    }
    function start(e) {
      e.preventDefault();
      if (!bl.running) return;
      if (!bl.touchScreen) {
        bl.touchScreen = true;
        if (page.touchScreen) page.touchScreen();
      }
      if (e.touches.length > 1) {
        if (touch && !touch.pressed && !touch.moved) openMenu();
        return;
      }
      ignore = false;
      var t = e.changedTouches[0], landing = land(t.clientX, t.clientY, true);
      touch = {id: t.identifier, x0: t.clientX, y0: t.clientY, landing: landing, pressed: false, moved: false};
      touch.timer = setTimeout(landing.onTarget ? press : openMenu, landing.onTarget ? HoldMs : MenuMs);
    }
    function move(e) {
      e.preventDefault();
      var t = find(e.changedTouches);
      if (!t || ignore) return;
      if (!touch.moved && Math.abs(t.clientX - touch.x0) + Math.abs(t.clientY - touch.y0) < Slop) return;
      touch.moved = true;
      clearTimeout(touch.timer);
      press();
      var at = land(t.clientX, t.clientY, false);
      Module._bl_touch_finger(at.x, at.y, 1);
    }
    function end(e) {
      e.preventDefault();
      var t = find(e.changedTouches);
      if (!t || ignore) return;
      clearTimeout(touch.timer);
      var at = touch.moved ? land(t.clientX, t.clientY, false) : touch.landing;
      press();
      Module._bl_touch_finger(at.x, at.y, 0);
      // Keyboards open only from a gesture: a tap on the game while a field
      // takes typing brings the phone's keyboard back.
      if (bl.typing.wanted() && !bl.typing.focused()) bl.typing.focus();
      touch = null;
    }
    function cancel(e) {
      if (touch && touch.pressed) Module._bl_touch_finger(touch.landing.x, touch.landing.y, 0);
      if (touch) clearTimeout(touch.timer);
      touch = null;
    }
    var canvas = Module.canvas;
    if (!canvas || !canvas.addEventListener) return;
    canvas.addEventListener('touchstart', start, {passive: false});
    canvas.addEventListener('touchmove', move, {passive: false});
    canvas.addEventListener('touchend', end, {passive: false});
    canvas.addEventListener('touchcancel', cancel, {passive: false});
  })();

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
