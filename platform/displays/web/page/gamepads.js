// Gamepads through the browser's Gamepad API, connected at any time, as the keys the game
// knows (as on the host): D-pad and left stick are the arrows and repeat while held, A and X
// are S, B and Y are A, Start and Back are Escape. The pads are read at each animation frame
// while one is connected.
"use strict";

(() => {
  const up = 38, down = 40, left = 37, right = 39, keyS = 83, keyA = 65, escape = 27;
  // The standard mapping's buttons.
  const buttonKeys = { 12: up, 13: down, 14: left, 15: right, 0: keyS, 2: keyS, 1: keyA, 3: keyA, 9: escape, 8: escape };
  // Past a third of the way over, a stick counts as a pressed direction (as on the host).
  const stickThreshold = 12000 / 32767;
  const arrows = new Set([up, down, left, right]);

  // Each pad's pressed controls ("b12", "x-", "y+"...) and the key each holds.
  const held = new Map();  // pad index -> Map(control -> virtual key)

  function pressedControls(pad) {
    const pressed = new Map();
    pad.buttons.forEach((button, number) => {
      if (buttonKeys[number] !== undefined && button.pressed) pressed.set("b" + number, buttonKeys[number]);
    });
    const [x = 0, y = 0] = pad.axes;
    if (x < -stickThreshold) pressed.set("x-", left);
    if (x > stickThreshold) pressed.set("x+", right);
    if (y < -stickThreshold) pressed.set("y-", up);
    if (y > stickThreshold) pressed.set("y+", down);
    return pressed;
  }

  function update(index, now) {
    const before = held.get(index) || new Map();
    for (const [control, virtualKey] of before) {
      if (!now.has(control)) QuorrelPage.holdKey(virtualKey, false);
    }
    for (const [control, virtualKey] of now) {
      if (!before.has(control)) QuorrelPage.holdKey(virtualKey, true, arrows.has(virtualKey));
    }
    if (now.size) held.set(index, now); else held.delete(index);
  }

  let polling = false;
  function poll() {
    const pads = [...(navigator.getGamepads ? navigator.getGamepads() : [])].filter((pad) => pad && pad.connected);
    const seen = new Set(pads.map((pad) => pad.index));
    for (const index of [...held.keys()]) if (!seen.has(index)) update(index, new Map());
    for (const pad of pads) update(pad.index, pressedControls(pad));
    polling = pads.length > 0 || held.size > 0;
    if (polling) requestAnimationFrame(poll);
  }
  function startPolling() {
    if (!polling) {
      polling = true;
      requestAnimationFrame(poll);
    }
  }
  addEventListener("gamepadconnected", startPolling);
  addEventListener("gamepaddisconnected", startPolling);
  // A pad may already be connected (the browser tells of it with its first press).
  startPolling();
})();
