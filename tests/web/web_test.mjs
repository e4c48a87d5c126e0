// The web target in headless Chromium: the page, its frames against the host's headless
// captures, keys, the end of the program, visibility and the touch pad.
// QUORREL_WEB_BUILD: the web build (build/web), whose site/ is the game and probe/ the tests'
// own program; QUORREL_HEADLESS_PROGRAM: a host build of the game, run headless from the
// repository root for the reference frames.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, it } from "node:test";

import { framesShown, launchBrowser, openGame, rgbOfImage, serveFolder, waitForFrame, withTemporaryFolder } from "./browser.mjs";

const repositoryRoot = fileURLToPath(new URL("../..", import.meta.url));
const webBuild = resolve(process.env.QUORREL_WEB_BUILD || join(repositoryRoot, "build/web"));
const headlessProgram = resolve(process.env.QUORREL_HEADLESS_PROGRAM || join(repositoryRoot, "build/host/quorrel"));

const virtualKeys = { ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Escape: 27, KeyS: 83, KeyA: 65 };

let server;
let browser;
let gameUrl;
before(async () => {
  server = await serveFolder(webBuild);
  gameUrl = server.url + "site/";
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The frame after `steps` ({ frame, keys: [["down" | "up", key]] }), from the host's headless
// display: each step's keys are script events of its frame.
function headlessFrame(steps, frame) {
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

// The same frame in the browser: held at each step's frame while its keys are pressed.
async function browserFrame(steps, frame, viewport = { width: 800, height: 600 }) {
  const { page, problems } = await openGame(browser, gameUrl, { query: `?pauseAtFrame=${steps[0].frame}`, viewport });
  for (let i = 0; i < steps.length; ++i) {
    await waitForFrame(page, steps[i].frame);
    for (const [action, key] of steps[i].keys) await page.keyboard[action](key);
    await page.evaluate((next) => QuorrelPage.runTo(next), i + 1 < steps.length ? steps[i + 1].frame : frame);
  }
  await waitForFrame(page, frame);
  assert.equal(await framesShown(page), frame, "the page holds at the frame");
  const shot = await withTemporaryFolder(async (folder) => {
    await page.screenshot({ path: join(folder, "page.png") });
    return rgbOfImage(join(folder, "page.png"));
  });
  await page.close();
  assert.deepEqual(problems, []);
  return shot;
}

function assertSame565(actual, expected) {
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

describe("the page", () => {
  it("loads without a console error and shows only the frame, 1:1, on an 800x600 page", async () => {
    const { page, problems } = await openGame(browser, gameUrl);
    await waitForFrame(page, 10);
    const layout = await page.evaluate(() => {
      const visible = (id) => document.getElementById(id).checkVisibility({ opacityProperty: true, visibilityProperty: true });
      const box = document.getElementById("screen").getBoundingClientRect();
      const canvas = document.getElementById("screen");
      return { box: [box.x, box.y, box.width, box.height], size: [canvas.width, canvas.height],
               others: ["controls", "key-help", "touch-pad", "loading", "notice", "ended", "failed"].filter(visible), dialogOpen: document.getElementById("message-box").open };
    });
    assert.deepEqual(layout, { box: [0, 0, 800, 600], size: [800, 600], others: [], dialogOpen: false });
    await page.close();
    assert.deepEqual(problems, []);
  });

  it("paces frames by the browser's animation frames", async () => {
    const { page } = await openGame(browser, gameUrl);
    await waitForFrame(page, 1);
    const start = await framesShown(page);
    await sleep(1000);
    const perSecond = (await framesShown(page)) - start;
    await page.close();
    // Headless Chromium draws at 60 frames a second; an unpaced loop would show thousands.
    assert.ok(perSecond >= 20 && perSecond <= 75, `${perSecond} frames in one second`);
  });
});

describe("frames equal the host's headless capture in 5-6-5", () => {
  const cases = [
    { name: "the idle loop at frame 20", steps: [{ frame: 20, keys: [] }], frame: 20 },
    { name: "a walk to the right with key repeats",
      steps: [{ frame: 5, keys: [["down", "ArrowRight"], ["down", "ArrowRight"], ["down", "ArrowRight"]] }], frame: 30 },
    { name: "a walk released, then a chain of two moves",
      steps: [{ frame: 3, keys: [["down", "ArrowRight"]] }, { frame: 12, keys: [["up", "ArrowRight"]] },
              { frame: 15, keys: [["down", "KeyS"], ["up", "KeyS"]] }, { frame: 20, keys: [["down", "KeyS"], ["up", "KeyS"]] }],
      frame: 45 },
  ];
  for (const { name, steps, frame } of cases) {
    it(name, async () => assertSame565(await browserFrame(steps, frame), await headlessFrame(steps, frame)));
  }
});

describe("scaling", () => {
  const idle = [{ frame: 20, keys: [] }];

  // The 800x600 frame that an integer scale shows at (left, top), one pixel of each block; and
  // whether every block is one colour.
  function sampled(rgb, pageWidth, scale, left, top) {
    const frame = Buffer.alloc(800 * 600 * 3);
    let uniformBlocks = true;
    for (let y = 0; y < 600; ++y) {
      for (let x = 0; x < 800; ++x) {
        const at = (dx, dy) => ((top + y * scale + dy) * pageWidth + left + x * scale + dx) * 3;
        rgb.copy(frame, (y * 800 + x) * 3, at(0, 0), at(0, 0) + 3);
        if (rgb.compare(rgb, at(scale - 1, scale - 1), at(scale - 1, scale - 1) + 3, at(0, 0), at(0, 0) + 3) !== 0) {
          uniformBlocks = false;
        }
      }
    }
    return { frame, uniformBlocks };
  }

  it("twice the size, each pixel a 2x2 block, on a 1600x1200 page", async () => {
    const shot = await browserFrame(idle, 20, { width: 1600, height: 1200 });
    const { frame, uniformBlocks } = sampled(shot, 1600, 2, 0, 0);
    assert.ok(uniformBlocks, "nearest-neighbour blocks");
    assertSame565(frame, await headlessFrame(idle, 20));
  });

  it("the aspect kept on a wider page: centred, black on both sides", async () => {
    const shot = await browserFrame(idle, 20, { width: 1000, height: 600 });
    const { frame } = sampled(shot, 1000, 1, 100, 0);
    assertSame565(frame, await headlessFrame(idle, 20));
    for (let y = 0; y < 600; y += 50) {
      for (const x of [0, 99, 900, 999]) assert.equal(shot.readUIntBE((y * 1000 + x) * 3, 3), 0, `black at (${x}, ${y})`);
    }
  });
});

describe("the end of the program", () => {
  it("comes with Escape, is shown on the page, and Play again starts the game anew", async () => {
    const { page, problems } = await openGame(browser, gameUrl);
    await waitForFrame(page, 5);
    await page.keyboard.press("Escape");
    await page.waitForSelector("#ended:not([hidden])", { timeout: 5000 });
    assert.equal(await page.$eval("#ended-text", (element) => element.textContent), "The game has ended.");
    const framesAtEnd = await framesShown(page);
    await sleep(300);
    assert.equal(await framesShown(page), framesAtEnd, "no frame after the end");
    await Promise.all([page.waitForNavigation(), page.click("#play-again")]);
    await waitForFrame(page, 5);
    await page.close();
    assert.deepEqual(problems, []);
  });
});

describe("visibility", () => {
  it("a hidden page presents nothing; shown again, it goes on", async () => {
    const { page, problems } = await openGame(browser, gameUrl);
    await waitForFrame(page, 5);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden);
    await sleep(100);
    const framesHidden = await framesShown(page);
    await sleep(600);
    assert.equal(await framesShown(page), framesHidden, "no frames while hidden");
    await other.close();
    await page.bringToFront();
    await waitForFrame(page, framesHidden + 10);
    await page.close();
    assert.deepEqual(problems, []);
  });
});

describe("the touch pad", () => {
  it("shows on a touch screen and its keys reach the program", async () => {
    const { page, problems } = await openGame(browser, gameUrl,
      { viewport: { width: 800, height: 600, hasTouch: true, isMobile: true } });
    await waitForFrame(page, 5);
    assert.equal(await page.$eval("#touch-pad", (pad) => pad.hidden), false);
    await page.tap('#touch-pad [data-key="27"]');
    await page.waitForSelector("#ended:not([hidden])", { timeout: 5000 });
    await page.close();
    assert.deepEqual(problems, []);
  });
});

describe("the platform's services on the web", () => {
  // The probe reports its visit count (a registry value) and the text it drew in a message box.
  async function probeVisit() {
    const { page, problems } = await openGame(browser, server.url + "probe/");
    await page.waitForSelector("#message-box[open]", { timeout: 10000 });
    const report = await page.$eval("#message-text", (element) => element.textContent);
    assert.equal(await page.$eval("#message-caption", (element) => element.textContent), "Web probe");
    await sleep(200);
    assert.equal(await page.$eval("#ended", (element) => element.hidden), true, "the program waits on its message box");
    await page.click("#message-box button");
    await page.waitForSelector("#ended:not([hidden])", { timeout: 5000 });
    await page.close();
    assert.deepEqual(problems, []);
    const [, visit, width, height, pixels] = report.match(/^visit (\d+); text (\d+) x (\d+), (\d+) pixels$/).map(Number);
    return { visit, width, height, pixels };
  }

  it("a message box is a dialog the program waits on; registry values last across visits; text is drawn", async () => {
    const first = await probeVisit();
    const second = await probeVisit();
    assert.deepEqual([first.visit, second.visit], [1, 2]);
    // "Quorrel" in a 24-pixel em: a line's height, several glyphs wide, and some of its pixels set.
    assert.ok(first.height >= 24 && first.height <= 40, `text height ${first.height}`);
    assert.ok(first.width >= 60 && first.width <= 140, `text width ${first.width}`);
    assert.ok(first.pixels >= 100 && first.pixels <= first.width * first.height, `${first.pixels} pixels drawn`);
  });
});
