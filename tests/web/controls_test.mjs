// The page's controls around the frame: the key help, full screen by keyboard, the scale
// choice, the touch pad beside the frame on a phone, and gamepads.
import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { openGame, waitForFrame, withFreshContext } from "./browser.mjs";
import { assertSame565, browserFrame, headlessFrame, session } from "./game_frames.mjs";

const shown = (page, selector) =>
  page.$eval(selector, (element) => element.checkVisibility({ opacityProperty: true, visibilityProperty: true }));

describe("key help and full screen", () => {
  it("the help shows on a first visit, the keyboard reaches Hide and full screen, and hiding is remembered", () =>
    withFreshContext(session.browser, async (context) => {
      const { page, problems } = await openGame(session.browser, session.gameUrl, { context, keyHelp: null });
      await waitForFrame(page, 3);
      assert.equal(await shown(page, "#key-help"), true);
      assert.match(await page.$eval("#key-help", (help) => help.textContent), /move.*S.*A.*Esc/s);
      assert.equal(await shown(page, "#controls"), false, "the controls wait for the mouse or the keyboard");
      await page.focus("#screen");
      const reached = [];
      for (let i = 0; i < 4; ++i) {
        await page.keyboard.press("Tab");
        reached.push(await page.evaluate(() => document.activeElement.id));
      }
      assert.deepEqual(reached, ["show-help", "scale", "full-screen", "hide-help"]);
      await page.keyboard.press("Enter");
      assert.equal(await shown(page, "#key-help"), false);
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen", "the keys are the game's again");

      for (let i = 0; i < 3; ++i) await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement.id), "full-screen");
      assert.equal(await shown(page, "#controls"), true, "shown while the keyboard is on them");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
      await page.waitForSelector("#notice:not([hidden])");
      assert.match(await page.$eval("#notice", (notice) => notice.textContent), /^Full screen: (hold|press) Esc to leave\.$/);
      await page.evaluate(() => document.exitFullscreen());

      await page.reload();
      await waitForFrame(page, 3);
      assert.equal(await shown(page, "#key-help"), false, "hidden on the next visit");
      await page.close();
      assert.deepEqual(problems, []);
    }));

  it("on a touch screen the controls and the full-screen button show", async () => {
    const { page, problems } = await openGame(session.browser, session.gameUrl,
      { viewport: { width: 844, height: 390, hasTouch: true, isMobile: true } });
    await waitForFrame(page, 3);
    assert.equal(await shown(page, "#full-screen"), true);
    await page.close();
    assert.deepEqual(problems, []);
  });
});

describe("scale choice", () => {
  const page1080 = { width: 1920, height: 1080 };
  const cases = [
    { scale: "fit", box: [240, 0, 1440, 1080], rendering: "pixelated" },
    { scale: "integer", box: [560, 240, 800, 600], rendering: "pixelated" },
    { scale: "smooth", box: [240, 0, 1440, 1080], rendering: "auto" },
  ];
  const placement = (page) => page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const box = canvas.getBoundingClientRect();
    return { scale: document.getElementById("scale").value, box: [box.x, box.y, box.width, box.height],
             rendering: getComputedStyle(canvas).imageRendering };
  });

  it("places the frame as chosen on a 1920x1080 page, and the choice lasts", () => withFreshContext(session.browser, async (context) => {
    const { page, problems } = await openGame(session.browser, session.gameUrl, { context, viewport: page1080 });
    await waitForFrame(page, 3);
    for (const expected of cases) {
      await page.select("#scale", expected.scale);
      assert.deepEqual(await placement(page), expected);
    }
    await page.select("#scale", "integer");
    await page.reload();
    await waitForFrame(page, 3);
    assert.deepEqual(await placement(page), cases[1]);
    await page.close();
    assert.deepEqual(problems, []);
  }));

  it("a whole multiple shows the host's frame pixel for pixel", async () => {
    const idle = [{ frame: 20, keys: [] }];
    const integer = (page) => page.evaluateOnNewDocument(() => localStorage.setItem("quorrel.scale", "integer"));
    const shot = await browserFrame(idle, 20, { viewport: page1080, prepare: integer });
    const frame = Buffer.alloc(800 * 600 * 3);
    for (let y = 0; y < 600; ++y) shot.copy(frame, y * 800 * 3, ((240 + y) * 1920 + 560) * 3, ((240 + y) * 1920 + 1360) * 3);
    assertSame565(frame, await headlessFrame(idle, 20));
  });
});

describe("the touch pad and the key help on a phone", () => {
  const phones = [
    { name: "landscape", viewport: { width: 844, height: 390, hasTouch: true, isMobile: true }, frameHeight: 390 },
    { name: "a smaller landscape", viewport: { width: 667, height: 375, hasTouch: true, isMobile: true }, frameHeight: 287.25 },
    { name: "portrait", viewport: { width: 390, height: 844, hasTouch: true, isMobile: true }, frameHeight: 292.5 },
  ];
  for (const { name, viewport, frameHeight } of phones) {
    it(`in ${name}, neither a button nor the key help lies over the frame, and every one is on the page`, async () => {
      const { page, problems } = await openGame(session.browser, session.gameUrl, { viewport, keyHelp: "shown" });
      await waitForFrame(page, 3);
      const { frame, buttons } = await page.evaluate(() => {
        const box = (element) => { const r = element.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
        return { frame: box(document.getElementById("screen")),
                 buttons: [...document.querySelectorAll("#touch-pad button, #controls button, #controls select, #key-help")]
                   .map((button) => ({ label: button.id || button.textContent, box: box(button) })) };
      });
      assert.equal(frame[3] - frame[1], frameHeight, "the frame as large as the pad leaves room for");
      for (const { label, box } of buttons) {
        const over = box[0] < frame[2] && frame[0] < box[2] && box[1] < frame[3] && frame[1] < box[3];
        assert.ok(!over, `${label} at ${box} is over the frame at ${frame}`);
        assert.ok(box[0] >= 0 && box[1] >= 0 && box[2] <= viewport.width && box[3] <= viewport.height, `${label} on the page`);
      }
      await page.close();
      assert.deepEqual(problems, []);
    });
  }
});

describe("gamepads", () => {
  // A page script stands in for the browser's gamepads: one standard pad, connected with its
  // first press (as browsers tell of a pad), changed by the test.
  const standInPad = (page) => page.evaluateOnNewDocument(() => {
    const pad = { id: "stand-in", index: 0, connected: false, mapping: "standard", timestamp: 0, axes: [0, 0, 0, 0],
                  buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    navigator.getGamepads = () => (pad.connected ? [pad] : []);
    window.standInPad = pad;
  });
  // The pad's controls ("button N", "stick x+"...) pressed or let go, read at the next animation frames.
  const pressOnPad = async (page, action, control) => {
    await page.evaluate((down, [kind, which]) => {
      const pad = window.standInPad;
      if (kind === "button") pad.buttons[which] = { pressed: down, value: down ? 1 : 0 };
      else pad.axes[which === "x+" ? 0 : 1] = down ? 1 : 0;
      if (!pad.connected) {
        pad.connected = true;
        dispatchEvent(new Event("gamepadconnected"));
      }
    }, action === "down", control.split(" "));
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  };
  const taps = [
    { name: "the D-pad's right is the right arrow", control: "button 15", key: "ArrowRight", frame: 30 },
    { name: "the stick to the right is the right arrow", control: "stick x+", key: "ArrowRight", frame: 30 },
    { name: "A is S", control: "button 0", key: "KeyS", frame: 30 },
    { name: "Y is A", control: "button 3", key: "KeyA", frame: 30 },
  ];
  for (const { name, control, key, frame } of taps) {
    it(`${name}: the frame equals the host's for the key`, async () => {
      const pressed = [{ frame: 5, keys: [["down", control], ["up", control]] }];
      const typed = [{ frame: 5, keys: [["down", key], ["up", key]] }];
      const shot = await browserFrame(pressed, frame, { prepare: standInPad, press: pressOnPad });
      assertSame565(shot, await headlessFrame(typed, frame));
    });
  }

  it("Start ends the game, from a pad connected after the page loaded", async () => {
    const { page, problems } = await openGame(session.browser, session.gameUrl, { prepare: standInPad });
    await waitForFrame(page, 5);
    await pressOnPad(page, "down", "button 9");
    await page.waitForSelector("#ended:not([hidden])", { timeout: 5000 });
    await page.close();
    assert.deepEqual(problems, []);
  });
});
