// Getting the game to the player: the loading bar on a slow network, a file that cannot be
// fetched, the precompressed files and their headers as the server sends them, and the
// service worker's offline visits and new builds.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { get } from "node:http";
import { join } from "node:path";
import { describe, it } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";

import { openGame, serveFolder, waitForFrame, withFreshContext, withTemporaryFolder } from "./browser.mjs";
import { repositoryRoot, session, sleep, webBuild } from "./game_frames.mjs";

const site = join(webBuild, "site");

describe("loading", () => {
  it("shows a bar of the bytes fetched on a slow network, then the game", () => withFreshContext(session.browser, async (context) => {
    const throttle = async (page) => {
      const devTools = await page.createCDPSession();
      await devTools.send("Network.enable");
      // 2 Mbit/s with 300 ms of latency.
      await devTools.send("Network.emulateNetworkConditions",
        { offline: false, latency: 300, downloadThroughput: 250000, uploadThroughput: 250000 });
    };
    const { page, problems } = await openGame(session.browser, session.gameUrl, { context, prepare: throttle });
    const seen = [];
    while (await page.$eval("#loading", (loading) => !loading.hidden)) {
      seen.push(await page.$eval("#loading-bar", (bar) => bar.position));
      await sleep(50);
    }
    await waitForFrame(page, 3);
    const between = seen.filter((fraction) => fraction > 0 && fraction < 1);
    assert.ok(new Set(between).size >= 3, `the bar moved: ${seen.join(" ")}`);
    assert.deepEqual(between, [...between].sort((a, b) => a - b), "the bar only grows");
    await page.close();
    assert.deepEqual(problems, []);
  }));

  const failures = [
    { file: "quorrel.js", fail: (request) => request.abort("blockedbyclient"), says: /quorrel\.js could not be fetched/ },
    { file: "quorrel.wasm", fail: (request) => request.abort("connectionrefused"), says: /quorrel\.wasm could not be fetched/ },
    { file: "quorrel.data", fail: (request) => request.respond({ status: 404, body: "" }),
      says: /quorrel\.data could not be fetched \(Not Found\)/ },
  ];
  for (const { file, fail, says } of failures) {
    it(`says so when ${file} cannot be fetched, and Try again loads the game`, () => withFreshContext(session.browser, async (context) => {
      let failed = false;
      const failOnce = async (page) => {
        await page.setRequestInterception(true);
        page.on("request", (request) => {
          if (!failed && new URL(request.url()).pathname.endsWith("/" + file)) {
            failed = true;
            fail(request);
          } else {
            request.continue();
          }
        });
      };
      const { page } = await openGame(session.browser, session.gameUrl, { context, prepare: failOnce });
      await page.waitForSelector("#failed:not([hidden])", { timeout: 10000 });
      const shown = await page.evaluate(() => ({
        text: document.getElementById("failed-text").textContent,
        loading: !document.getElementById("loading").hidden,
        focused: document.activeElement.id,
      }));
      assert.match(shown.text, says);
      assert.match(shown.text, /try again/i);
      assert.deepEqual([shown.loading, shown.focused], [false, "try-again"]);
      await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
      await waitForFrame(page, 3);
      await page.close();
    }));
  }

  // Run as the page's own script: a page error from a script of another origin tells nothing.
  const stops = [
    { how: "aborts", stop: "setTimeout(() => abort('out of the blue'))", says: /^The game stopped: out of the blue\.$/ },
    // A call through the program's function table to an entry that is not there.
    { how: "traps", stop: "setTimeout(() => dynCall_v(1e9))", says: /^The game stopped: table index is out of bounds\.$/ },
  ];
  for (const { how, stop, says } of stops) {
    it(`says so when the program ${how} mid-game, and Try again starts it anew`, async () => {
      const { page } = await openGame(session.browser, session.gameUrl);
      await waitForFrame(page, 5);
      await page.addScriptTag({ content: stop });
      await page.waitForSelector("#failed:not([hidden])", { timeout: 5000 });
      assert.match(await page.$eval("#failed-text", (text) => text.textContent), says);
      await Promise.all([page.waitForNavigation(), page.click("#try-again")]);
      await waitForFrame(page, 3);
      await page.close();
    });
  }
});

// One response of the server, its body as sent (not decoded).
function fetchRaw(url, headers) {
  return new Promise((resolve, reject) => {
    get(url, { headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

describe("compression", () => {
  const decoders = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (bytes) => bytes };
  const cases = [
    { acceptEncoding: "gzip, deflate, br", encoding: "br" },
    { acceptEncoding: "gzip", encoding: "gzip" },
    { acceptEncoding: "identity", encoding: undefined },
  ];
  for (const { acceptEncoding, encoding } of cases) {
    it(`sends ${encoding || "the plain file"} for Accept-Encoding: ${acceptEncoding}, to be revalidated`, async () => {
      for (const [file, type] of [["quorrel.wasm", "application/wasm"], ["quorrel.data", ""], ["index.html", "text/html"]]) {
        const response = await fetchRaw(session.gameUrl + file, { "Accept-Encoding": acceptEncoding });
        assert.equal(response.status, 200);
        assert.equal(response.headers["content-encoding"], encoding, file);
        assert.equal(response.headers.vary, "Accept-Encoding");
        assert.equal(response.headers["cache-control"], "no-cache");
        assert.ok(response.headers["content-type"].startsWith(type), `${file}: ${response.headers["content-type"]}`);
        assert.ok(decoders[encoding](response.body).equals(readFileSync(join(site, file))), `${file} decodes to the file`);
        const again = await fetchRaw(session.gameUrl + file,
          { "Accept-Encoding": acceptEncoding, "If-None-Match": response.headers.etag });
        assert.equal(again.status, 304, `${file} unchanged`);
      }
    });
  }

  it("the build writes every page file and program file precompressed, the pictures as they are", () => {
    const files = readdirSync(site, { recursive: true }).filter((file) => !/\.(gz|br)$/.test(file));
    for (const file of files.filter((name) => /\.(html|js|css|wasm|data|webmanifest)$/.test(name))) {
      const bytes = readFileSync(join(site, file));
      assert.ok(gunzipSync(readFileSync(join(site, file + ".gz"))).equals(bytes), file + ".gz");
      assert.ok(brotliDecompressSync(readFileSync(join(site, file + ".br"))).equals(bytes), file + ".br");
    }
    assert.ok(files.includes(join("icons", "quorrel-256.png")));
    assert.ok(!readdirSync(join(site, "icons")).some((file) => /\.(gz|br)$/.test(file)), "no compressed pictures");
  });
});

describe("offline and installable", () => {
  // Opens the site once and waits until its service worker has every file kept.
  async function visitUntilKept(context, url) {
    const { page, problems } = await openGame(session.browser, url, { context });
    await waitForFrame(page, 3);
    const kept = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      await registration.update();
      const settled = async () => !registration.installing && !registration.waiting &&
                                  registration.active.state === "activated" && (await caches.keys()).length === 1;
      while (!(await settled())) await new Promise((done) => setTimeout(done, 50));
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((request) => new URL(request.url).pathname) };
    });
    await page.close();
    assert.deepEqual(problems, []);
    return kept;
  }

  it("names its icons in a manifest", async () => {
    const manifest = JSON.parse(readFileSync(join(site, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.name, "Quorrel");
    for (const icon of manifest.icons) assert.ok(readFileSync(join(site, icon.src)).length > 0, icon.src);
    assert.ok(manifest.icons.some((icon) => icon.sizes === "256x256"));
  });

  it("plays a second visit offline", () => withFreshContext(session.browser, async (context) => {
    const { files } = await visitUntilKept(context, session.gameUrl);
    assert.ok(files.includes("/site/quorrel.wasm") && files.includes("/site/quorrel.data"), files.join(" "));
    const offline = (page) => page.setOfflineMode(true);
    const { page, problems } = await openGame(session.browser, session.gameUrl,
      { context, prepare: offline, query: "?pauseAtFrame=0" });
    await waitForFrame(page, 10);
    await page.close();
    assert.deepEqual(problems, []);
  }));

  it("replaces the old files with a new build's", () => withTemporaryFolder(async (folder) => {
    cpSync(site, folder, { recursive: true });
    const server = await serveFolder(folder);
    try {
      await withFreshContext(session.browser, async (context) => {
        const first = await visitUntilKept(context, server.url);
        // A new build: another page, stamped anew.
        writeFileSync(join(folder, "index.html"),
          readFileSync(join(folder, "index.html"), "utf8").replace("<title>Quorrel</title>", "<title>Quorrel, rebuilt</title>"));
        execFileSync("node", [join(repositoryRoot, "platform/displays/web/site/finish_site.mjs"), folder,
                              join(repositoryRoot, "platform/displays/web/page/service_worker.js")]);
        const second = await visitUntilKept(context, server.url);
        assert.equal(second.names.length, 1, "the old cache is gone");
        assert.notEqual(second.names[0], first.names[0]);
        const { page } = await openGame(session.browser, server.url, { context, prepare: (p) => p.setOfflineMode(true) });
        assert.equal(await page.title(), "Quorrel, rebuilt");
        await waitForFrame(page, 3);
        await page.close();
      });
    } finally {
      server.close();
    }
  }));
});
