// What the web tests share: the built site served and a browser open for each test file, and
// frames taken in the page set against the host's headless captures of the same input.
// QUORREL_WEB_BUILD: the web build (build/web), whose site/ is the game and probe/ the tests'
// own program; QUORREL_HEADLESS_PROGRAM: a host build of the game, run headless from the
// repository root for the reference frames.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before } from "node:test";

import { framesShown, launchBrowser, openGame, rgbOfImage, serveFolder, waitForFrame, withTemporaryFolder } from "./browser.mjs";

export const repositoryRoot = fileURLToPath(new URL("../..", import.meta.url));
export const webBuild = resolve(process.env.QUORREL_WEB_BUILD || join(repositoryRoot, "build/web"));
const headlessProgram = resolve(process.env.QUORREL_HEADLESS_PROGRAM || join(repositoryRoot, "build/host/quorrel"));

const virtualKeys = { ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Escape: 27, KeyS: 83, KeyA: 65 };

// Filled in before the file's tests: { server, browser, gameUrl }.
export const session = {};
before(async () => {
  session.server = await serveFolder(webBuild);
  session.gameUrl = session.server.url + "site/";
  session.browser = await launchBrowser();
});
after(async () => {
  await session.browser?.close();
  session.server?.close();
});

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The frame after `steps` ({ frame, keys: [["down" | "up", key]] }), from the host's headless
// display: each step's keys are script events of its frame.
export function headlessFrame(steps, frame) {
  return withTemporaryFolder((folder) => {
    const script = steps.flatMap((step) =>
      step.keys.map(([action, key]) => `${step.frame} key${action} ${virtualKeys[key]}`));
    script.push(`${frame} keydown ${virtualKeys.Escape}`);
    writeFileSync(join(folder, "input.txt"), script.join("\n") + "\n");
    execFileSync(headlessProgram, [], {
      cwd: repositoryRoot,
      env: { ...process.env, QUORREL_VIDEO: "headless", QUORREL_INPUT: join(folder, "input.txt"),
             QUORREL_CAPTURE: folder, QUORREL_CAPTURE_FRAMES: String(frame) },
    });
    return rgbOfImage(join(folder, `frame-${String(frame).padStart(6, "0")}.bmp`));
  });
}

const pressOnKeyboard = (page, action, key) => page.keyboard[action](key);

// The same frame in the browser: held at each step's frame while its keys are pressed (by
// `press(page, action, key)`, the keyboard by default); `disturb(page)` runs on the page held
// at the last frame, before its picture is taken.
export async function browserFrame(steps, frame, { viewport = { width: 800, height: 600 }, prepare = null,
                                                   press = pressOnKeyboard, disturb = null } = {}) {
  const { page, problems } = await openGame(session.browser, session.gameUrl,
    { query: `?pauseAtFrame=${steps[0].frame}`, viewport, prepare });
  for (let i = 0; i < steps.length; ++i) {
    await waitForFrame(page, steps[i].frame);
    for (const [action, key] of steps[i].keys) await press(page, action, key);
    await page.evaluate((next) => QuorrelPage.runTo(next), i + 1 < steps.length ? steps[i + 1].frame : frame);
  }
  await waitForFrame(page, frame);
  assert.equal(await framesShown(page), frame, "the page holds at the frame");
  if (disturb) await disturb(page);
  const shot = await screenshotRgb(page);
  await page.close();
  assert.deepEqual(problems, []);
  return shot;
}

export function screenshotRgb(page) {
  return withTemporaryFolder(async (folder) => {
    await page.screenshot({ path: join(folder, "page.png") });
    return rgbOfImage(join(folder, "page.png"));
  });
}

export function assertSame565(actual, expected) {
  assert.equal(actual.length, expected.length, "same size");
  const as565 = (rgb, i) => ((rgb[i] >> 3) << 11) | ((rgb[i + 1] >> 2) << 5) | (rgb[i + 2] >> 3);
  let differing = 0;
  let first = -1;
  for (let i = 0; i < actual.length; i += 3) {
    if (as565(actual, i) !== as565(expected, i)) {
      differing += 1;
      if (first < 0) first = i / 3;
    }
  }
  assert.equal(differing, 0, `${differing} pixels differ, the first at (${first % 800}, ${Math.floor(first / 800)})`);
}
