// The DAXO page in headless Chromium, as a person meets it: the page from
// scripts/web.sh's server, browser input events, the screen read back from the
// page's text copy (run by scripts/web-test.sh).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { execFileSync } = require('child_process');
const daxo = require('./daxo_page');
const { NativeRun } = require('./native_run');

const MenuBar = '[ESC]...おわり';
const nativeBinary = process.env.DAXO_BINARY || path.join(__dirname, '..', '..', 'build', 'daxo');

let browser;
before(async () => { browser = await daxo.launch(); });
after(async () => { await daxo.close(browser); });

// A page in a fresh profile of its own (its own storage), closed after the test.
async function freshPage(t, query = '') {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const page = await daxo.open(context, query);
  t.after(() => assert.deepEqual(page.errors, [], 'errors on the page'));
  return page;
}

const { problemOf, answersOf } = daxo;

test('the title and a whole game played with keys to the result screen', async (t) => {
  const page = await freshPage(t);
  const title = await daxo.waitFor(page, MenuBar);
  assert.match(title, /ぽ　こ　た　ま　る/);
  assert.match(title, /\[実行\]をおしましょう/);
  // The canvas: a whole number of device pixels a frame pixel, and the
  // copyright line (row 10, red) drawn in red between y = 144 and 159.
  const canvas = await page.$eval('#screen', (c) => {
    const band = c.getContext('2d').getImageData(0, 144, 640, 16).data;
    let red = 0, other = 0;
    for (let i = 0; i < band.length; i += 4) {
      const [r, g, b] = [band[i], band[i + 1], band[i + 2]];
      if (r > 128 && g < 64 && b < 64) red += 1;
      else if (r + g + b > 0) other += 1;
    }
    return { scale: c.getBoundingClientRect().width * devicePixelRatio / 640,
      height: c.getBoundingClientRect().height * devicePixelRatio / 400, red, other,
      rendering: getComputedStyle(c).imageRendering };
  });
  assert.ok(Number.isInteger(canvas.scale) && canvas.scale === canvas.height, JSON.stringify(canvas));
  assert.equal(canvas.rendering, 'pixelated');
  assert.ok(canvas.red > 300 && canvas.other === 0, JSON.stringify(canvas));
  // Waiting for a key, the program is not woken at all: no timer runs.
  await daxo.ready(page);
  const rests = await page.evaluate(() => daxoPage.rests);
  await new Promise((r) => setTimeout(r, 1500));
  assert.equal(await page.evaluate(() => daxoPage.rests), rests, 'wake-ups while waiting for a key');
  await daxo.press(page, 'Enter');
  const board = await daxo.waitFor(page, '？');
  const problem = problemOf(board);
  assert.equal(problem.length, 4, board);
  const answers = answersOf(problem);

  // The first digit wrong, typed as an IME composes it (full-width), then right.
  const cdp = await page.createCDPSession();
  const wrong = String.fromCharCode(0xff10 + (answers[0] + 1) % 10);
  await daxo.ready(page);
  await cdp.send('Input.imeSetComposition', { text: wrong, selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.insertText', { text: wrong });
  for (const d of answers) {
    await daxo.ready(page);
    await page.keyboard.type(String(d));
  }
  const result = await daxo.waitFor(page, '秒');
  assert.match(result, /せいかい：5/);
  assert.match(result, /まちがい：1/);
  assert.match(result, /4ｹﾀ ﾉ ﾓﾝﾀﾞｲ/);
  assert.match(result, /秒/);
  assert.doesNotMatch(result, /まん点/);
});

test('FM tones (/B) sound through Web Audio once a key has been pressed', async (t) => {
  const page = await freshPage(t, '?/B');
  await daxo.waitFor(page, MenuBar);
  assert.equal(await page.evaluate(() => daxoPage.audio), null, 'no sound before the first key');
  await page.evaluate(() => {
    window.tonePeaks = [];
    const play = daxoPage.tone;
    daxoPage.tone = function (samples) {
      window.tonePeaks.push(samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0));
      return play.call(this, samples);
    };
  });
  await daxo.ready(page);
  await daxo.press(page, 'Enter');  // the start signal sounds
  await daxo.waitFor(page, '？');
  const peaks = await page.evaluate(() => window.tonePeaks);
  assert.ok(peaks.length >= 1 && peaks.every((p) => p > 0.05), `tone peaks: ${peaks}`);
  assert.equal(await page.evaluate(() => daxoPage.tonesPlayed), peaks.length);
  // The context ran (its clock moved), and once silent it is suspended, so
  // that sound costs nothing while the game waits.
  await page.waitForFunction(() => daxoPage.audio.state === 'suspended', { timeout: 5000 });
  assert.ok(await page.evaluate(() => daxoPage.audio.currentTime > 0));
});

test('a click at the main menu ends the program at x = 160 and starts a game at x = 161, as a touch does', async (t) => {
  const ending = await freshPage(t, '?/M');
  await daxo.waitFor(ending, '左クリック');
  await daxo.ready(ending);
  await daxo.clickFrame(ending, 160, 200);
  await ending.waitForFunction(() => daxoPage.over, { timeout: 10000 });

  const playing = await freshPage(t, '?/M');
  await daxo.waitFor(playing, '左クリック');
  await daxo.ready(playing);
  await daxo.clickFrame(playing, 161, 200);
  await daxo.waitFor(playing, '上の２つの数字をたした答え');
  assert.equal(await playing.evaluate(() => daxoPage.over), false);

  // A finger on a touch screen is the left button.
  const touched = await freshPage(t, '?/M');
  await daxo.waitFor(touched, '左クリック');
  await daxo.ready(touched);
  const at = await daxo.framePoint(touched, 161, 200);
  await touched.touchscreen.touchStart(at.x, at.y);
  await new Promise((r) => setTimeout(r, 80));
  await touched.touchscreen.touchEnd();
  await daxo.waitFor(touched, '上の２つの数字をたした答え');
});

test('settings saved at the end are there after a reload', async (t) => {
  const page = await freshPage(t);
  await daxo.waitFor(page, MenuBar);
  await daxo.ready(page);
  await daxo.press(page, 'd');
  await daxo.waitFor(page, '[Ｓ]...設定');
  await daxo.ready(page);
  await daxo.press(page, 'ArrowRight');  // five digits
  await daxo.waitFor(page, '５');
  await daxo.ready(page);
  await daxo.press(page, 's');
  await daxo.waitFor(page, '設定変更メニュー');
  for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowDown', 'ArrowRight', 'ArrowRight']) {
    await daxo.ready(page);
    await daxo.press(page, key);  // the record mode to "今回だけ", the NEC ruled lines
  }
  await daxo.ready(page);
  await daxo.press(page, 'Enter');
  await daxo.waitFor(page, MenuBar);
  await daxo.ready(page);
  await daxo.press(page, 'Escape');
  await page.waitForFunction(() => daxoPage.over, { timeout: 10000 });

  await page.reload();
  await daxo.waitFor(page, MenuBar);
  await daxo.ready(page);
  await daxo.press(page, 'Enter');
  const board = await daxo.waitFor(page, '？');
  assert.equal(problemOf(board).length, 0, 'the NEC ruled lines draw no JIS box');
  const lines = board.split('\n');
  const problemRow = lines.find((l) => daxo.digitsOf(l).length === 5);
  assert.ok(problemRow, `a problem of five digits:\n${board}`);
});

// Settings as a hand-written DAXO.CFG: 4 digits, problems typed in, nothing
// saved, JIS lines, no FM, no mouse, timer 1000.
const TypedProblems = 'DAXO\r\nDAXO\r\n4\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n1000\r\n';

test('a problem file offered for download is the native build\'s byte for byte', async (t) => {
  const page = await freshPage(t);
  await daxo.waitFor(page, MenuBar);
  await page.evaluate((cfg) => new Promise((done) => {
    FS.writeFile('/daxo/DAXO.CFG', cfg);
    FS.syncfs(false, done);
  }), TypedProblems);
  await page.reload();

  const native = new NativeRun(nativeBinary, TypedProblems);
  t.after(() => native.close());
  const steps = [
    { web: ['2', '7', '1', '5', 'Enter'], native: [['text', '2715'], ['keys', 'Enter']], then: MenuBar },
    { web: ['Tab'], native: [['keys', 'Tab']], then: '問題の数列=>２７１５' },
    { web: ['ArrowRight', 'ArrowRight', 'Enter'], native: [['keys', 'Right', 'Right', 'Enter']], then: 'ヒントにする数字' },
    { web: ['Enter'], native: [['keys', 'Enter']], then: '問題のファイル作成' },
    { web: ['Enter'], native: [['keys', 'Enter']], then: '問題の数列=>' },
  ];
  await daxo.waitFor(page, '問題にする数列を入れて下さい');
  await native.waitFor('問題にする数列を入れて下さい');
  for (const step of steps) {
    for (const key of step.web) {
      await daxo.ready(page);
      await daxo.press(page, key);
    }
    for (const [kind, ...keys] of step.native) {
      if (kind === 'text') native.text(keys[0]);
      else native.keys(...keys);
    }
    await daxo.waitFor(page, step.then);
    await native.waitFor(step.then);
  }

  await page.waitForSelector('#file-list a[download="DAXO_Q.TXT"]');
  const offered = await page.$$eval('#file-list a', (links) => Promise.all(links.map(async (a) => {
    const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
    return [a.download, Array.from(bytes)];
  })));
  const files = new Map(offered.map(([name, bytes]) => [name, Buffer.from(bytes)]));
  const expected = native.file('DAXO_Q.TXT');
  assert.ok(expected.includes(Buffer.from('\r\n')), 'the native sheet has CR LF line ends');
  assert.equal(files.get('DAXO_Q.TXT').toString('latin1'), expected.toString('latin1'),
    'DAXO_Q.TXT differs from the native build\'s');
  assert.ok(!files.has('DAXO.CFG'), 'the settings file is not offered');
});

test('a print action opens the print dialog on B5 pages of lines and text', async (t) => {
  const page = await freshPage(t);
  await daxo.waitFor(page, MenuBar);
  const keys = ['Tab', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Enter', 'Enter'];  // 答えの印刷
  for (const key of keys) {
    await daxo.ready(page);
    await daxo.press(page, key);
  }
  await page.waitForFunction(() => window.printCalls === 1, { timeout: 10000 });
  const printed = await page.evaluate(() => ({
    size: document.getElementById('print-size').textContent,
    sheets: document.querySelectorAll('#print svg').length,
    bars: document.querySelectorAll('#print svg rect').length,
    text: document.querySelector('#print svg').textContent,
  }));
  assert.match(printed.size, /size: 182\.00mm 257\.00mm/);
  assert.equal(printed.sheets, 1);
  assert.ok(printed.bars > 10, `ruled lines as rectangles: ${printed.bars}`);
  assert.match(printed.text, /[０-９]/);

  // What the browser prints: one sheet on one JIS B5 page (182 × 257 mm).
  const pdf = await page.pdf({ preferCSSPageSize: true });
  const info = execFileSync('pdfinfo', ['-'], { input: pdf, encoding: 'utf8' });
  assert.match(info, /^Pages:\s+1$/m, info);
  const [, w, h] = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m);
  assert.ok(Math.abs(w - 515.9) < 1 && Math.abs(h - 728.5) < 1, info);
});
