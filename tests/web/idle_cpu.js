// The page's CPU while it waits, measured in headless Chromium beside a still
// page's in the same run: the renderer processes' CPU time (the browser's own
// accounting, SystemInfo.getProcessInfo) over a window of --seconds, each page
// in a browser of its own, and the program's wake-ups (its rests) meanwhile.
// Run by scripts/web-bench.sh; prints figures, asserts nothing.
'use strict';
const daxo = require('./daxo_page');

const seconds = Number((process.argv.find((a) => a.startsWith('--seconds=')) || '--seconds=10').split('=')[1]);

async function rendererCpu(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

// CPU share of one core and wake-ups a second while `page` sits still.
async function measure(browser, page) {
  const rests = () => page.evaluate(() => (typeof daxoPage === 'undefined' ? null : daxoPage.rests));
  const cpu0 = await rendererCpu(browser);
  const rests0 = await rests();
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const cpu1 = await rendererCpu(browser);
  const rests1 = await rests();
  const wall = (Date.now() - t0) / 1000;
  return { cpu: (100 * (cpu1 - cpu0)) / wall, cpuMs: 1000 * (cpu1 - cpu0), wakeUps: rests0 === null ? null : (rests1 - rests0) / wall };
}

async function scenario(name, prepare) {
  const browser = await daxo.launch();
  try {
    const page = await prepare(browser);
    // The first paint, the compiling of the program to the machine's code and
    // the end of the last sound settle first.
    await new Promise((r) => setTimeout(r, 3000));
    return { name, ...(await measure(browser, page)) };
  } finally {
    await daxo.close(browser);
  }
}

(async () => {
  const results = [];
  results.push(await scenario('a still page (the reference)', async (browser) => {
    const page = await browser.newPage();
    await page.goto(daxo.base + 'does-not-exist-so-a-still-page');
    return page;
  }));
  results.push(await scenario('a page polling every 4 ms (naive wait)', async (browser) => {
    const page = await browser.newPage();
    await page.goto(daxo.base + 'does-not-exist-so-a-still-page');
    await page.evaluate(() => { setInterval(() => {}, 4); });
    return page;
  }));
  results.push(await scenario('DAXO at the main menu', async (browser) => {
    const page = await daxo.open(browser);
    await daxo.waitFor(page, '[ESC]...おわり');
    await daxo.ready(page);
    return page;
  }));
  results.push(await scenario('DAXO at a cell of a game', async (browser) => {
    const page = await daxo.open(browser);
    await daxo.waitFor(page, '[ESC]...おわり');
    await daxo.ready(page);
    await daxo.press(page, 'Enter');
    await daxo.waitFor(page, '？');
    await daxo.ready(page);
    return page;
  }));
  results.push(await scenario('DAXO at the main menu, mouse on (/M)', async (browser) => {
    const page = await daxo.open(browser, '?/M');
    await daxo.waitFor(page, '左クリック');
    await daxo.ready(page);
    return page;
  }));
  console.log(`CPU of the renderer processes while waiting, share of one core over ${seconds} s each`);
  console.log(`(Chromium's process CPU times come in 10 ms ticks here: to within ${(1 / seconds).toFixed(2)} % of a core)`);
  const still = results[0].cpu;
  for (const r of results) {
    const wake = r.wakeUps === null ? '' : `   ${r.wakeUps.toFixed(1)} wake-ups/s`;
    const diff = r.cpu - still;
    const beside = r === results[0] ? '' : `   ${diff >= 0.005 ? '+' : diff <= -0.005 ? '-' : '±'}${Math.abs(diff).toFixed(2)} beside the still page`;
    console.log(`  ${r.name.padEnd(40)} ${r.cpu.toFixed(2).padStart(6)} % (${r.cpuMs.toFixed(0)} ms)${wake}${beside}`);
  }
})().catch((e) => { console.error(e); process.exit(1); });
