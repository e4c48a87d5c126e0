// The build's last step for a web site: stamps the service worker with the site's version (a
// hash of its files) and their list, and writes each file precompressed beside it (.gz, and
// .br) for servers that send such files as they are.
// node finish_site.mjs SITE SERVICE_WORKER_TEMPLATE
import { createHash } from "node:crypto";
import { readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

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
const files = filesUnder(site).map((file) => relative(site, file)).filter((file) => file !== worker).sort();

const hash = createHash("sha256");
for (const file of files) hash.update(file + "\0").update(readFileSync(join(site, file)));
const version = hash.digest("hex").slice(0, 16);
// The page is asked for as the folder itself too.
const cached = ["./", ...files].map((file) => JSON.stringify(file)).join(", ");
writeFileSync(join(site, worker), readFileSync(template, "utf8")
  .replace("@QUORREL_SITE_VERSION@", version).replace("@QUORREL_SITE_FILES@", cached));

for (const file of [...files, worker].filter((file) => compressible.test(file))) {
  const bytes = readFileSync(join(site, file));
  writeFileSync(join(site, file + ".gz"), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(site, file + ".br"), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }));
}
