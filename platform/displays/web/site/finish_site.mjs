// The build's last step for a web site: writes the program's size into the page (for the
// loading bar: a compressed response does not tell it), stamps the service worker with the
// site's version (a hash of its files) and their list, and writes each file precompressed
// beside it (.gz, and .br) for servers that send such files as they are.
// node finish_site.mjs SITE SERVICE_WORKER_TEMPLATE
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";
import { promisify } from "node:util";
import { brotliCompress, constants, gzip } from "node:zlib";

const [site, template] = process.argv.slice(2);
const worker = "service_worker.js";
const compressed = /\.(gz|br)$/;
// Pictures are compressed already.
const compressible = /\.(html|js|css|wasm|data|webmanifest)$/;

function filesUnder(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(join(folder, entry.name)) : [join(folder, entry.name)]);
}

for (const file of filesUnder(site).filter((file) => compressed.test(file))) rmSync(file);
const page = join(site, "index.html");
writeFileSync(page, readFileSync(page, "utf8").replace(/data-wasm-bytes="[^"]*"/,
  `data-wasm-bytes="${statSync(join(site, "quorrel.wasm")).size}"`));

const files = filesUnder(site).map((file) => relative(site, file)).filter((file) => file !== worker).sort();

const hash = createHash("sha256");
for (const file of files) hash.update(file + "\0").update(readFileSync(join(site, file)));
const version = hash.digest("hex").slice(0, 16);
// The page is asked for as the folder itself too.
const cached = ["./", ...files].map((file) => JSON.stringify(file)).join(", ");
writeFileSync(join(site, worker), readFileSync(template, "utf8")
  .replace("@QUORREL_SITE_VERSION@", version).replace("@QUORREL_SITE_FILES@", cached));

// At the highest settings, each file on a thread of its own.
const writeCompressed = async (file) => {
  const bytes = readFileSync(join(site, file));
  const [gzipped, brotli] = await Promise.all([
    promisify(gzip)(bytes, { level: 9 }),
    promisify(brotliCompress)(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }),
  ]);
  writeFileSync(join(site, file + ".gz"), gzipped);
  writeFileSync(join(site, file + ".br"), brotli);
};
await Promise.all([...files, worker].filter((file) => compressible.test(file)).map(writeCompressed));
