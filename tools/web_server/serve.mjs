// Serves a web build's site through sirv: each file as it is, or its .br or .gz beside it when
// the browser takes that encoding (with Content-Encoding and Vary: Accept-Encoding), and
// "Cache-Control: no-cache" with an ETag, since the files keep their names from build to build:
// a browser asks again each time and gets "304 Not Modified" while the file is the same.
// Files are read at each request, so a rebuild shows at once.
// node serve.mjs SITE [PORT]   (PORT: 8000; 0 takes a free one)   serves on 127.0.0.1 only
import { createServer } from "node:http";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";
import sirv from "sirv";

// Resolves to { url, server, close() } once listening.
export function serveSite(site, port = 0) {
  const files = sirv(resolve(site), { dev: true, etag: true, gzip: true, brotli: true });
  const server = createServer((request, response) => files(request, response));
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () =>
      done({ url: `http://127.0.0.1:${server.address().port}/`, server, close: () => server.close() }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [site, port = "8000"] = process.argv.slice(2);
  const { url } = await serveSite(site, Number(port));
  console.log(`the game is at ${url} (Ctrl-C stops the server)`);
}
