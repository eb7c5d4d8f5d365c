// The page around the game (put in front of the program in daxo.js): the
// files kept in the page's storage, keys, the mouse and touch, the touch pad,
// the screen shown, what a screen reader is told, tones, the files panel and
// the print page.  The program calls the methods of daxoPage from its host
// (browser_host.cpp).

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
      this.showHint();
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
  showText: function (html) { document.getElementById('screen-text').innerHTML = html; },
  // What changed, for a screen reader: a short line in the polite status
  // region (the same line twice is made to differ, so that it is said again).
  said: '',
  say: function (text) {
    var line = text === this.said ? text + '\u00a0' : text;
    this.said = line;
    document.getElementById('status').textContent = line;
  },
  // Where the player is: the hint line follows it and the device.
  where: 'other',
  place: function (where) {
    this.where = where;
    this.showHint();
  },
  mouseMode: function () { return /(^|[\s,])\/m/i.test(this.args().join(' ')); },
  // Each hint in Japanese, then in English, for the keys, the touch pad and
  // the screen as the mouse (/M on a touch device), for each place; short,
  // so that on a phone it takes two lines (fit keeps the room of the tallest).
  hints: {
    keys: {
      main: ['Enter で始まり、ESC で終わり、D で桁数、TAB で印刷', 'Enter starts, ESC ends, D the digits, TAB the sheets.'],
      game: ['答えの数字を入れる（← → と Enter でも）、ESC でやめる', 'Type each answer digit (or ← → and Enter); ESC stops.'],
      result: ['Enter でつぎへ', 'Press Enter to go on.'],
      menu: ['↑ ↓ で項目、← → で中身、Enter で決まり', '↑ ↓ the item, ← → its value, Enter confirms.'],
      other: ['画面のとおりに：Enter で進み、ESC でもどる', 'As the screen says: Enter goes on, ESC back.'],
    },
    touch: {
      main: ['決定 をタップで始まり、やめる で終わり', 'Tap 決定 to start, やめる to end.'],
      game: ['答えの数字をタップ（← → と 決定 でも）、やめる でやめる', 'Tap each answer digit (or ← → and 決定); やめる stops.'],
      result: ['決定 をタップでつぎへ', 'Tap 決定 to go on.'],
      menu: ['↑ ↓ で項目、← → で中身、決定 で決まり', '↑ ↓ the item, ← → its value, 決定 confirms.'],
      other: ['画面のとおりに：決定 で進み、やめる でもどる', 'As the screen says: 決定 goes on, やめる back.'],
    },
    mouse: {
      main: ['画面の [実行] をタップで始まり、[ESC] で終わり', 'Tap [実行] on the screen to start, [ESC] to end.'],
      game: ['？ の左で下げ右で上げ、？ で決定、長押しでやめる', 'Left of ？ lowers, right raises, ？ confirms; hold to stop.'],
      result: ['画面をタップでつぎへ', 'Tap the screen to go on.'],
      menu: ['画面の項目をタップでかえます', 'Tap the items on the screen to change them.'],
    },
    files: ['Alt+Shift+F でファイルへ、ESC でもどる', 'Alt+Shift+F: the files; ESC: back.'],
    over: ['DAXO は終わりました。キーかタップでもう一度', 'DAXO has ended: a key or a tap starts it again.'],
  },
  hintKind: function () {
    return this.coarse() && this.mouseMode() ? 'mouse' : !document.getElementById('pad').hidden ? 'touch' : 'keys';
  },
  // The hint of a place ('over' once the program has ended), with the files'
  // key when the Files panel is there and the device has keys.
  hintFor: function (kind, where, files) {
    var set = this.hints[kind];
    var text = where === 'over' ? this.hints.over : set[where] || this.hints.touch[where] || set.main;
    if (files && !this.coarse()) text = [text[0] + '。' + this.hints.files[0], text[1] + ' ' + this.hints.files[1]];
    return text;
  },
  showHint: function () {
    this.setHint(this.hintFor(this.hintKind(), this.over ? 'over' : this.where,
      !document.getElementById('files').hidden));
  },
  setHint: function (text) {
    var hint = document.getElementById('hint');
    var ja = document.createElement('span');
    ja.textContent = text[0];
    var en = document.createElement('span');
    en.lang = 'en';
    en.textContent = text[1];
    hint.replaceChildren(ja, document.createTextNode(' · '), en);
  },
  // The room above the screen: the height of the tallest hint the page may
  // show at this width for this kind of device (every place, with the files'
  // key and without), so that the screen keeps its size from place to place
  // and the hint never runs into it; the notice takes the hint's place.
  hintRoomFor: '',
  hintRoom: function () {
    var header = document.querySelector('header');
    var hint = document.getElementById('hint');
    var kind = this.hintKind();
    var key = kind + ' ' + header.clientWidth;
    if (key !== this.hintRoomFor) {
      this.hintRoomFor = key;
      var hidden = hint.hidden;
      hint.hidden = false;
      hint.style.minHeight = '';
      var tallest = 0;
      var self = this;
      ['main', 'game', 'result', 'menu', 'other', 'over'].forEach(function (where) {
        [false, true].forEach(function (files) {
          self.setHint(self.hintFor(kind, where, files));
          tallest = Math.max(tallest, hint.getBoundingClientRect().height);
        });
      });
      hint.style.minHeight = document.getElementById('notice').style.minHeight = tallest + 'px';
      hint.hidden = hidden;
      this.showHint();
    }
    return header.getBoundingClientRect().height;
  },
  coarse: function () { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches; },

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
  // The frame as large as the room allows: the viewport as seen (not the
  // layout's width, which an overflowing page widens), less the hint line
  // (hintRoom), the margins, the pad's button under the screen and the touch
  // pad, beside the screen or under it, whichever leaves the larger screen;
  // so the pad's button and the pad stay in view.  The Files panel takes no
  // room from it: it goes beside when there is room left there, under it
  // otherwise.  Whole steps of the device's pixels where they fill 80 % of
  // the room, else the largest size that fits (pixelated, so sharp at a
  // device pixel or more a frame pixel).
  fit: function () {
    var canvas = document.getElementById('screen');
    var pad = document.getElementById('pad');
    var toggle = document.getElementById('pad-toggle');
    var main = document.querySelector('main');
    var ratio = window.devicePixelRatio || 1;
    var root = document.documentElement;
    var width = root.clientWidth, height = root.clientHeight;
    var vv = window.visualViewport;
    if (vv) {
      width = Math.min(width, Math.round(vv.width * vv.scale));
      height = Math.min(height, Math.round(vv.height * vv.scale));
    }
    var px = function (element, property) { return parseFloat(getComputedStyle(element)[property]) || 0; };
    width -= px(main, 'paddingLeft') + px(main, 'paddingRight');
    height -= this.hintRoom() + px(main, 'paddingTop') + px(main, 'paddingBottom') +
      toggle.getBoundingClientRect().height + px(toggle, 'marginTop');
    var fits = function (w, h) { return Math.max(0.01, Math.min(w / 640, h / 400)); };
    var scale = fits(width, height);
    var beside = false;
    if (!pad.hidden) {
      var box = pad.getBoundingClientRect();
      var under = fits(width, height - box.height - px(main, 'rowGap'));
      var side = fits(width - box.width - px(main, 'columnGap'), height);
      beside = side > under;
      scale = beside ? side : under;
    }
    main.classList.toggle('pad-beside', beside);
    var device = scale * ratio;
    var whole = Math.floor(device);
    if (whole >= 1 && whole / device >= 0.8) device = whole;
    canvas.style.width = (Math.floor(640 * device) / ratio) + 'px';
    canvas.style.height = (Math.floor(400 * device) / ratio) + 'px';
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
  // The game's sheets on pages of their size; the browser's own print
  // (Ctrl+P) prints the screen as it is, as a picture.
  printingSheets: false,
  print: function (pageSize, html) {
    document.getElementById('print-size').textContent =
      '@page { size: ' + pageSize + '; margin: 0 }';
    document.getElementById('print').innerHTML = html;
    this.printingSheets = true;
    try { window.print(); } finally { this.printingSheets = false; }
  },
  beforePrint: function () {
    if (this.printingSheets) return;
    var picture = document.getElementById('print-screen');
    picture.src = document.getElementById('screen').toDataURL('image/png');
    document.body.classList.add('printing-screen');
  },
  afterPrint: function () {
    document.body.classList.remove('printing-screen');
    document.getElementById('print-screen').removeAttribute('src');
  },

  // --- the page seen and left --------------------------------------------------
  hides: 0,          // times the page was hidden
  seenWake: null,
  restUntilSeen: function (wakeUp) {
    if (document.visibilityState !== 'hidden') { wakeUp(); return; }
    this.seenWake = wakeUp;
  },
  visibility: function () {
    if (document.visibilityState === 'hidden') { this.hides += 1; return; }
    var wake = this.seenWake;
    this.seenWake = null;
    if (wake) wake();
  },
  // The notice in the hint's place.
  preparing: function (on) {
    document.getElementById('notice').hidden = !on;
    document.getElementById('hint').hidden = on;
  },
  // Left for good: the program saves what it would save at its end, and the
  // settings file goes to the page's storage in one request, started at once
  // (a whole sync would not end before the page is gone).
  started: false,
  leave: function () {
    if (!this.started || this.over) return;
    _daxo_leave();
    this.keepNow(this.dir + '/DAXO.CFG');
  },
  // The request to the database may not leave a page that is going away, so
  // the file is also handed to the page's next start in localStorage, whose
  // writes outlive the page; the next start takes it when it is the newer.
  leftKey: 'daxo-left-file',
  keepNow: function (path) {
    var db = IDBFS.dbs[this.dir];
    var stat;
    try { stat = FS.stat(path); } catch (e) { return; }
    if (!db || !FS.isFile(stat.mode)) return;
    var contents = FS.readFile(path);
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    transaction.objectStore(IDBFS.DB_STORE_NAME).put({ timestamp: stat.mtime, mode: stat.mode, contents: contents }, path);
    if (transaction.commit) transaction.commit();  // at once, not at the end of the task
    try {
      localStorage.setItem(this.leftKey, JSON.stringify({ path: path, mtime: stat.mtime.getTime(),
        bytes: btoa(String.fromCharCode.apply(null, contents)) }));
    } catch (e) { /* no localStorage: the database alone */ }
  },
  takeLeftFile: function () {
    var left = null;
    try { left = JSON.parse(localStorage.getItem(this.leftKey)); } catch (e) { return; }
    if (!left || typeof left.path !== 'string' || left.path.indexOf(this.dir + '/') !== 0) return;
    var self = this;
    var done = function () { try { localStorage.removeItem(self.leftKey); } catch (e) { /* gone */ } };
    var have = FS.analyzePath(left.path).exists ? FS.stat(left.path).mtime.getTime() : -1;
    if (left.mtime <= have) { done(); return; }
    var text = atob(left.bytes);
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    FS.writeFile(left.path, bytes);
    FS.utime(left.path, left.mtime, left.mtime);
    FS.syncfs(false, done);
  },


  // --- the end -------------------------------------------------------------
  ended: function (code) {
    this.over = true;
    this.showHint();
  },
  restart: function () { location.reload(); },

  // --- input -----------------------------------------------------------------
  namedKeys: ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter', 'Tab', 'Backspace',
    'Escape', 'Delete', 'Insert', 'Home', 'End', 'PageUp', 'PageDown',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10'],
  keyDown: function (e) {
    if (e.isComposing || e.keyCode === 229) return;  // the IME has the key
    if (e.altKey && e.shiftKey && (e.key === 'F' || e.key === 'f' || e.code === 'KeyF')) {
      this.toFiles(e);
      return;
    }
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
    if (e.type === 'pointerdown') {
      this.startAudio();
      this.focusKeys();
      if (this.over) { this.restart(); return; }
    }
    e.preventDefault();
    if (e.pointerType === 'touch') { this.touchEvent(e); return; }
    this.mouseAt(e, (b & 1 ? '1' : '0') + (b & 2 ? '1' : '0'));
  },
  // A finger is the left button, pressed and let go where it is lifted; held
  // still for 1.5 s it is the right button held as long as the game's long
  // right click needs (1.6 s), which stops a game with /M.
  longTouchMs: 1500,
  longClickMs: 1600,
  touch: null,
  touchEvent: function (e) {
    var self = this;
    var t = this.touch;
    if (e.type === 'pointerdown') {
      if (t) return;
      t = this.touch = { id: e.pointerId, clientX: e.clientX, clientY: e.clientY, long: false, until: 0 };
      t.timer = setTimeout(function () {
        t.timer = null;
        t.long = true;
        t.until = Date.now() + self.longClickMs;
        self.mouseAt(t, '01');
      }, this.longTouchMs);
      return;
    }
    if (!t || e.pointerId !== t.id) return;
    if (e.type === 'pointermove') {
      if (t.timer !== null && Math.abs(e.clientX - t.clientX) + Math.abs(e.clientY - t.clientY) > 24) {
        clearTimeout(t.timer);
        t.timer = null;
      }
      t.clientX = e.clientX;
      t.clientY = e.clientY;
      return;
    }
    this.touch = null;
    if (t.timer !== null) clearTimeout(t.timer);
    if (t.long) {
      setTimeout(function () { self.mouseAt(t, '00'); }, Math.max(0, t.until - Date.now()));
    } else if (e.type === 'pointerup') {
      this.mouseAt(t, '10');
      this.mouseAt(t, '00');
    }
  },

  // --- the touch pad and the files panel ------------------------------------------
  // Each button and the key it sends, as the keyboard would, row by row: the
  // digits as a phone has them; the cursor keys as a keyboard has them, ↑
  // over ← ↓ →, between the menus' keys (桁数 D, 設定 S, 印刷 TAB) and the
  // tile hint (＋ －); under them 決定 (Enter), やめる (ESC) and けす (BS,
  // which takes back a character typed into a line).  A third entry: the
  // columns of the pad's six that the button takes.
  padKeys: [['１', 't1'], ['２', 't2'], ['３', 't3'], ['桁数', 'tD'], ['↑', 'kArrowUp'], ['設定', 'tS'],
    ['４', 't4'], ['５', 't5'], ['６', 't6'], ['←', 'kArrowLeft'], ['↓', 'kArrowDown'], ['→', 'kArrowRight'],
    ['７', 't7'], ['８', 't8'], ['９', 't9'], ['＋', 't+'], ['－', 't-'], ['印刷', 'kTab'],
    ['０', 't0', 2], ['けす', 'kBackspace'], ['決定', 'kEnter', 2], ['やめる', 'kEscape']],
  setUpPad: function () {
    var self = this;
    var pad = document.getElementById('pad');
    this.padKeys.forEach(function (k) {
      var b = document.createElement('button');
      b.type = 'button';
      b.textContent = k[0];
      b.dataset.key = k[1];
      if (k[0].length > 1) b.classList.add('wide');
      if (k[2]) b.style.gridColumn = 'span ' + k[2];
      // The keys' field keeps the focus: a tap is a key, not a move of the focus.
      b.addEventListener('mousedown', function (e) { e.preventDefault(); });
      b.addEventListener('click', function () { self.padPress(k[1]); });
      pad.appendChild(b);
    });
    var toggle = document.getElementById('pad-toggle');
    toggle.addEventListener('mousedown', function (e) { e.preventDefault(); });
    toggle.addEventListener('click', function () { self.showPad(pad.hidden); });
    this.showPad(this.coarse());
  },
  showPad: function (shown) {
    document.getElementById('pad').hidden = !shown;
    document.getElementById('pad-toggle').setAttribute('aria-pressed', shown ? 'true' : 'false');
    // With the pad, the keys' field brings up no soft keyboard.
    document.getElementById('keys').inputMode = shown ? 'none' : 'text';
    this.fit();
    this.showHint();
  },
  padPress: function (key) {
    this.startAudio();
    if (this.over) { this.restart(); return; }
    this.push(key);
  },
  // Alt+Shift+F: to the first download of the Files panel; ESC there: back to the game.
  toFiles: function (e) {
    var first = document.querySelector('#file-list a');
    if (!first || document.getElementById('files').hidden) return;
    e.preventDefault();
    first.focus();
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
      var outside = e.target.closest && e.target.closest('#files, #pad, #pad-toggle');
      if (outside && e.key === 'Escape') {
        e.preventDefault();
        self.focusKeys();
        return;
      }
      // Tab, Enter and Space work the page's own buttons and links.
      if (outside && (e.key === 'Tab' || e.key === 'Enter' || e.key === ' ')) return;
      if (e.target !== keys && e.altKey && e.shiftKey) { self.keyDown(e); return; }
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
    if (window.visualViewport) window.visualViewport.addEventListener('resize', function () { self.fit(); });
    document.addEventListener('visibilitychange', function () { self.visibility(); });
    window.addEventListener('pagehide', function () { self.leave(); });
    window.addEventListener('beforeprint', function () { self.beforePrint(); });
    window.addEventListener('afterprint', function () { self.afterPrint(); });
    this.setUpPad();
    this.showHint();
    this.fit();
    this.focusKeys();
    this.started = true;
  },

  // The page's files kept for use offline (sw.js), where the browser allows
  // it: over HTTPS or from this machine.
  offline: function () {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('DAXO: the page cannot be kept for use offline', e);
      });
    }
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
    daxoPage.takeLeftFile();
    removeRunDependency('daxo-files');
  });
});
Module.onRuntimeInitialized = function () {
  daxoPage.setUp();
  daxoPage.showFiles();
  daxoPage.offline();
  callMain(daxoPage.args());
};
