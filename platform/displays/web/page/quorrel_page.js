// The page around the game: it owns the canvas, turns the page's keys, touch pad and
// visibility into events the web display takes one at a time, paces each present by the
// browser's animation frames, and shows message boxes and the end of the program. The page's
// controls (page_controls.js), gamepads (gamepads.js) and loading (loading.js) build on it.
// Settings in the address: ?pauseAtFrame=N holds the program after it presented frame N, until
// QuorrelPage.runTo(M) lets it run on to frame M: input given meanwhile arrives after frame N,
// as a headless input script's events for frame N do.
"use strict";

const QuorrelPage = (() => {
  // Key events as the display reads them: kind * 65536 + repeat * 256 + virtual key.
  const KeyDown = 1, KeyUp = 2;

  // KeyboardEvent.code to the platform's virtual keys; keys not here, and any with Ctrl, Alt or
  // Meta, stay the browser's.
  const virtualKeys = {
    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
    Escape: 27, Enter: 13, Space: 32, Backspace: 8,
    ShiftLeft: 16, ShiftRight: 16,
  };
  for (let i = 0; i < 26; ++i) virtualKeys["Key" + String.fromCharCode(65 + i)] = 65 + i;
  for (let i = 0; i < 10; ++i) virtualKeys["Digit" + i] = 48 + i;

  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const settings = new URLSearchParams(location.search);
  let pauseAtFrame = Number(settings.get("pauseAtFrame") || 0);
  let heldProgram = null;  // resumes the program held at pauseAtFrame

  const events = [];
  let eventArrived = null;  // resolves a waitForEvent
  const keysDown = new Set();  // virtual keys down, from any source

  function push(event) {
    events.push(event);
    if (eventArrived) eventArrived();
  }

  // The display reads visibility itself, so a page that starts hidden minimises the program
  // as soon as it has a window; a change only wakes it.
  function isHidden() {
    return document.hidden;
  }

  function key(virtualKey, down, repeat) {
    if (down) keysDown.add(virtualKey); else keysDown.delete(virtualKey);
    push((down ? KeyDown : KeyUp) * 65536 + (repeat ? 256 : 0) + virtualKey);
  }

  // Keys go to the game unless a dialog, the end, or one of the page's controls has them.
  function gameHasKeys() {
    const focused = document.activeElement;
    return !document.getElementById("message-box").open && document.getElementById("ended").hidden &&
           document.getElementById("failed").hidden && (!focused || focused === document.body || focused === canvas);
  }

  // A key held by the touch pad or a gamepad: down with its first holder, up with its last,
  // repeating meanwhile as a held keyboard key does (when `repeats`).
  const repeatDelayMs = 500, repeatIntervalMs = 33;
  const holders = new Map();  // virtual key -> { count, timer }
  function holdKey(virtualKey, down, repeats) {
    let held = holders.get(virtualKey);
    if (down) {
      if (held) { held.count += 1; return; }
      if (!gameHasKeys()) return;
      held = { count: 1, timer: 0 };
      holders.set(virtualKey, held);
      key(virtualKey, true, false);
      const repeat = () => { key(virtualKey, true, true); held.timer = setTimeout(repeat, repeatIntervalMs); };
      if (repeats) held.timer = setTimeout(repeat, repeatDelayMs);
      return;
    }
    if (!held || --held.count > 0) return;
    clearTimeout(held.timer);
    holders.delete(virtualKey);
    key(virtualKey, false, false);
  }

  addEventListener("keydown", (event) => {
    const virtualKey = virtualKeys[event.code];
    if (virtualKey === undefined || event.ctrlKey || event.metaKey || event.altKey || !gameHasKeys()) return;
    event.preventDefault();
    key(virtualKey, true, event.repeat);
  });
  addEventListener("keyup", (event) => {
    const virtualKey = virtualKeys[event.code];
    if (virtualKey === undefined || !keysDown.has(virtualKey)) return;
    event.preventDefault();
    key(virtualKey, false, false);
  });
  // A key released while the page had no focus never sends its keyup.
  addEventListener("blur", () => {
    for (const held of holders.values()) clearTimeout(held.timer);
    holders.clear();
    for (const virtualKey of [...keysDown]) key(virtualKey, false, false);
  });

  let presentWaiting = null;  // resolves the present that waits for an animation frame
  document.addEventListener("visibilitychange", () => {
    if (eventArrived) eventArrived();
    // A hidden page gets no animation frames: the waiting present returns so the program
    // hears that it was minimised.
    if (document.hidden && presentWaiting) presentWaiting();
  });
  // Presents while hidden wait for a timer instead, which the browser slows in hidden pages.
  const hiddenFrameMs = 100;

  // Measured for the page's readers (tests, benchmarks): frames shown, and the program's time
  // on the main thread from its resumption to its next present, added up.
  const stats = { frames: 0, busyMs: 0 };
  let resumedAt = performance.now();

  // The frame last presented, whole, its bytes from `pixels()`; none once the program ended.
  let shownFrame = null;
  function draw(frame, areas) {
    if (!areas.length) return;
    const bytes = frame.pixels();
    const image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), frame.width,
                                frame.height);
    for (let i = 0; i < areas.length; i += 4) context.putImageData(image, 0, 0, ...areas.subarray(i, i + 4));
  }
  // A canvas the browser lost comes back blank.
  canvas.addEventListener("contextrestored", () => {
    if (shownFrame && canvas.width === shownFrame.width && canvas.height === shownFrame.height) {
      draw(shownFrame, Int32Array.of(0, 0, shownFrame.width, shownFrame.height));
    }
  });

  // Only `areas` changed since the last present: left, top, width, height, four numbers each.
  function present(pixels, width, height, areas) {
    if (canvas.width !== width || canvas.height !== height) setMode(width, height);
    shownFrame = { pixels, width, height };
    draw(shownFrame, areas);
    const now = performance.now();
    stats.frames += 1;
    stats.busyMs += now - resumedAt;
    return new Promise((resolve) => {
      const resume = () => { resumedAt = performance.now(); resolve(); };
      if (stats.frames === pauseAtFrame) {
        heldProgram = () => { heldProgram = null; resume(); };
        return;
      }
      // Whichever comes first, the frame, the timer or the page hiding, ends this wait only.
      let settled = false;
      const finish = () => {
        if (settled) return;
        settled = true;
        if (presentWaiting === finish) presentWaiting = null;
        resume();
      };
      presentWaiting = finish;
      if (document.hidden) setTimeout(finish, hiddenFrameMs); else requestAnimationFrame(finish);
    });
  }

  // Lets a program held at a frame run on until it has presented `frame`.
  function runTo(frame) {
    pauseAtFrame = frame;
    if (heldProgram && frame > stats.frames) heldProgram();
  }

  function setMode(width, height) {
    canvas.width = width;
    canvas.height = height;
    dispatchEvent(new Event("quorrelmode"));
  }

  function takeEvent() {
    return events.length ? events.shift() : -1;
  }

  // Until an event arrives, or `timeoutMs` passes (negative: no limit).
  function waitForEvent(timeoutMs) {
    if (events.length) return Promise.resolve();
    return new Promise((resolve) => {
      let timer = 0;
      eventArrived = () => { eventArrived = null; clearTimeout(timer); resumedAt = performance.now(); resolve(); };
      if (timeoutMs >= 0) timer = setTimeout(eventArrived, timeoutMs);
    });
  }

  function messageBox(text, caption) {
    const dialog = document.getElementById("message-box");
    document.getElementById("message-caption").textContent = caption;
    document.getElementById("message-text").textContent = text;
    dialog.showModal();
    return new Promise((resolve) => dialog.addEventListener("close", () => { resumedAt = performance.now(); resolve(); },
                                                           { once: true }));
  }

  let textCanvas = null;
  function textContext() {
    textCanvas = textCanvas || (typeof OffscreenCanvas === "function" ? new OffscreenCanvas(64, 64)
                                                                     : document.createElement("canvas"));
    return textCanvas.getContext("2d", { willReadFrequently: true });
  }

  function showEnd(text) {
    shownFrame = null;
    document.getElementById("ended-text").textContent = text;
    document.getElementById("ended").hidden = false;
    document.getElementById("play-again").focus();
  }
  document.getElementById("play-again").addEventListener("click", () => location.reload());

  // The touch pad: shown on touch screens; a held button repeats as a held key does.
  const pad = document.getElementById("touch-pad");
  const showPad = () => {
    pad.hidden = false;
    document.body.classList.add("with-pad");
    dispatchEvent(new Event("quorrelmode"));
  };
  if (matchMedia("(pointer: coarse)").matches) showPad();
  addEventListener("touchstart", () => { if (pad.hidden) showPad(); }, { once: true, passive: true });
  for (const button of pad.querySelectorAll("button[data-key]")) {
    const virtualKey = Number(button.dataset.key);
    const release = () => {
      if (!button.classList.contains("held")) return;
      button.classList.remove("held");
      holdKey(virtualKey, false);
    };
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      if (!gameHasKeys()) return;
      button.setPointerCapture(event.pointerId);
      button.classList.add("held");
      holdKey(virtualKey, true, true);
    });
    for (const end of ["pointerup", "pointercancel", "lostpointercapture"]) button.addEventListener(end, release);
  }

  return { takeEvent, isHidden, waitForEvent, present, setMode, messageBox, textContext, showEnd, runTo, holdKey,
           gameHasKeys, stats };
})();

// Emscripten's module settings; loading.js adds the loading's, quorrel_runtime.js (inside the
// module) the file system's.
var Module = {
  canvas: document.getElementById("screen"),
  onExit(code) {
    QuorrelPage.showEnd(code === 0 ? "The game has ended." : "The game has ended (exit code " + code + ").");
  },
};
