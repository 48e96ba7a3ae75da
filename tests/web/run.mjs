// The page's tests in headless Chromium (tools/setup web-test): the desktop's flow scripts
// run in the page, a player's mouse and finger play levels, the page's outcomes and first
// frames are compared with the desktop build's `sim`, and the frame time of the heaviest
// level is measured. Prints one line per check and a last "N passed, N failed" line;
// exits 1 when any check failed.
//   node tests/web/run.mjs [PATTERN]   (after tools/setup web-test has built build/ and
//   build-web/ and installed puppeteer-core; PATTERN runs only the checks whose name matches)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch } from './browser.mjs';
import { compare, readPng } from './png.mjs';
import { serve } from './serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const web = join(root, 'build-web');
const desktop = join(root, 'build', 'inkshield');
const scratch = mkdtempSync(join(tmpdir(), 'inkshield-web-test-'));
// Level 1 and five others across the game, as 0-based indexes.
const comparedLevels = [0, 9, 39, 79, 119, 149];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const only = process.argv[2] ? new RegExp(process.argv[2]) : null;
let passed = 0, failed = 0;
async function check(name, body) {
  if (only && !only.test(name)) return;
  const started = Date.now();
  try {
    const note = await body();
    ++passed;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)${note ? `: ${note}` : ''}`);
  } catch (error) {
    ++failed;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
function expect(condition, why) { if (!condition) throw new Error(why); }

function runDesktop(args) {
  return execFileSync(desktop, args, { encoding: 'utf8', env: { ...process.env, INKSHIELD_DATA_DIR: scratch } });
}
const describe = (level) => JSON.parse(runDesktop(['sim', '--level', String(level), '--describe']));
const strokeFile = (level, kind) => `levels/strokes/Level-${level + 1}.${kind}.json`;

const server = await serve({ '/': web, '/flows/': join(root, 'tests', 'web', 'flows'), '/assets/': join(root, 'assets') });
const { browser, close } = await launch(join(web, 'web-test'));

// Opens the page with `query`; when the run is a command, waits for it to return.
async function openPage(query, { viewport, command = true, page } = {}) {
  page = page || await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  page.on('pageerror', (error) => console.log(`  page error: ${error.message}`));
  await page.goto(`${server.url}/inkshield.html?${query}`);
  await page.waitForFunction(command ? 'inkshield.done' : 'inkshield.ready', { timeout: 120000 });
  return page;
}
const argsQuery = (args) => args.map((a) => `arg=${encodeURIComponent(a)}`).join('&');
async function runInPage(args, options) {
  const page = await openPage(argsQuery(args), options);
  const result = await page.evaluate(() => ({ output: inkshield.output, exitCode: inkshield.exitCode }));
  await page.close();
  return result;
}
async function readPageFile(page, path) {
  return page.evaluate((p) => { try { return FS.readFile(p, { encoding: 'utf8' }); } catch { return ''; } }, path);
}

// Where a world point of a level's view lands in a letterboxed window of that size.
function toWindow(view, [x, y], { width, height }) {
  const scale = Math.min(width / 720, height / 1280);
  const left = (width - 720 * scale) / 2, top = (height - 1280 * scale) / 2;
  const [x0, y0, x1, y1] = view;
  return [left + ((x - x0) / (x1 - x0)) * 720 * scale, top + ((y1 - y) / (y1 - y0)) * 1280 * scale];
}
// Draws a stroke the way a finger or the mouse would: down, moves between its points, up.
async function draw(page, points, view, viewport, touch) {
  const at = points.map((p) => toWindow(view, p, viewport));
  if (touch) await page.touchscreen.touchStart(...at[0]); else { await page.mouse.move(...at[0]); await page.mouse.down(); }
  for (const p of at.slice(1)) {
    await sleep(15);
    if (touch) await page.touchscreen.touchMove(...p); else await page.mouse.move(...p);
  }
  await sleep(15);
  if (touch) await page.touchscreen.touchEnd(); else await page.mouse.up();
}
async function waitForEvent(page, dataDir, name, seconds) {
  for (let waited = 0; waited < seconds * 1000; waited += 250) {
    if ((await readPageFile(page, `${dataDir}/analytics.jsonl`)).includes(`"${name}"`)) return;
    await sleep(250);
  }
  throw new Error(`no "${name}" in the page's analytics after ${seconds} s`);
}
// The world point at the centre of the k-th level button of the grid, as the desktop's
// script runner taps it.
function gridButton(index) {
  const file = join(scratch, `grid-${index}.json`);
  writeFileSync(file, JSON.stringify({ steps: [
    { wait_until: { screen: 'home' }, timeout: 15 }, { wait: 1 }, { tap: 'SelectLevelClick' },
    { wait_until: { screen: 'levels' }, timeout: 3 }, { wait: 1 }, { tap: 'SelectedLevel', index }] }));
  const taps = runDesktop(['script', file]).split('\n').filter(Boolean).map((l) => JSON.parse(l)).filter((l) => l.at);
  return taps[taps.length - 1].at;
}

await check('the desktop flow scripts run in the page: home, grid, a win, result, shop, settings', async () => {
  const query = 'script=/flows/play.json&' + argsQuery(['--data-dir', '/libsdl/flows']);
  const page = await openPage(query);
  const { output, exitCode } = await page.evaluate(() => ({ output: inkshield.output, exitCode: inkshield.exitCode }));
  expect(exitCode === 0, `exit ${exitCode}: ${output.slice(-2).join(' ')}`);
  await page.waitForFunction('inkshield.persisted()', { timeout: 10000 });
  // A reload: the same data folder comes back from IndexedDB.
  await openPage('script=/flows/kept.json&' + argsQuery(['--data-dir', '/libsdl/flows']), { page });
  const kept = await page.evaluate(() => ({ output: inkshield.output, exitCode: inkshield.exitCode }));
  expect(kept.exitCode === 0, `after a reload, exit ${kept.exitCode}: ${kept.output.slice(-2).join(' ')}`);
  await page.close();
  return 'progress and settings kept after a reload';
});

await check('a player: the mouse wins level 1 in a landscape window, Escape and a tap open level 2, a finger wins it, the back gesture leaves it', async () => {
  const dataDir = '/libsdl/player';
  const viewport = { width: 1000, height: 700, hasTouch: true };
  const page = await openPage(`level=0&${argsQuery(['--data-dir', dataDir])}`, { viewport, command: false });
  await sleep(2000);
  const level1 = describe(0), level2 = describe(1);
  const win1 = (await import(join(root, 'assets', strokeFile(0, 'win')), { with: { type: 'json' } })).default;
  await draw(page, win1.points, level1.view, viewport, false);
  await waitForEvent(page, dataDir, 'win_level_000', 25);
  await sleep(3000);
  await page.keyboard.press('Escape');
  await sleep(1500);
  const [x, y] = toWindow([-3.6, -6.4, 3.6, 6.4], gridButton(1), viewport);
  await page.mouse.click(x, y);
  await waitForEvent(page, dataDir, 'start_level_001', 5);
  await sleep(2000);
  const win2 = (await import(join(root, 'assets', strokeFile(1, 'win')), { with: { type: 'json' } })).default;
  await draw(page, win2.points, level2.view, viewport, true);
  await waitForEvent(page, dataDir, 'win_level_001', 25);
  await sleep(3000);
  await page.goBack();
  await sleep(1500);
  const [x3, y3] = toWindow([-3.6, -6.4, 3.6, 6.4], gridButton(2), viewport);
  await page.mouse.click(x3, y3);
  await waitForEvent(page, dataDir, 'start_level_002', 5);
  await page.close();
});

await check(`outcomes and stars match the desktop's sim (levels ${comparedLevels.map((l) => l + 1).join(', ')}, won and lost)`, async () => {
  const differences = [];
  for (const level of comparedLevels) {
    for (const kind of ['win', 'lose']) {
      const args = ['sim', '--level', String(level), '--stroke'];
      const want = JSON.parse(runDesktop([...args, join(root, 'assets', strokeFile(level, kind))]));
      const got = await runInPage([...args, `/assets/${strokeFile(level, kind)}`]);
      expect(got.exitCode === 0, `level ${level + 1} ${kind}: exit ${got.exitCode}: ${got.output.join(' ')}`);
      const page = JSON.parse(got.output[got.output.length - 1]);
      expect(page.outcome === kind && want.outcome === kind,
        `level ${level + 1}, the ${kind} stroke: the page says ${page.outcome}, the desktop ${want.outcome}`);
      expect(page.stars === want.stars, `level ${level + 1} ${kind}: ${page.stars} stars in the page, ${want.stars} on the desktop`);
      for (const key of Object.keys(want)) if (JSON.stringify(want[key]) !== JSON.stringify(page[key]))
        differences.push(`level ${level + 1} ${kind} ${key}: ${page[key]} vs ${want[key]}`);
    }
  }
  return differences.length ? `other fields differ: ${differences.join('; ')}` : 'every field the same';
});

await check('first frames in the page match the desktop\'s --screenshot', async () => {
  const notes = [];
  for (const level of comparedLevels) {
    const desktopPng = join(scratch, `level-${level}.png`);
    // One frame of play: the page's first frame is the level's first played one.
    runDesktop(['sim', '--level', String(level), '--seconds', String(1 / 60), '--screenshot', desktopPng]);
    const page = await openPage(`level=${level}&frames=1&${argsQuery(['--data-dir', '/libsdl/frames'])}`,
      { viewport: { width: 720, height: 1280 }, command: false });
    await page.waitForFunction('inkshield.stopped', { timeout: 30000 });
    const shot = readPng(Buffer.from(await page.screenshot({ type: 'png' })));
    await page.close();
    const { meanDifference, differingShare } = compare(shot, readPng(desktopPng));
    expect(meanDifference < 2 && differingShare < 0.02,
      `level ${level + 1}: mean difference ${meanDifference.toFixed(2)}, ${(differingShare * 100).toFixed(2)}% of pixels differ`);
    notes.push(`${level + 1}: ${meanDifference.toFixed(2)} / ${(differingShare * 100).toFixed(2)}%`);
  }
  return `level: mean channel difference / pixels off by more than 32 — ${notes.join(', ')}`;
});

// The page's own work per frame (the game's frame in WebAssembly and its WebGL calls) must
// fit a 60 Hz frame on average. The frames the browser shows are printed beside it: headless Chromium
// draws WebGL with SwiftShader on the CPU, whose swap, not the page, sets that rate on a
// machine without a GPU.
await check('the heaviest level: the page makes its frames within 60 Hz', async () => {
  // The level with the most hives, then the most hazards: the most bodies in flight.
  let heaviest = 0, weight = -1;
  for (let level = 0; level < 150; ++level) {
    const d = describe(level);
    const w = d.hives.length * 1000 + d.props.length;
    if (w > weight) { heaviest = level; weight = w; }
  }
  const viewport = { width: 720, height: 1280 };
  const page = await openPage(`level=${heaviest}&${argsQuery(['--data-dir', '/libsdl/frames'])}`, { viewport, command: false });
  await sleep(1500);
  const win = (await import(join(root, 'assets', strokeFile(heaviest, 'win')), { with: { type: 'json' } })).default;
  await draw(page, win.points, describe(heaviest).view, viewport, false);
  await page.evaluate(() => inkshield.resetFrameStats());
  await sleep(8000);
  const stats = await page.evaluate(() => inkshield.frameStats());
  await page.close();
  const figure = `level ${heaviest + 1}: work per frame ${stats.workMsMean.toFixed(2)} ms mean, ` +
    `${stats.workMsP95.toFixed(2)} ms p95, ${stats.workMsMax.toFixed(2)} ms max over ${stats.frames} frames; ` +
    `shown ${stats.fps.toFixed(1)} frames/s`;
  expect(stats.workMsMean < 1000 / 60, figure);
  return figure;
});

await close();
server.close();
rmSync(scratch, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
