// The DAXO page on a phone and a tablet (touch emulation through the DevTools
// protocol), offline, installed, and as a screen reader and an accessibility
// checker read it (run by scripts/web-test.sh with the other page tests).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const daxo = require('./daxo_page');

const MenuBar = '[ESC]...おわり';
// The pictures of the page: into the build's folder, or the README's with
// DAXO_UPDATE_SCREENSHOTS=1 (scripts/screenshots.sh --web).
const repository = path.join(__dirname, '..', '..');
const screenshots = process.env.DAXO_UPDATE_SCREENSHOTS === '1' ? path.join(repository, 'docs', 'images')
  : path.join(repository, 'build-web', 'screenshots');
const mobileAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/124.0 Mobile Safari/537.36';
const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const Tablet = { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const Laptop = { width: 1366, height: 768 };
const PadLabels = ['１', '２', '３', '桁数', '↑', '設定', '４', '５', '６', '←', '↓', '→',
  '７', '８', '９', '＋', '－', '印刷', '０', 'けす', '決定', 'やめる'];

let browser;
before(async () => { browser = await daxo.launch(); });
after(async () => { await daxo.close(browser); });

// A page of a fresh profile on the device (none: the desktop's default), closed after the test.
async function devicePage(t, device, query = '', context = null) {
  if (!context) {
    context = await browser.createBrowserContext();
    t.after(() => context.close());
  }
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  t.after(() => assert.deepEqual(page.errors, [], 'errors on the page'));
  if (device && device.hasTouch) await page.emulate({ userAgent: mobileAgent, viewport: device });
  else if (device) await page.setViewport(device);
  await page.evaluateOnNewDocument(() => {
    window.printCalls = 0;
    window.print = () => { window.printCalls += 1; };
  });
  await page.goto(daxo.base + query);
  page.context = context;
  return page;
}

// After the page's next frames: a change of the viewport reaches the page's
// resize handler in its next frame, not when the DevTools call returns.
const settled = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
const canvasWidth = async (page) => {
  await settled(page);
  return page.$eval('#screen', (c) => c.getBoundingClientRect().width);
};
const status = (page) => page.$eval('#status', (e) => e.textContent.trim());

async function waitForStatus(page, text, timeoutMs = 10000) {
  try {
    await page.waitForFunction((t) => document.getElementById('status').textContent.includes(t),
      { timeout: timeoutMs, polling: 20 }, text);
  } catch (e) {
    throw new Error(`the status never said ${text}; it says: ${await status(page)}`);
  }
}

// A tap on the pad's button of this label, as a finger makes it.
async function tap(page, label) {
  await daxo.ready(page);
  const buttons = await page.$$('#pad button');
  for (const b of buttons) {
    if (await b.evaluate((e) => e.textContent) === label) {
      const box = await b.boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      return;
    }
  }
  throw new Error(`no button ${label} on the pad`);
}

const { problemOf, answersOf } = daxo;
const fullWidth = (d) => String.fromCharCode(0xff10 + d);

test('a whole game by taps on the phone\'s pad, and the screen keeps its size', async (t) => {
  const page = await devicePage(t, Phone);
  await daxo.waitFor(page, MenuBar);
  const labels = await page.$$eval('#pad button', (bs) => bs.map((b) => b.textContent));
  assert.deepEqual(labels, PadLabels);
  const sizes = await page.$$eval('#pad button', (bs) => bs.map((b) => b.getBoundingClientRect())
    .map((r) => Math.min(r.width, r.height)));
  assert.ok(Math.min(...sizes) >= 48, `buttons of ${Math.min(...sizes)} px`);
  const width = await canvasWidth(page);
  assert.ok(width >= 0.9 * Phone.width && width <= Phone.width, `canvas ${width} px on a ${Phone.width} px phone`);
  assert.match(await page.$eval('#hint', (e) => e.textContent), /タップ/);

  await tap(page, '決定');
  const board = await daxo.waitFor(page, '？');
  const problem = problemOf(board);
  await waitForStatus(page, 'もんだい ' + problem.join(' '));
  const answers = answersOf(problem);
  const wrong = (answers[0] + 1) % 10;
  await tap(page, fullWidth(wrong));
  await waitForStatus(page, `まちがい ${wrong}`);
  await tap(page, fullWidth(answers[0]));
  await waitForStatus(page, `せいかい ${answers[0]}`);
  for (const d of answers.slice(1)) await tap(page, fullWidth(d));
  const result = await daxo.waitFor(page, '秒');
  assert.match(result, /せいかい：5/);
  assert.match(result, /まちがい：1/);
  await waitForStatus(page, 'せいかい 5、まちがい 1');
  assert.match(await status(page), /ゴール。\d+ 秒。/);

  // The game's log came: the Files panel is there, under the screen, which keeps its width.
  await page.waitForSelector('#file-list a[download="DAXO_LOG.CSV"]');
  assert.equal(await canvasWidth(page), width, 'after the first game');
  await page.setViewport({ ...Phone, width: Phone.height, height: Phone.width });
  await page.setViewport(Phone);
  assert.equal(await canvasWidth(page), width, 'after a rotation and back');
  await page.reload();
  await daxo.waitFor(page, MenuBar);
  assert.equal(await canvasWidth(page), width, 'on a later visit');
});

test('the tablet: a larger screen, the pad, and a menu told item by item', async (t) => {
  const page = await devicePage(t, Tablet);
  await daxo.waitFor(page, MenuBar);
  const width = await canvasWidth(page);
  assert.ok(width >= 0.9 * Tablet.width, `canvas ${width} px on a ${Tablet.width} px tablet`);
  await tap(page, '桁数');
  await daxo.waitFor(page, '[Ｓ]...設定');
  await waitForStatus(page, 'データ桁数 ４');
  await tap(page, '→');
  await daxo.waitFor(page, '５');
  await waitForStatus(page, 'データ桁数 ５');
  assert.match(await page.$eval('#screen-text mark', (e) => e.textContent), /データ桁数/);
  await tap(page, '決定');
  await daxo.waitFor(page, MenuBar);
  await tap(page, '決定');
  await daxo.waitFor(page, '？');
});

// Taps on the pad's buttons, one after the other, each once the program waits.
async function taps(page, ...labels) {
  for (const label of labels) await tap(page, label);
}

for (const [name, device] of [['phone', Phone], ['tablet', Tablet]]) {
  test(`every menu by the pad alone on the ${name}: the print menu, the digits and settings menus, the timer and a typed problem`, async (t) => {
    const page = await devicePage(t, device);
    await daxo.waitFor(page, MenuBar);
    // The print/file menu: along its row with → and left with やめる.
    await tap(page, '印刷');
    await waitForStatus(page, '画面で確認');
    await tap(page, '→');
    await waitForStatus(page, '答えをﾌｧｲﾙ');
    await tap(page, 'やめる');
    await daxo.waitFor(page, (s) => s.includes(MenuBar) && !s.includes('答えをﾌｧｲﾙ'));

    // The settings menu, from the digits menu: down to the input mode, set to typed problems.
    await tap(page, '桁数');
    await daxo.waitFor(page, '[Ｓ]...設定');
    await tap(page, '設定');
    await daxo.waitFor(page, '設定変更メニュー');
    await tap(page, '↓');
    await waitForStatus(page, 'タイル表示 する');
    await tap(page, '↓');
    await waitForStatus(page, 'データ入力 自動');
    await tap(page, '↑');
    await waitForStatus(page, 'タイル表示 する');
    await taps(page, '↓', '←');
    await waitForStatus(page, 'データ入力 キー入力');
    // The timer's field, typed: one more than its count, a wrong digit taken back with けす.
    const screen = await daxo.screen(page);
    const timer = Number(screen.split('\n').find((l) => l.includes('タイマ調整')).replace(/.*タイマ調整\s*/, '').trim());
    assert.ok(timer > 10, `timer ${timer}`);
    const shows = (n) => (s) => new RegExp(`タイマ調整\\s+${n}\\s`).test(s);
    await taps(page, '↓', '↓', '↓', '↓', '↓', '↓');
    await waitForStatus(page, 'タイマ調整');
    const digits = Array.from(String(timer + 1)).map((d) => fullWidth(Number(d)));
    const typo = '７';
    await taps(page, ...digits.slice(0, -1), typo, 'けす', digits[digits.length - 1], '決定');
    await daxo.waitFor(page, shows(timer + 1));
    // やめる in the field leaves the value as it was, and the menu open.
    await taps(page, '１', 'やめる');
    await daxo.waitFor(page, shows(timer + 1));
    await daxo.ready(page);
    assert.match(await daxo.screen(page), /設定変更メニュー/);

    // 決定 leaves the menu; typed problems take effect at once: the prompt for one.
    await tap(page, '決定');
    await daxo.waitFor(page, '問題にする数列を入れて下さい');
    await taps(page, '２', '４', '７', 'けす', '６', '５', '決定');
    await daxo.waitFor(page, MenuBar);
    await tap(page, '決定');
    const board = await daxo.waitFor(page, '？');
    assert.deepEqual(problemOf(board), [2, 4, 6, 5]);
    // The README's picture of the page: this problem, a wrong digit and the right one.
    await tap(page, '７');
    await waitForStatus(page, 'まちがい 7');
    await tap(page, '６');
    await waitForStatus(page, 'せいかい 6');
    await daxo.ready(page);
    fs.mkdirSync(screenshots, { recursive: true });
    await page.screenshot({ path: path.join(screenshots, `web-${name}.png`) });
  });
}

// The boxes of the hint, the screen, the pad's button and the pad, each
// wholly in the viewport (the page not scrolled), the hint above the screen.
async function inView(page, where) {
  await settled(page);
  const seen = await page.evaluate(() => {
    const box = (id) => {
      const e = document.getElementById(id);
      if (e.hidden) return null;
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const root = document.documentElement;
    return { width: root.clientWidth, height: root.clientHeight, scrolled: window.scrollY,
      boxes: { hint: box('hint'), screen: box('screen'), toggle: box('pad-toggle'), pad: box('pad') } };
  });
  assert.equal(seen.scrolled, 0, where);
  for (const [name, b] of Object.entries(seen.boxes)) {
    if (!b) continue;
    assert.ok(b.left >= 0 && b.top >= 0 && b.right <= seen.width && b.bottom <= seen.height,
      `${where}: the ${name} at ${JSON.stringify(b)}, out of the ${seen.width} × ${seen.height} viewport`);
  }
  assert.ok(seen.boxes.hint.bottom <= seen.boxes.screen.top, `${where}: the hint runs into the screen`);
  const { top, width, height } = seen.boxes.screen;
  return { top, width, height };
}

for (const [name, device] of [['laptop', Laptop], ['phone', Phone], ['tablet', Tablet]]) {
  test(`on a ${name} (${device.width} × ${device.height}) the hint, the screen and the pad's button are in view in every place, the screen of one size`, async (t) => {
    const page = await devicePage(t, device);
    await daxo.waitFor(page, MenuBar);
    const screen = await inView(page, 'the main menu');
    const same = async (where) => assert.deepEqual(await inView(page, where), screen, `the screen in ${where}`);
    for (const [key, then, where] of [['d', '[Ｓ]...設定', 'the digits menu'], ['s', '設定変更メニュー', 'the settings menu'],
      ['Enter', MenuBar, 'the main menu again'], ['Enter', '？', 'a game'], ['Escape', '※', 'a game stopped'],
      ['Enter', MenuBar, 'the main menu after a game, with the Files panel']]) {
      await daxo.ready(page);
      await daxo.press(page, key);
      await daxo.waitFor(page, then);
      await same(where);
    }
    // The stopped game's log brought the Files panel, which moved the screen at most sideways.
    assert.equal(await page.$eval('#files', (f) => f.hidden), false);
    // Shown or hidden, the pad and its button stay in view.
    await page.tap('#pad-toggle');
    assert.equal(await page.$eval('#pad', (p) => p.hidden), device !== Laptop);
    await inView(page, 'the pad shown or hidden');
    await daxo.ready(page);
    await daxo.press(page, 'Escape');
    await page.waitForFunction(() => daxoPage.over, { timeout: 10000 });
    await inView(page, 'the program ended');
  });
}

test('with /M a long touch stops the game, a short one steps the digit', async (t) => {
  const page = await devicePage(t, Phone, '?/M');
  await daxo.waitFor(page, '左クリック');
  await daxo.ready(page);
  const start = await daxo.framePoint(page, 320, 200);
  await page.touchscreen.tap(start.x, start.y);
  const board = await daxo.waitFor(page, '？');
  // Right of the cell's "？" (the last on the screen; the hint above has one) steps the digit up: 0 becomes 1.
  const lines = board.split('\n');
  const row = lines.map((l) => l.includes('？')).lastIndexOf(true);
  const cellX = 8 * columnOf(lines[row], '？');
  await daxo.ready(page);
  const right = await daxo.framePoint(page, cellX + 40, row * 16 + 8);
  await page.touchscreen.tap(right.x, right.y);
  await page.waitForFunction(() => document.getElementById('status').textContent.trim() === '1',
    { timeout: 10000, polling: 20 });
  await daxo.ready(page);
  const at = await daxo.framePoint(page, cellX + 8, row * 16 + 8);
  await page.touchscreen.touchStart(at.x, at.y);
  await new Promise((r) => setTimeout(r, 1600));
  await page.touchscreen.touchEnd();
  const stopped = await daxo.waitFor(page, 'マウス左クリック ※', 10000);
  assert.doesNotMatch(stopped, /秒/);
});

// The column (from 0) of a character in a screen line, full-width characters two columns wide.
function columnOf(line, ch) {
  let column = 0;
  for (const c of Array.from(line)) {
    if (c === ch) return column;
    column += c.charCodeAt(0) > 0xff && !(c >= '\uff61' && c <= '\uff9f') ? 2 : 1;
  }
  return -1;
}

// The timer's count as the settings menu shows it.
async function timerCount(page) {
  for (const [key, then] of [['d', '[Ｓ]...設定'], ['s', '設定変更メニュー']]) {
    await daxo.ready(page);
    await daxo.press(page, key);
    await daxo.waitFor(page, then);
  }
  const screen = await daxo.screen(page);
  const line = screen.split('\n').find((l) => l.includes('タイマ調整'));
  return Number(line.replace(/.*タイマ調整\s*/, '').trim());
}

test('a page opened in the background, or hidden while it measures its timer, measures it once seen, as one opened in front', async (t) => {
  const front = await devicePage(t, null);
  await daxo.waitFor(front, MenuBar);
  const inFront = await timerCount(front);

  // A tab opened behind the one in front, as a middle-click opens it.
  const session = await browser.target().createCDPSession();
  const { targetId } = await session.send('Target.createTarget',
    { url: daxo.base, background: true, browserContextId: front.context.id });
  const target = await browser.waitForTarget((x) => x._targetId === targetId);
  const back = await target.page();
  back.errors = [];
  back.on('pageerror', (e) => back.errors.push(e.message));
  await back.waitForFunction(() => typeof daxoPage !== 'undefined' && daxoPage.started, { timeout: 15000 });
  assert.equal(await back.evaluate(() => document.visibilityState), 'hidden');
  await new Promise((r) => setTimeout(r, 2500));
  assert.equal(await back.$eval('#notice', (e) => e.hidden), false, 'the notice while it waits to be seen');
  assert.doesNotMatch(await daxo.screen(back), /おわり/, 'no title before the timer is measured');
  await back.bringToFront();
  await daxo.waitFor(back, MenuBar);
  assert.equal(await back.$eval('#notice', (e) => e.hidden), true);
  const inBack = await timerCount(back);
  assert.ok(Math.abs(inBack - inFront) <= 0.05 * inFront, `background ${inBack}, front ${inFront}`);
  assert.deepEqual(back.errors, []);

  // A page hidden while it measures (another tab opened in front of it), its
  // timers held back as a browser holds back a hidden tab's, measures again
  // once seen.
  const interrupted = await devicePage(t, null, '', front.context);
  await interrupted.waitForFunction(() => typeof daxoPage !== 'undefined' && daxoPage.started, { timeout: 15000 });
  assert.equal(await interrupted.$eval('#notice', (e) => e.hidden), false, 'still measuring');
  const other = await front.context.newPage();
  assert.equal(await interrupted.evaluate(() => document.visibilityState), 'hidden');
  const lifecycle = await interrupted.createCDPSession();
  for (let i = 0; i < 6; ++i) {
    await lifecycle.send('Page.setWebLifecycleState', { state: 'frozen' });
    await new Promise((r) => setTimeout(r, 500));
    await lifecycle.send('Page.setWebLifecycleState', { state: 'active' });
    await new Promise((r) => setTimeout(r, 20));
  }
  await interrupted.bringToFront();
  await other.close();
  await daxo.waitFor(interrupted, MenuBar);
  const again = await timerCount(interrupted);
  assert.ok(Math.abs(again - inFront) <= 0.05 * inFront, `interrupted ${again}, front ${inFront}`);
});

// The settings: 5 digits, and the record mode stepped `steps` times from しない.
async function setDigitsAndRecord(page, steps) {
  await daxo.waitFor(page, MenuBar);
  for (const [key, then] of [['d', '[Ｓ]...設定'], ['ArrowRight', '５'], ['s', '設定変更メニュー']]) {
    await daxo.ready(page);
    await daxo.press(page, key);
    await daxo.waitFor(page, then);
  }
  const keys = ['ArrowDown', 'ArrowDown', 'ArrowDown'];
  for (let i = 0; i < steps; ++i) keys.push('ArrowRight');
  for (const key of keys) {
    await daxo.ready(page);
    await daxo.press(page, key);
  }
  await daxo.waitFor(page, steps === 2 ? '毎回記録' : 'しない');
  await daxo.ready(page);
  await daxo.press(page, 'Enter');
  await daxo.waitFor(page, MenuBar);
  await daxo.ready(page);
}

async function digitsAfterReload(page) {
  await page.reload();
  await daxo.waitFor(page, MenuBar);
  await daxo.ready(page);
  await daxo.press(page, 'Enter');
  const board = await daxo.waitFor(page, '？');
  return problemOf(board).length;
}

test('leaving the page saves the settings when the record mode asks, and only then', async (t) => {
  const kept = await devicePage(t, null);
  await setDigitsAndRecord(kept, 2);
  assert.equal(await digitsAfterReload(kept), 5, 'with 毎回記録, reloaded without ESC');

  const notKept = await devicePage(t, null);
  await setDigitsAndRecord(notKept, 0);
  assert.equal(await digitsAfterReload(notKept), 4, 'with しない');
  assert.equal(await notKept.evaluate(() => FS.analyzePath('/daxo/DAXO.CFG').exists), false);
});

test('installable and offline: the manifest, the service worker, a reload and a restart without a network', async (t) => {
  const page = await devicePage(t, null);
  await daxo.waitFor(page, MenuBar);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.short_name, 'DAXO');
  assert.equal(data.lang, 'ja');
  assert.equal(data.display, 'standalone');
  assert.deepEqual(data.icons.map((i) => i.sizes), ['192x192', '512x512']);
  const icon = await page.evaluate(async () => {
    const r = await fetch('icon-512.png');
    const bitmap = await createImageBitmap(await r.blob());
    return [r.headers.get('content-type'), bitmap.width, bitmap.height];
  });
  assert.deepEqual(icon, ['image/png', 512, 512]);
  assert.equal(await page.$eval('link[rel=icon]', (l) => l.href.startsWith('data:')), false);

  await page.setOfflineMode(true);
  t.after(() => page.setOfflineMode(false).catch(() => {}));
  await page.reload();
  await daxo.waitFor(page, MenuBar);
  // The restart after ESC loads the page again, from the worker's cache.
  await daxo.ready(page);
  await daxo.press(page, 'Escape');
  await page.waitForFunction(() => daxoPage.over, { timeout: 10000 });
  await Promise.all([page.waitForNavigation(), daxo.press(page, 'Enter')]);
  await daxo.waitFor(page, MenuBar);
});

test('axe-core finds nothing serious on the title, a game and a menu; the Files panel is reached by key', async (t) => {
  const page = await devicePage(t, null);
  await daxo.waitFor(page, MenuBar);
  const check = async (where) => {
    await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    const found = await page.evaluate(async () => (await axe.run(document)).violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(found, [], where);
  };
  assert.equal(await page.$eval('#hint span[lang=en]', (e) => e.textContent.length > 0), true);
  await check('the title');
  await daxo.ready(page);
  await daxo.press(page, 'Enter');
  const board = await daxo.waitFor(page, '？');
  await check('a game');
  for (const d of answersOf(problemOf(board))) {
    await daxo.ready(page);
    await page.keyboard.type(String(d));
  }
  await daxo.waitFor(page, '秒');
  await page.waitForSelector('#file-list a');
  await daxo.ready(page);
  await daxo.press(page, 'Enter');
  await daxo.waitFor(page, MenuBar);
  await daxo.ready(page);
  await daxo.press(page, 'd');
  await daxo.waitFor(page, '[Ｓ]...設定');
  await check('a menu');

  // Alt+Shift+F goes to the downloads, ESC back to the game's keys.
  await page.keyboard.down('Alt');
  await page.keyboard.down('Shift');
  await page.keyboard.press('KeyF');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Alt');
  assert.equal(await page.evaluate(() => document.activeElement.closest('#files') !== null), true);
  await daxo.press(page, 'Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
  // The ESC went to the page, not the game: the menu is still there.
  assert.match(await daxo.screen(page), /\[Ｓ\]\.\.\.設定/);
});

test('the browser\'s own print with no sheets prints the screen as a picture', async (t) => {
  const page = await devicePage(t, null);
  await daxo.waitFor(page, MenuBar);
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  await page.emulateMediaType('print');
  const shown = await page.$eval('#print-screen', (img) => ({
    display: getComputedStyle(img).display, src: img.src.slice(0, 22),
    sheets: getComputedStyle(document.getElementById('print')).display,
  }));
  assert.deepEqual(shown, { display: 'block', src: 'data:image/png;base64,', sheets: 'none' });
  await page.emulateMediaType(null);
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  assert.equal(await page.$eval('#print-screen', (img) => img.hasAttribute('src')), false);
});
