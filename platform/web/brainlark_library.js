// The page's side of the web backend (see web_page.h). State shared with
// the page lives in Module.bl, made by pre.js.
mergeInto(LibraryManager.library, {
  bl_page_update: function(ptr, x, y, w, h) {
    var bl = Module.bl;
    var view = new Uint8ClampedArray(HEAPU8.buffer, ptr, 640 * 350 * 4);
    bl.pageContext.putImageData(new ImageData(view, 640, 350), 0, 0, x, y, w, h);
  },

  bl_render: function(x, y, w, h, border, sharp, whole, dx, dy, dw, dh) {
    var bl = Module.bl, canvas = Module.canvas;
    // Desynchronized: the browser spends less on each frame.
    var context = canvas.getContext('2d', {alpha: false, desynchronized: true});
    if (whole) {
      // The bars around the page.
      context.fillStyle = '#' + (0x1000000 + border).toString(16).slice(1);
      if (y > 0) { context.fillRect(0, 0, canvas.width, y); context.fillRect(0, y + h, canvas.width, canvas.height - y - h); }
      if (x > 0) { context.fillRect(0, 0, x, canvas.height); context.fillRect(x + w, 0, canvas.width - x - w, canvas.height); }
    }
    var source = bl.page;
    if (!sharp && (w % 640 != 0 || h % 350 != 0)) {
      // Whole pixels first, kept between frames so only what changed is
      // enlarged again; then smoothly to the size: sharp, yet even.
      var sx = Math.max(1, Math.ceil(w / 640)), sy = Math.max(1, Math.ceil(h / 350));
      if (!bl.mid || bl.mid.width != 640 * sx || bl.mid.height != 350 * sy) {
        bl.mid = document.createElement('canvas');
        bl.mid.width = 640 * sx;
        bl.mid.height = 350 * sy;
        bl.midContext = bl.mid.getContext('2d', {alpha: false});
        bl.midContext.imageSmoothingEnabled = false;
        bl.midContext.drawImage(bl.page, 0, 0, bl.mid.width, bl.mid.height);
        whole = 1;
      } else if (dw > 0 && dh > 0) {
        bl.midContext.drawImage(bl.page, dx, dy, dw, dh, dx * sx, dy * sy, dw * sx, dh * sy);
      }
      source = bl.mid;
      // A plain linear step, as the desktop's: an axis enlarged by a whole
      // number maps pixel to pixel and stays sharp; the browser's better
      // filters soften the text.
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'low';
    } else {
      context.imageSmoothingEnabled = false;
    }
    if (w <= 0 || h <= 0) return;
    if (whole) {
      context.drawImage(source, x, y, w, h);
      return;
    }
    if (dw <= 0 || dh <= 0) return;
    // Only the changed area, drawn as part of the whole image so the smooth
    // scaling at its edges is exactly that of a full frame; a blinking
    // cursor costs a few hundred pixels, not the whole canvas.
    var left = Math.max(x, Math.floor(x + dx * w / 640) - 2), top = Math.max(y, Math.floor(y + dy * h / 350) - 2);
    var right = Math.min(x + w, Math.ceil(x + (dx + dw) * w / 640) + 2);
    var bottom = Math.min(y + h, Math.ceil(y + (dy + dh) * h / 350) + 2);
    context.save();
    context.beginPath();
    context.rect(left, top, right - left, bottom - top);
    context.clip();
    context.drawImage(source, x, y, w, h);
    context.restore();
  },

  bl_canvas_box: function(left, top, width, height) {
    var box = Module.canvas.getBoundingClientRect();
    HEAPF64[left >> 3] = box.left;
    HEAPF64[top >> 3] = box.top;
    HEAPF64[width >> 3] = box.width;
    HEAPF64[height >> 3] = box.height;
  },

  bl_fit_canvas: function(width, height) {
    var canvas = Module.canvas, box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(box.width * ratio)), h = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width != w) canvas.width = w;
    if (canvas.height != h) canvas.height = h;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
  },

  bl_sleep__deps: ['$Asyncify'],
  bl_sleep: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var bl = Module.bl, timer = 0, done = false;
      // The first wait for input: the main screen is up.
      if (!bl.firstWaitAt) bl.firstWaitAt = performance.now();
      function finish(value) {
        if (done) return;
        done = true;
        if (timer) clearTimeout(timer);
        bl.wake = null;
        bl.idle = false;
        try {
          wakeUp(value);
        } catch (e) {
          // The game ended (exit() unwinds the stack by throwing); the page
          // has been told through Module.onExit already.
          if (!(e && e.name == 'ExitStatus')) throw e;
        }
      }
      bl.wake = function() { finish(1); };
      if (ms >= 0) timer = setTimeout(function() { finish(0); }, ms);
      else bl.idle = true;  // nothing to do until the page gives input or time
    });
  },

  bl_render_later: function(ms) {
    var bl = Module.bl;
    if (bl.renderTimer) return;
    bl.renderTimer = setTimeout(function() {
      bl.renderTimer = 0;
      if (bl.running) Module._bl_render_due();
    }, Math.max(0, ms));
  },

  bl_wake: function() {
    // Called from event handlers inside compiled code: resume the game only
    // once they have returned.
    var wake = Module.bl.wake;
    if (wake) Promise.resolve().then(wake);
  },

  bl_quit_requested: function() { return Module.bl.quit ? 1 : 0; },

  bl_take_tick: function() {
    var bl = Module.bl;
    if (bl.ticksToRun <= 0) return 0;
    bl.ticksToRun--;
    return 1;
  },

  bl_play_tones: function(pairs, count, tickSeconds) {
    var notes = [];
    for (var i = 0; i < count; i++) notes.push([HEAP32[(pairs >> 2) + 2 * i], HEAP32[(pairs >> 2) + 2 * i + 1]]);
    Module.bl.speaker.play(notes, tickSeconds);
  },

  bl_stop_tones: function() { Module.bl.speaker.stop(); },

  bl_show_fatal: function(message) { Module.bl.fatal(UTF8ToString(message)); },

  bl_toggle_fullscreen: function() { Module.bl.toggleFullscreen(); },

  bl_game_in_progress: function(inProgress) { Module.bl.gameInProgress = !!inProgress; },

  bl_text_field: function(active, text, cursor, x0, y0, x1, y1, digits) {
    var bl = Module.bl;
    if (!bl.typing) return;
    if (active) bl.typing.show(UTF8ToString(text), cursor, x0, y0, x1, y1, !!digits);
    else bl.typing.hide();
  },
});
