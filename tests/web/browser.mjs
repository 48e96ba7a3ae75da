// Headless Chromium for the page's tests, through puppeteer-core from build-web/web-test
// (tools/setup web-test installs it there from tests/web/package-lock.json). The browser
// is Debian's chromium, or the one INKSHIELD_CHROMIUM names.
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';

function chromiumPath() {
  if (process.env.INKSHIELD_CHROMIUM) return process.env.INKSHIELD_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set INKSHIELD_CHROMIUM)');
}

export async function launch(modulesDir) {
  const puppeteer = createRequire(join(modulesDir, 'node_modules', '.'))('puppeteer-core');
  const profile = mkdtempSync(join(tmpdir(), 'inkshield-chromium-'));
  const args = [
    // WebGL on the CPU: the machines the tests run on have no GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // Nothing but the page's own server: no background connections, no updates.
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    // The page keeps its pace while no window has focus.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium will not start as root with its sandbox; the tests' users need no such flag.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
    defaultViewport: { width: 720, height: 1280 },
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}
