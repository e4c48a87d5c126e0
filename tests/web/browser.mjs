// The web target's harness: the built site served on 127.0.0.1, and the system's Chromium,
// headless, driven through puppeteer-core (no browser of its own is downloaded).
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import puppeteer from "puppeteer-core";

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Serves `folder` read-only; resolves to { url, close() }.
export function serveFolder(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://host").pathname));
    const file = join(folder, path.endsWith("/") ? path + "index.html" : path);
    let body;
    try {
      if (!file.startsWith(folder) || !statSync(file).isFile()) throw new Error("not a file");
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": contentTypes[extname(file)] || "application/octet-stream" });
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () =>
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() }));
  });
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

// Opens the game in a new page of an 800x600 view (or `viewport`); `problems` collects every
// console error, uncaught exception and failed request of the page.
export async function openGame(browser, url, { query = "", viewport = { width: 800, height: 600 } } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("requestfailed", (request) => problems.push(`${request.url()}: ${request.failure().errorText}`));
  page.on("response", (response) => { if (response.status() >= 400) problems.push(`${response.url()}: ${response.status()}`); });
  await page.setViewport(viewport);
  await page.goto(url + query);
  return { page, problems };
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
