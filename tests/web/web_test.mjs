// The web target in headless Chromium: the page, its frames against the host's headless
// captures, keys, the end of the program, visibility and the touch pad.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { framesShown, openGame, waitForFrame } from "./browser.mjs";
import { assertSame565, browserFrame, headlessFrame, session, sleep } from "./game_frames.mjs";

describe("the page", () => {
  it("loads without a console error and shows only the frame, 1:1, on an 800x600 page", async () => {
    const { page, problems } = await openGame(session.browser, session.gameUrl);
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
    const { page } = await openGame(session.browser, session.gameUrl);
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

describe("a frame shown stays whole", () => {
  // The program is held at the frame meanwhile: only the page can put the frame back.
  const disturbances = {
    "a lost canvas the browser gives back blank": (page) => page.evaluate(() => {
      const canvas = document.getElementById("screen");
      const context = canvas.getContext("2d");
      context.fillStyle = "#f0f";
      context.fillRect(0, 0, canvas.width, canvas.height);
      canvas.dispatchEvent(new Event("contextrestored"));
    }),
    "a page hidden, then shown again": async (page) => {
      const other = await session.browser.newPage();
      await other.bringToFront();
      await page.waitForFunction(() => document.hidden);
      await other.close();
      await page.bringToFront();
      await page.waitForFunction(() => !document.hidden);
    },
    "a page made larger, then smaller again": async (page) => {
      await page.setViewport({ width: 1600, height: 1200 });
      await sleep(100);
      await page.setViewport({ width: 800, height: 600 });
      await sleep(100);
    },
  };
  // After a walk, so the canvas was last drawn in parts.
  const walk = [{ frame: 5, keys: [["down", "ArrowRight"]] }, { frame: 15, keys: [["up", "ArrowRight"]] }];
  for (const [name, disturb] of Object.entries(disturbances)) {
    it(name, async () => assertSame565(await browserFrame(walk, 25, { disturb }), await headlessFrame(walk, 25)));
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
    const shot = await browserFrame(idle, 20, { viewport: { width: 1600, height: 1200 } });
    const { frame, uniformBlocks } = sampled(shot, 1600, 2, 0, 0);
    assert.ok(uniformBlocks, "nearest-neighbour blocks");
    assertSame565(frame, await headlessFrame(idle, 20));
  });

  it("the aspect kept on a wider page: centred, black on both sides", async () => {
    const shot = await browserFrame(idle, 20, { viewport: { width: 1000, height: 600 } });
    const { frame } = sampled(shot, 1000, 1, 100, 0);
    assertSame565(frame, await headlessFrame(idle, 20));
    for (let y = 0; y < 600; y += 50) {
      for (const x of [0, 99, 900, 999]) assert.equal(shot.readUIntBE((y * 1000 + x) * 3, 3), 0, `black at (${x}, ${y})`);
    }
  });
});

describe("the end of the program", () => {
  it("comes with Escape, is shown on the page, and Play again starts the game anew", async () => {
    const { page, problems } = await openGame(session.browser, session.gameUrl);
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
    const { page, problems } = await openGame(session.browser, session.gameUrl);
    await waitForFrame(page, 5);
    const other = await session.browser.newPage();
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
    const { page, problems } = await openGame(session.browser, session.gameUrl,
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
    const { page, problems } = await openGame(session.browser, session.server.url + "probe/");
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
