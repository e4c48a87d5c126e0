// The registry's store in the browser never stops the game: without IndexedDB the values last
// for the visit; a database of another kind is replaced with the files it held; a damaged file
// is kept aside and named in the console; the values are stored when the tab is hidden.
// The probe counts its visits in a registry value.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { openGame, withFreshContext } from "./browser.mjs";
import { session } from "./game_frames.mjs";

const registryFile = "/registry/HKEY_CURRENT_USER.txt";

// One visit of the probe in `context`: the visit it counted, the console's warnings, what the
// page said in its notice. `leave(page)` ends the visit (by default: OK, then the end).
async function probeVisit(context, { prepare = null, leave = null } = {}) {
  const { page, problems } = await openGame(session.browser, session.server.url + "probe/", { context, prepare });
  const warnings = [];
  page.on("console", (message) => { if (message.type() === "warn") warnings.push(message.text()); });
  await page.waitForSelector("#message-box[open]", { timeout: 10000 });
  const [, visit] = (await page.$eval("#message-text", (element) => element.textContent)).match(/^visit (\d+);/);
  const notice = await page.$eval("#notice", (element) => (element.hidden ? "" : element.textContent));
  if (leave) {
    await leave(page);
  } else {
    await page.click("#message-box button");
    await page.waitForSelector("#ended:not([hidden])", { timeout: 5000 });
  }
  await page.close();
  assert.deepEqual(problems, []);
  return { visit: Number(visit), warnings, notice };
}

// Runs `script(argument)` in a page of the site's origin in `context`: its IndexedDB.
async function inOrigin(context, script, argument) {
  const page = await context.newPage();
  await page.goto(session.server.url + "probe/manifest.webmanifest");
  try {
    return await page.evaluate(script, argument);
  } finally {
    await page.close();
  }
}

// The database's entries as IDBFS keeps them, path -> { text, other fields }.
function readStore() {
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open("/registry");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const store = db.transaction("FILE_DATA").objectStore("FILE_DATA");
      const entries = {};
      store.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) {
          db.close();
          resolve(entries);
          return;
        }
        const entry = cursor.value;
        entries[cursor.key] = entry.contents ? new TextDecoder().decode(entry.contents) : "(folder)";
        cursor.continue();
      };
    };
  });
}

describe("the registry's store", () => {
  it("without IndexedDB, the game runs and the page says once that values last for the visit", () =>
    withFreshContext(session.browser, async (context) => {
      const noIndexedDb = (page) => page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
      });
      const first = await probeVisit(context, { prepare: noIndexedDb });
      const second = await probeVisit(context, { prepare: noIndexedDb });
      assert.deepEqual([first.visit, second.visit], [1, 1]);
      assert.match(first.notice, /this visit only/);
      assert.equal(first.warnings.filter((text) => text.startsWith("registry:")).length, 1, first.warnings.join("\n"));
    }));

  it("a database of another kind is replaced, keeping the files it held", async () => {
    // The file a second visit stores, from a visit of its own.
    const stored = await withFreshContext(session.browser, async (context) => {
      await probeVisit(context);
      await probeVisit(context);
      return inOrigin(context, readStore);
    });
    await withFreshContext(session.browser, async (context) => {
      // The same file in a database of a later version, in a store of another name.
      await inOrigin(context, ([file, text]) => new Promise((resolve, reject) => {
        const later = indexedDB.open("/registry", 99);
        later.onupgradeneeded = () => later.result.createObjectStore("LEGACY_FILES");
        later.onsuccess = () => {
          const write = later.result.transaction("LEGACY_FILES", "readwrite");
          write.objectStore("LEGACY_FILES").put(
            { timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) }, file);
          write.oncomplete = () => { later.result.close(); resolve(); };
          write.onerror = () => reject(write.error);
        };
        later.onerror = () => reject(later.error);
      }), [registryFile, stored[registryFile]]);
      const replaced = await probeVisit(context);
      assert.equal(replaced.visit, 3, "the values of the old database:\n" + replaced.warnings.join("\n"));
      assert.ok(replaced.warnings.some((text) => /version 99\) was of another kind; replaced, 1 file/.test(text)),
        replaced.warnings.join("\n"));
      const after = await probeVisit(context);
      assert.equal(after.visit, 4, "stored again");
      assert.deepEqual(after.warnings.filter((text) => text.startsWith("registry:")), []);
    });
  });

  it("a stored file that does not parse is kept aside under another name, named in the console", () =>
    withFreshContext(session.browser, async (context) => {
      await probeVisit(context);
      const junk = "\u0001 not a registry file \u00ff\n";
      await inOrigin(context, ([file, text]) => new Promise((resolve, reject) => {
        const opening = indexedDB.open("/registry");
        opening.onsuccess = () => {
          const store = opening.result.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
          store.get(file).onsuccess = (event) => {
            const entry = event.target.result;
            store.put({ ...entry, timestamp: new Date(), contents: new TextEncoder().encode(text) }, file).onsuccess = () => {
              opening.result.close();
              resolve();
            };
          };
        };
        opening.onerror = () => reject(opening.error);
      }), [registryFile, junk]);
      const damaged = await probeVisit(context);
      assert.equal(damaged.visit, 1, "read as empty");
      const kept = registryFile + ".damaged";
      assert.ok(damaged.warnings.some((text) => text.includes("kept in " + kept)), damaged.warnings.join("\n"));
      const stored = await inOrigin(context, readStore);
      assert.equal(stored[kept], junk);
      assert.match(stored[registryFile], /Visits/);
      assert.equal((await probeVisit(context)).visit, 2);
    }));

  it("stores the values when the tab is hidden, so closing the tab keeps them", () => withFreshContext(session.browser, async (context) => {
    const hideThenClose = async (page) => {
      const other = await context.newPage();
      await other.bringToFront();
      await page.waitForFunction(() => document.hidden);
      const file = "/registry/HKEY_CURRENT_USER.txt";
      await other.goto(session.server.url + "probe/manifest.webmanifest");
      // The program still waits on its message box: only the hidden tab's store wrote the value.
      while (!((await other.evaluate(readStore))[file] || "").includes("Visits")) await new Promise((done) => setTimeout(done, 50));
      await other.close();
    };
    const first = await probeVisit(context, { leave: hideThenClose });
    assert.equal(first.visit, 1);
    assert.equal((await probeVisit(context)).visit, 2);
  }));
});
