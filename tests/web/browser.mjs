// The web target's harness: the built site served on 127.0.0.1 by the project's server, and the
// system's Chromium, headless, driven through puppeteer-core (no browser of its own is
// downloaded).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

import { serveSite } from "../../tools/web_server/serve.mjs";

// Serves `folder` as scripts/run --web serves the site; resolves to { url, close() }.
export function serveFolder(folder) {
  return serveSite(folder);
}

function chromiumPath() {
  if (process.env.QUORREL_CHROMIUM) return process.env.QUORREL_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], { encoding: "utf8" }).trim();
}

// A fresh profile each run, removed on close; the sandbox needs a user other than root.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "quorrel-chromium-"));
  const args = [
    "--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--force-color-profile=srgb", `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, defaultViewport: null });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Opens the game in a new page of an 800x600 view (or `viewport`), in `context` (the browser's
// own by default; a fresh one has no stored values, no service worker and no cache);
// `problems` collects every console error, uncaught exception and failed request of the page.
// The key help starts as `keyHelp` says ("hidden", as for a player who hid it, "shown", or null:
// as remembered); `prepare(page)` runs before the page is opened (network conditions, request
// interception, scripts that run before the page's own).
export async function openGame(browser, url, { query = "", viewport = { width: 800, height: 600 }, context = browser,
                                                 keyHelp = "hidden", prepare = null } = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("requestfailed", (request) => problems.push(`${request.url()}: ${request.failure().errorText}`));
  page.on("response", (response) => { if (response.status() >= 400) problems.push(`${response.url()}: ${response.status()}`); });
  await page.setViewport(viewport);
  if (keyHelp) {
    await page.evaluateOnNewDocument((help) => {
      try { localStorage.setItem("quorrel.help", help); } catch { /* no storage: shown */ }
    }, keyHelp);
  }
  if (prepare) await prepare(page);
  await page.goto(url + query);
  return { page, problems };
}

// Runs `use(context)` in a fresh browser context: no cache, no service worker, no storage.
export async function withFreshContext(browser, use) {
  const context = await browser.createBrowserContext();
  try {
    return await use(context);
  } finally {
    await context.close();
  }
}

export function framesShown(page) {
  return page.evaluate(() => QuorrelPage.stats.frames);
}

export async function waitForFrame(page, frame) {
  await page.waitForFunction((n) => QuorrelPage.stats.frames >= n, { timeout: 15000 }, frame);
}

// Any image file ImageMagick reads, as 8-bit RGB triples.
export function rgbOfImage(file) {
  return execFileSync("convert", [file, "-depth", "8", "rgb:-"], { maxBuffer: 64 << 20 });
}

export async function withTemporaryFolder(use) {
  const folder = mkdtempSync(join(tmpdir(), "quorrel-web-"));
  try {
    return await use(folder);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
