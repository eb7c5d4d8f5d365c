// The page around the game (put in front of the program in daxo.js): the
// files kept in the page's storage, keys, the mouse and touch, the screen
// shown, tones, the files panel and the print page.  The program calls the
// methods of daxoPage from its host (browser_host.cpp).

var daxoPage = {
  input: [],        // events for the program, oldest first
  waiting: null,    // the end of the program's present wait
  audio: null,
  lastTone: null,
  over: false,     // the program has ended
  mouse: { buttons: '00', x: -1, y: -1 },

  // --- waits -------------------------------------------------------------
  push: function (event) {
    this.input.push(event);
    if (this.waiting && this.waiting.onInput) this.waiting.finish();
  },
  // The program waits for input and has read all there was: a person's next
  // key is read, not thrown away.
  ready: function () { return this.waiting !== null && this.waiting.onInput && this.input.length === 0; },
  nextInput: function () { return this.input.length ? this.input.shift() : null; },
  // ms < 0: until input.  No timer runs while nothing can change.
  rests: 0,         // waits that gave the page back, counted for the benchmark
  rest: function (ms, wakeOnInput, wakeUp) {
    this.rests += 1;
    if (wakeOnInput && this.input.length) { wakeUp(); return; }
    var self = this;
    var wait = { onInput: wakeOnInput, timer: null };
    wait.finish = function () {
      if (self.waiting !== wait) return;
      self.waiting = null;
      if (wait.timer !== null) clearTimeout(wait.timer);
      wakeUp();
    };
    if (ms >= 0) wait.timer = setTimeout(wait.finish, ms);
    this.waiting = wait;
  },

  // --- files -------------------------------------------------------------
  dir: '/daxo',
  storeFiles: function (done) {
    var self = this;
    FS.syncfs(false, function () { self.showFiles(); done(); });
  },
  fileNames: function () {
    var self = this;
    return FS.readdir(this.dir).filter(function (name) {
      if (name === '.' || name === '..' || name === 'DAXO.CFG' || /\.NEW$/.test(name)) return false;
      return FS.isFile(FS.stat(self.dir + '/' + name).mode);
    }).sort();
  },
  urls: [],
  showFiles: function () {
    var list = document.getElementById('file-list');
    if (!list) return;
    this.urls.forEach(function (u) { URL.revokeObjectURL(u); });
    this.urls = [];
    list.textContent = '';
    var names = this.fileNames();
    var panel = document.getElementById('files');
    if (panel.hidden !== (names.length === 0)) {
      panel.hidden = names.length === 0;
      this.fit();
    }
    for (var i = 0; i < names.length; ++i) {
      var bytes = FS.readFile(this.dir + '/' + names[i]);
      var url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain; charset=Shift_JIS' }));
      this.urls.push(url);
      var a = document.createElement('a');
      a.href = url;
      a.download = names[i];
      a.textContent = names[i];
      var item = document.createElement('li');
      item.appendChild(a);
      item.appendChild(document.createTextNode(' ' + bytes.length + ' B'));
      list.appendChild(item);
    }
  },

  // The map of the sums (an HTML table the program makes); empty: none yet.
  showFacts: function (html) {
    var panel = document.getElementById('facts');
    if (!panel) return;
    document.getElementById('facts-map').innerHTML = html;
    panel.hidden = html === '';
  },

  // --- the screen ----------------------------------------------------------
  showText: function (text) { document.getElementById('screen-text').textContent = text; },
  // The frame's pixels (0xAARRGGBB, little-endian in memory) in the rectangle
  // that changed, into the canvas.
  image: null,
  showPixels: function (frame, x, y, width, height) {
    var canvas = document.getElementById('screen');
    if (!this.image) this.image = canvas.getContext('2d').createImageData(640, 400);
    var out = this.image.data;
    for (var row = y; row < y + height; ++row) {
      for (var i = row * 640 + x, end = i + width; i < end; ++i) {
        var at = i * 4;
        out[at] = frame[at + 2];
        out[at + 1] = frame[at + 1];
        out[at + 2] = frame[at];
        out[at + 3] = 255;
      }
    }
    canvas.getContext('2d').putImageData(this.image, 0, 0, x, y, width, height);
  },
  // The frame in whole steps of the device's pixels, as large as the window allows.
  fit: function () {
    var canvas = document.getElementById('screen');
    var ratio = window.devicePixelRatio || 1;
    var room = document.getElementById('files').hidden ? 24 : 240;
    var across = Math.max(1, window.innerWidth - room) * ratio / 640;
    var down = Math.max(1, window.innerHeight - 64) * ratio / 400;
    var scale = Math.max(1, Math.floor(Math.min(across, down)));
    canvas.style.width = (640 * scale / ratio) + 'px';
    canvas.style.height = (400 * scale / ratio) + 'px';
  },
  pointer: function (shown) { document.getElementById('screen').style.cursor = shown ? 'default' : 'none'; },

  // --- sound ---------------------------------------------------------------
  // Browsers let a page sound only after the player's first key or click.
  startAudio: function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!this.audio && Context) {
      this.audio = new Context();
      this.sounding(0);
    }
  },
  sampleRate: function () { return this.audio ? this.audio.sampleRate : 0; },
  // A running context costs the page a little all the time: it runs only
  // while something sounds, and is suspended a moment after the last sound ends.
  soundUntil: 0,
  quietTimer: null,
  sounding: function (seconds) {
    var a = this.audio;
    var self = this;
    if (a.state === 'suspended') a.resume();
    this.soundUntil = Math.max(this.soundUntil, a.currentTime + seconds);
    if (this.quietTimer !== null) clearTimeout(this.quietTimer);
    this.quietTimer = setTimeout(function () {
      self.quietTimer = null;
      if (a.currentTime >= self.soundUntil) a.suspend();
      else self.sounding(0);
    }, (this.soundUntil - a.currentTime) * 1000 + 200);
  },
  // A new tone starts at once; the one still sounding fades out under it.
  tonesPlayed: 0,
  tone: function (samples) {
    var a = this.audio;
    if (!a || samples.length === 0) return;
    this.tonesPlayed += 1;
    var buffer = a.createBuffer(1, samples.length, a.sampleRate);
    buffer.copyToChannel(samples, 0);
    var source = a.createBufferSource();
    var gain = a.createGain();
    source.buffer = buffer;
    source.connect(gain).connect(a.destination);
    if (this.lastTone) {
      this.lastTone.gain.gain.setValueAtTime(1, a.currentTime);
      this.lastTone.gain.gain.linearRampToValueAtTime(0, a.currentTime + 0.003);
      this.lastTone.source.stop(a.currentTime + 0.004);
    }
    this.sounding(buffer.duration);
    source.start();
    this.lastTone = { source: source, gain: gain };
  },
  // The console's bell: the short beep of the DOS machines' speaker.
  bell: function (count) {
    var a = this.audio;
    if (!a) return;
    this.sounding(Math.min(count, 4) * 0.15);
    for (var i = 0; i < Math.min(count, 4); ++i) {
      var at = a.currentTime + i * 0.15;
      var osc = a.createOscillator();
      var gain = a.createGain();
      osc.type = 'square';
      osc.frequency.value = 2000;
      gain.gain.value = 0.08;
      osc.connect(gain).connect(a.destination);
      osc.start(at);
      osc.stop(at + 0.1);
    }
  },

  // --- printing ------------------------------------------------------------
  print: function (pageSize, html) {
    document.getElementById('print-size').textContent =
      '@page { size: ' + pageSize + '; margin: 0 }';
    document.getElementById('print').innerHTML = html;
    window.print();
  },

  // --- the end -------------------------------------------------------------
  ended: function (code) {
    this.over = true;
    document.getElementById('hint').textContent =
      'DAXO は終わりました。キーかクリックでもう一度始まります。 DAXO has ended: press a key or click to start again.';
  },
  restart: function () { location.reload(); },

  // --- input -----------------------------------------------------------------
  namedKeys: ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter', 'Tab', 'Backspace',
    'Escape', 'Delete', 'Insert', 'Home', 'End', 'PageUp', 'PageDown',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10'],
  keyDown: function (e) {
    if (e.isComposing || e.keyCode === 229) return;  // the IME has the key
    if (e.ctrlKey || e.metaKey || e.altKey) return;  // the browser's own shortcuts
    this.startAudio();
    if (this.over) { e.preventDefault(); this.restart(); return; }
    if (Array.from(e.key).length === 1) {
      this.push('t' + e.key);
    } else if (this.namedKeys.indexOf(e.key) >= 0) {
      this.push('k' + e.key);
    } else {
      return;
    }
    e.preventDefault();
  },
  // Where a pointer is on the 640 × 400 frame: the pixel, which is what the
  // game's mouse units are (8 a column, 16 a row).
  mouseAt: function (e, buttons) {
    var canvas = document.getElementById('screen');
    var r = canvas.getBoundingClientRect();
    var px = Math.floor((e.clientX - r.left) * 640 / r.width);
    var py = Math.floor((e.clientY - r.top) * 400 / r.height);
    var x = Math.max(0, Math.min(639, px));
    var y = Math.max(0, Math.min(399, py));
    if (buttons === this.mouse.buttons && x === this.mouse.x && y === this.mouse.y) return;
    this.mouse = { buttons: buttons, x: x, y: y };
    this.push('m' + buttons + x + ',' + y);
  },
  pointerEvent: function (e) {
    var b = e.buttons;
    if (e.pointerType === 'touch') b = e.type === 'pointerup' || e.type === 'pointercancel' ? 0 : 1;
    if (e.type === 'pointerdown') {
      this.startAudio();
      this.focusKeys();
      if (this.over) { this.restart(); return; }
    }
    this.mouseAt(e, (b & 1 ? '1' : '0') + (b & 2 ? '1' : '0'));
    e.preventDefault();
  },

  // The keys' field holds one selected space: a selection shows no caret, so
  // nothing blinks (a blinking caret would wake the page twice a second),
  // and what is typed replaces it.
  emptyKeys: function () {
    var keys = document.getElementById('keys');
    keys.value = ' ';
    keys.select();
  },
  focusKeys: function () {
    document.getElementById('keys').focus({ preventScroll: true });
    this.emptyKeys();
  },

  setUp: function () {
    var self = this;
    var keys = document.getElementById('keys');
    keys.addEventListener('keydown', function (e) { self.keyDown(e); });
    // An IME's characters (the full-width digits too) arrive when composed.
    keys.addEventListener('compositionend', function (e) {
      if (e.data) self.push('t' + e.data);
      self.emptyKeys();
    });
    keys.addEventListener('input', function (e) {
      if (!e.isComposing && e.inputType !== 'insertCompositionText' && e.data) self.push('t' + e.data);
      if (!e.isComposing) self.emptyKeys();
    });
    document.addEventListener('keydown', function (e) {
      if (e.target !== keys && !e.ctrlKey && !e.metaKey && !e.altKey && e.key !== 'F12') {
        self.focusKeys();
        self.keyDown(e);
      }
    });
    var canvas = document.getElementById('screen');
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function (type) {
      canvas.addEventListener(type, function (e) { self.pointerEvent(e); });
    });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    window.addEventListener('resize', function () { self.fit(); });
    this.fit();
    this.focusKeys();
  },

  args: function () {
    var query = location.search.slice(1).replace(/\+/g, ' ');
    if (!query) return [];
    try { query = decodeURIComponent(query); } catch (e) { return []; }
    return [query];
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(daxoPage.dir);
  FS.mount(IDBFS, {}, daxoPage.dir);
  FS.chdir(daxoPage.dir);
  addRunDependency('daxo-files');
  FS.syncfs(true, function (err) {
    if (err) console.warn('DAXO: the stored files could not be read', err);
    removeRunDependency('daxo-files');
  });
});
Module.onRuntimeInitialized = function () {
  daxoPage.setUp();
  daxoPage.showFiles();
  callMain(daxoPage.args());
};
