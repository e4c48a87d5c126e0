// The web target in headless Chromium: frames a second and main-thread time per frame, at rest
// and walking (Right and Left pressed in turn, 20 presses a second, as scripts/bench walks the
// native window), the download's size gzipped and with brotli, and what one 800x600 present
// costs through a 2D canvas and WebGL.
// node bench/web/page_rate.mjs [SITE]   (SITE: build/web/site)
import { existsSync, readFileSync, readdirSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { framesShown, launchBrowser, openGame, serveFolder, waitForFrame } from "../../tests/web/browser.mjs";

const site = resolve(process.argv[2] || fileURLToPath(new URL("../../build/web/site", import.meta.url)));
const seconds = 5;

// Each file of the site as built, gzipped and with brotli (the .gz and .br the build wrote
// beside it, which the server sends to a browser that takes them).
function downloadSizes() {
  const sizes = {};
  for (const file of readdirSync(site, { recursive: true }).filter((name) => !/\.(gz|br)$/.test(name))) {
    const path = join(site, file);
    if (!statSync(path).isFile()) continue;
    const bytes = readFileSync(path);
    const sent = (suffix) => (existsSync(path + suffix) ? statSync(path + suffix).size : bytes.length);
    sizes[file] = { bytes: bytes.length, gzipped: sent(".gz"), brotli: sent(".br") };
  }
  return sizes;
}

// Both ways to put a 5-6-5 frame, already widened to RGBA, on the page, timed in the page.
function presentCosts(page) {
  return page.evaluate(() => {
    const width = 800, height = 600, rounds = 200;
    const pixels = new Uint8ClampedArray(width * height * 4).map((_, i) => (i * 7) & 255);
    const image = new ImageData(pixels, width, height);
    const time = (draw, finish) => {
      const start = performance.now();
      for (let i = 0; i < rounds; ++i) draw(i);
      finish();
      return (performance.now() - start) / rounds;
    };
    const canvas2d = document.createElement("canvas");
    canvas2d.width = width; canvas2d.height = height;
    const context = canvas2d.getContext("2d", { alpha: false });
    const canvas2dMs = time(() => context.putImageData(image, 0, 0), () => context.getImageData(0, 0, 1, 1));

    const canvasGl = document.createElement("canvas");
    canvasGl.width = width; canvasGl.height = height;
    const gl = canvasGl.getContext("webgl");
    if (!gl) return { canvas2dMs, webglMs: null };
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    const shader = (type, source) => { const s = gl.createShader(type); gl.shaderSource(s, source); gl.compileShader(s); return s; };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
      "attribute vec2 p; varying vec2 t; void main() { t = vec2(p.x + 1.0, 1.0 - p.y) * 0.5; gl_Position = vec4(p, 0, 1); }"));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      "precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }"));
    gl.linkProgram(program);
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    const webglMs = time(() => {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }, () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4)));
    return { canvas2dMs, webglMs, renderer: gl.getParameter(gl.RENDERER) };
  });
}

// The page's rates over `seconds`, while `act()` runs (it returns when told to stop).
async function rates(page, act = null) {
  const before = { frames: await framesShown(page), metrics: await page.metrics(),
                   busyMs: await page.evaluate(() => QuorrelPage.stats.busyMs) };
  let acting = true;
  const acted = act ? act(() => acting) : null;
  await new Promise((done) => setTimeout(done, seconds * 1000));
  acting = false;
  await acted;
  const frames = (await framesShown(page)) - before.frames;
  const metrics = await page.metrics();
  const busyMs = await page.evaluate(() => QuorrelPage.stats.busyMs);
  return {
    framesPerSecond: +(frames / seconds).toFixed(1),
    programMsPerFrame: +((busyMs - before.busyMs) / frames).toFixed(2),
    mainThreadTaskMsPerFrame: +(((metrics.TaskDuration - before.metrics.TaskDuration) * 1000) / frames).toFixed(2),
    mainThreadScriptMsPerFrame: +(((metrics.ScriptDuration - before.metrics.ScriptDuration) * 1000) / frames).toFixed(2),
  };
}

async function walk(page, acting) {
  for (let right = true; acting(); right = !right) {
    await page.keyboard.press(right ? "ArrowRight" : "ArrowLeft");
    await new Promise((done) => setTimeout(done, 50));
  }
}

const server = await serveFolder(site);
const browser = await launchBrowser();
try {
  const { page } = await openGame(browser, server.url);
  await waitForFrame(page, 30);
  const atRest = await rates(page);
  const walking = await rates(page, (acting) => walk(page, acting));
  const costs = await presentCosts(page);
  const sizes = downloadSizes();
  const sent = (encoding) => ({
    wasmAndData: sizes["quorrel.wasm"][encoding] + sizes["quorrel.data"][encoding],
    everything: Object.values(sizes).reduce((sum, size) => sum + size[encoding], 0),
  });
  const report = {
    atRest,
    walking,
    present800x600: { canvas2dMs: +costs.canvas2dMs.toFixed(3), webglMs: costs.webglMs && +costs.webglMs.toFixed(3),
                      webglRenderer: costs.renderer },
    downloadGzippedBytes: sent("gzipped"),
    downloadBrotliBytes: sent("brotli"),
    files: sizes,
  };
  console.log(JSON.stringify(report, null, 2));
} finally {
  await browser.close();
  server.close();
}
