// Driving the DAXO page in headless Chromium, as a player meets it: the page
// from scripts/web.sh's server, keys and clicks as browser input events, the
// screen read back from the page's text copy.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const base = process.env.DAXO_WEB_URL || 'http://127.0.0.1:8080/';

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH');
}

// A browser with a profile of its own, removed when it closes.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'daxo-chromium-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    userDataDir: profile });
  browser.profile = profile;
  return browser;
}

async function close(browser) {
  await browser.close();
  fs.rmSync(browser.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}

// Until the program waits for input and has read all there was, so that the
// next key is read as a person's would be, not thrown away by a prompt.
const ready = (page, timeoutMs = 15000) =>
  page.waitForFunction(() => daxoPage.ready(), { timeout: timeoutMs, polling: 20 });

async function open(browser, query = '') {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  // The print dialog would wait for a person: count the calls instead.
  await page.evaluateOnNewDocument(() => {
    window.printCalls = 0;
    window.print = () => { window.printCalls += 1; };
  });
  await page.goto(base + query);
  return page;
}

const screen = (page) => page.$eval('#screen-text', (e) => e.textContent);

// Waits until the screen shows text (a string, or a function of the screen).
async function waitFor(page, text, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  const test = typeof text === 'function' ? text : (s) => s.includes(text);
  let s = '';
  while (Date.now() < until) {
    s = await screen(page);
    if (test(s)) return s;
    await new Promise((r) => setTimeout(r, 30));
  }
  throw new Error(`the screen never showed ${text}; it shows:\n${s}`);
}

async function press(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// The full-width digits of a screen line, as numbers.
function digitsOf(line) {
  return Array.from(line).filter((c) => c >= '０' && c <= '９').map((c) => c.charCodeAt(0) - 0xff10);
}

// The problem row of a game: the digits in the row under the top of the board.
function problemOf(screen) {
  const lines = screen.split('\n');
  const top = lines.findIndex((l) => l.includes('┌'));
  return digitsOf(lines[top + 1]);
}

// The answers of a problem, row after row, as a player types them.
function answersOf(problem) {
  const rows = [];
  for (let row = problem; row.length > 1;) {
    const next = row.slice(1).map((d, i) => (row[i] + d) % 10);
    rows.push(next);
    row = next;
  }
  return rows.flat();
}

// The frame's pixel (x, y) on the page, in CSS pixels: the middle of it.
async function framePoint(page, x, y) {
  return page.$eval('#screen', (c, x, y) => {
    const r = c.getBoundingClientRect();
    return { x: r.left + (x + 0.5) * r.width / 640, y: r.top + (y + 0.5) * r.height / 400 };
  }, x, y);
}

async function clickFrame(page, x, y) {
  const p = await framePoint(page, x, y);
  await page.mouse.click(p.x, p.y, { delay: 80 });
}

module.exports = { launch, close, ready, open, screen, waitFor, press, digitsOf, problemOf, answersOf, clickFrame,
  framePoint, base };
