// Loading the game: a bar of the bytes fetched (the program's .wasm, fetched here, and its
// .data, which Emscripten reports through setStatus) until the program starts; a message
// and "Try again" when a file cannot be fetched or the program stops. Once loaded, the
// service worker keeps the site for the next visit, offline too.
"use strict";

const QuorrelLoading = (() => {
  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const bytes = document.getElementById("loading-bytes");
  // The program's size is written into the page by the build: a compressed response does not
  // tell it, and the bytes arrive decoded.
  const wasmBytes = Number(bar.dataset.wasmBytes) || 0;
  const fetched = { wasm: { loaded: 0, total: wasmBytes }, data: { loaded: 0, total: 0 } };
  let started = false;

  function show() {
    const loaded = fetched.wasm.loaded + fetched.data.loaded;
    const total = fetched.wasm.total + fetched.data.total;
    if (total > 0) bar.value = Math.min(loaded / total, 1); else bar.removeAttribute("value");
    bytes.textContent = total > 0 ? `${Math.round(loaded / 1024)} of ${Math.round(total / 1024)} KB` : "";
  }

  // The first failure is the one told.
  function fail(what) {
    if (!document.getElementById("ended").hidden || !document.getElementById("failed").hidden) return;
    loading.hidden = true;
    document.getElementById("failed-text").textContent = started
      ? `The game stopped: ${what}.`
      : `The game could not be loaded: ${what}. Check the connection and try again.`;
    document.getElementById("failed").hidden = false;
    document.getElementById("try-again").focus();
  }
  document.getElementById("try-again").addEventListener("click", () => location.reload());

  // The .wasm through XMLHttpRequest, whose progress counts the bytes as they arrive.
  function fetchWasm(file) {
    return new Promise((resolve, reject) => {
      const request = new XMLHttpRequest();
      request.open("GET", file);
      request.responseType = "arraybuffer";
      request.onprogress = (event) => {
        fetched.wasm = { loaded: event.loaded, total: wasmBytes || (event.lengthComputable ? event.total : 0) };
        show();
      };
      request.onload = () => {
        if (request.status === 200) resolve(request.response);
        else reject(new Error(`${file} could not be fetched (${request.status})`));
      };
      request.onerror = () => reject(new Error(`${file} could not be fetched`));
      request.send();
    });
  }

  Module.locateFile = Module.locateFile || ((path) => path);
  Module.instantiateWasm = (imports, receive) => {
    fetchWasm(Module.locateFile("quorrel.wasm"))
      .then((binary) => WebAssembly.instantiate(binary, imports))
      .then((result) => receive(result.instance, result.module))
      .catch((error) => fail(error.message));
    return {};
  };
  // Emscripten's own words for the .data's progress: "Downloading data... (LOADED/TOTAL)".
  Module.setStatus = (text) => {
    const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (!progress) return;
    fetched.data = { loaded: Number(progress[1]), total: Number(progress[2]) };
    show();
  };
  Module.onAbort = (what) => fail(String(what));
  // The .data's fetch reports a failure by throwing from its request's handler, as
  // "STATUS : URL" or "NetworkError for: FILE".
  // Once running, a trap in the program arrives as an uncaught error, or after a resume as a
  // rejection.
  addEventListener("unhandledrejection", (event) => {
    if (event.reason instanceof WebAssembly.RuntimeError) fail(event.reason.message);
  });
  addEventListener("error", (event) => {
    if (started) {
      if (event.error instanceof WebAssembly.RuntimeError) fail(event.error.message);
      return;
    }
    const text = event.message.replace(/^Uncaught (Error: )?/, "");
    const status = /^(.*) : \S*\/([^/\s]+)$/.exec(text);
    const network = /^NetworkError for: (?:.*\/)?(\S+)$/.exec(text);
    if (status) fail(`${status[2]} could not be fetched (${status[1] || "no answer"})`);
    else if (network) fail(`${network[1]} could not be fetched`);
    else fail(text);
  });
  // Everything is in: main starts.
  Module.onRuntimeInitialized = () => {
    started = true;
    loading.hidden = true;
  };
  show();

  if ("serviceWorker" in navigator) {
    addEventListener("load", () => navigator.serviceWorker.register("service_worker.js").catch(() => {}));
  }

  return { fail };
})();
