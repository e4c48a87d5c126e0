// Pictures of the web page for the documentation, taken from the real page in headless
// Chromium: the game on a desktop page with the key help and the controls, and on a phone in
// landscape with the touch pad beside the frame.
// node tools/web_pictures/web_pictures.mjs [SITE] [FOLDER]   (build/web/site, docs)
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { launchBrowser, openGame, serveFolder, waitForFrame, withFreshContext } from "../../tests/web/browser.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const site = resolve(process.argv[2] || join(root, "build/web/site"));
const folder = resolve(process.argv[3] || join(root, "docs"));

const pictures = [
  { file: "web-page.png", viewport: { width: 1000, height: 680 } },
  { file: "web-phone.png", viewport: { width: 844, height: 390, hasTouch: true, isMobile: true } },
];

const server = await serveFolder(site);
const browser = await launchBrowser();
try {
  for (const { file, viewport } of pictures) {
    await withFreshContext(browser, async (context) => {
      // A first visit: the key help shows.
      const { page } = await openGame(browser, server.url, { context, viewport, keyHelp: null, query: "?pauseAtFrame=40" });
      await waitForFrame(page, 40);
      // The mouse moved: the page's controls show.
      if (!viewport.hasTouch) await page.mouse.move(viewport.width / 2, viewport.height / 2, { steps: 2 });
      await page.screenshot({ path: join(folder, file) });
      console.log(join(folder, file));
    });
  }
} finally {
  await browser.close();
  server.close();
}
