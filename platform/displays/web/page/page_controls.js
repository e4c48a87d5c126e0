// The page's own controls around the frame: where the frame goes and how it is scaled (fit,
// whole multiples or smooth, as the host's QUORREL_SCALE), the key help, and full screen with
// the keyboard locked so that Escape reaches the game. Choices are remembered in the
// browser's local storage.
"use strict";

(() => {
  const canvas = document.getElementById("screen");
  const area = document.getElementById("frame-area");
  const controls = document.getElementById("controls");
  const help = document.getElementById("key-help");
  const scale = document.getElementById("scale");
  const fullScreen = document.getElementById("full-screen");

  // Local storage may be refused (a private mode, a blocked site): choices then last the visit.
  const remembered = {
    get(name) { try { return localStorage.getItem("quorrel." + name); } catch { return null; } },
    set(name, value) { try { localStorage.setItem("quorrel." + name, value); } catch { /* for this visit only */ } },
  };

  // As large as fits with the aspect kept; "integer" takes the largest whole multiple that
  // fits (a page smaller than the frame still gets it shrunk to fit).
  function placeFrame() {
    const fits = Math.min(area.clientWidth / canvas.width, area.clientHeight / canvas.height);
    const factor = scale.value === "integer" && fits >= 1 ? Math.floor(fits) : fits;
    canvas.style.width = canvas.width * factor + "px";
    canvas.style.height = canvas.height * factor + "px";
    canvas.classList.toggle("smooth", scale.value === "smooth");
  }
  scale.value = ["fit", "integer", "smooth"].includes(remembered.get("scale")) ? remembered.get("scale") : "fit";
  scale.addEventListener("change", () => {
    remembered.set("scale", scale.value);
    placeFrame();
  });
  new ResizeObserver(placeFrame).observe(area);
  addEventListener("quorrelmode", placeFrame);
  placeFrame();

  // The key help shows until the player hides it.
  function showHelp(shown) {
    help.hidden = !shown;
    remembered.set("help", shown ? "shown" : "hidden");
  }
  help.hidden = remembered.get("help") === "hidden";
  document.getElementById("hide-help").addEventListener("click", () => {
    showHelp(false);
    canvas.focus();
  });
  document.getElementById("show-help").addEventListener("click", () => showHelp(help.hidden));

  // The controls show while the mouse moves or one of them has the keyboard's focus (and
  // always on a touch screen, see the style), so a still page shows only the frame.
  let hideTimer = 0;
  addEventListener("pointermove", (event) => {
    if (event.pointerType !== "mouse") return;
    controls.classList.add("shown");
    clearTimeout(hideTimer);
    hideTimer = setTimeout(() => controls.classList.remove("shown"), 2000);
  });
  // Escape or Enter on a control hands the keys back to the game.
  controls.addEventListener("keydown", (event) => {
    if (event.key === "Escape") canvas.focus();
  });

  // In full screen the keyboard is locked where the browser can, so that Escape reaches the
  // game; the player leaves by holding Escape, as the notice says.
  const notice = document.getElementById("notice");
  let noticeTimer = 0;
  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { notice.hidden = true; }, 6000);
  }
  fullScreen.hidden = !document.fullscreenEnabled;
  fullScreen.addEventListener("click", async () => {
    if (document.fullscreenElement) {
      await document.exitFullscreen();
      return;
    }
    await document.documentElement.requestFullscreen();
    let locked = false;
    try {
      if (navigator.keyboard && navigator.keyboard.lock) {
        await navigator.keyboard.lock(["Escape"]);
        locked = true;
      }
    } catch { /* the browser keeps Escape: it leaves full screen */ }
    say(locked ? "Full screen: hold Esc to leave." : "Full screen: press Esc to leave.");
    canvas.focus();
  });
  document.addEventListener("fullscreenchange", () => {
    fullScreen.textContent = document.fullscreenElement ? "Leave full screen" : "Full screen";
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
  });
  canvas.addEventListener("dblclick", () => fullScreen.click());

  window.QuorrelControls = { say };
})();
