// The records of the sums in the web page: DAXO_CELLS.CSV beside DAXO_LOG.CSV
// in the page's storage, offered in the Files panel, and the map of the sums
// as a table in a panel of its own (run by scripts/web-test.sh).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const daxo = require('./daxo_page');

let browser;
before(async () => { browser = await daxo.launch(); });
after(async () => { await daxo.close(browser); });

test('a game played with --practice and --player keeps every cell, offers both logs and shows the map', async (t) => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const page = await daxo.open(context, '?--practice+--player+Ann');
  t.after(() => assert.deepEqual(page.errors, [], 'errors on the page'));
  await daxo.waitFor(page, '[ESC]...おわり');
  assert.equal(await page.$eval('#facts', (p) => p.hidden), true, 'no map before any answer');
  await daxo.ready(page);
  await daxo.press(page, 'Enter');
  const board = await daxo.waitFor(page, '？');
  const lines = board.split('\n');
  const problem = daxo.digitsOf(lines[lines.findIndex((l) => l.includes('┌')) + 1]);
  assert.equal(problem.length, 4, board);
  const cells = [];
  for (let row = problem; row.length > 1;) {
    const next = row.slice(1).map((d, i) => (row[i] + d) % 10);
    next.forEach((answer, i) => cells.push({ left: row[i], right: row[i + 1], answer }));
    row = next;
  }
  // The first cell after 300 ms of the page's clock, the others at once.
  let first = true;
  for (const c of cells) {
    await daxo.ready(page);
    if (first) await new Promise((r) => setTimeout(r, 300));
    first = false;
    await page.keyboard.type(String(c.answer));
  }
  await daxo.waitFor(page, '秒');
  await page.waitForSelector('#file-list a[download="DAXO_CELLS.CSV"]');
  const offered = await page.$$eval('#file-list a', (links) => Promise.all(links.map(async (a) =>
    [a.download, await (await fetch(a.href)).text()])));
  const files = new Map(offered);
  assert.ok(files.has('DAXO_LOG.CSV'), [...files.keys()].join(' '));
  const log = files.get('DAXO_LOG.CSV').split('\r\n');
  assert.equal(log[0], 'date,time,digits,problem,seconds,right,wrong,result,player');
  assert.match(log[1], /,4,\d{4},\d+,6,0,perfect,Ann$/);
  const lines6 = files.get('DAXO_CELLS.CSV').split('\r\n').filter((l) => l !== '');
  assert.equal(lines6[0], 'date,time,player,digits,problem,row,place,left,right,answer,tries,ms');
  assert.equal(lines6.length, 1 + cells.length, lines6.join('\n'));
  cells.forEach((c, i) => {
    const f = lines6[i + 1].split(',');
    assert.deepEqual([f[2], f[7], f[8], f[9], f[10]].map(String),
      ['Ann', String(c.left), String(c.right), String(c.answer), '1'], lines6[i + 1]);
    assert.ok(i === 0 ? Number(f[11]) >= 290 && Number(f[11]) < 2000 : Number(f[11]) >= 0, lines6[i + 1]);
  });
  // The map: shown once the game is recorded, a row per left digit, the first cell's sum filled in.
  await page.waitForSelector('#facts:not([hidden])');
  const map = await page.$$eval('#facts-map tr', (rows) => rows.map((r) =>
    Array.from(r.children).map((c) => c.textContent)));
  assert.equal(map.length, 11);
  assert.notEqual(map[1 + cells[0].left][1 + cells[0].right], '-', JSON.stringify(map));
  const slowest = await page.$$eval('#facts-map li', (items) => items.map((i) => i.textContent));
  assert.ok(slowest.length >= 1 && slowest.length <= 6, slowest.join('\n'));
  assert.match(slowest[0], /^\d＋\d　\d+\.\d 秒　0\/\d まちがい$/);
  assert.equal(slowest[0].split('　')[0], `${cells[0].left}＋${cells[0].right}`, 'the sum waited for is the slowest');
});
