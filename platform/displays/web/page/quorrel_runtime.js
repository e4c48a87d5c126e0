// Inside the module, before it runs: the registry's folder lives in the browser's IndexedDB,
// loaded before main starts and written back whenever the page may go away. Storage never
// stops the game: without IndexedDB, or when it fails, the values last for the visit (the page
// says so once); a database of another kind is replaced, with the files it held. The
// debugger's channel (where the registry names a damaged file it kept aside) is the console.
// Emscripten's minifier reads this file: no destructuring, no catch without its binding.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const folder = "/registry";
  FS.mkdir(folder);
  ENV.QUORREL_REGISTRY_DIR = folder;
  ENV.QUORREL_DEBUG = "1";

  let keeping = false;  // whether the folder is written back to IndexedDB
  let toldVisitOnly = false;
  const visitOnly = (why) => {
    keeping = false;
    if (toldVisitOnly) return;
    toldVisitOnly = true;
    console.warn("registry: " + why + "; the values are kept for this visit only");
    if (typeof QuorrelControls === "object") {
      QuorrelControls.say("This browser does not let the page keep the game's settings: they last for this visit only.");
    }
  };

  // A page that holds the database open (an older one in another tab) blocks its deletion:
  // the game does not wait for it.
  const request = (made) => new Promise((resolve, reject) => {
    made.onsuccess = () => resolve(made.result);
    made.onerror = () => reject(made.error);
    made.onblocked = () => reject(new Error("another page holds the stored database open"));
  });

  // The files a database of another kind holds, as IDBFS keeps them: path -> entry. Resolves
  // once the reading transaction is over: until then closing the database leaves our own
  // connection open, and its deletion would be reported blocked.
  async function filesIn(db) {
    const files = new Map();
    const names = Array.from(db.objectStoreNames);
    if (!names.length) return files;
    const reading = db.transaction(names, "readonly");
    const over = new Promise((resolve, reject) => {
      reading.oncomplete = resolve;
      reading.onabort = () => reject(reading.error);
    });
    const stores = names.map((name) => {
      const store = reading.objectStore(name);
      return Promise.all([request(store.getAllKeys()), request(store.getAll())]);
    });
    const read = await Promise.all([Promise.all(stores), over]);
    read[0].forEach((keysAndValues) => {
      const keys = keysAndValues[0];
      const values = keysAndValues[1];
      keys.forEach((key, i) => {
        const entry = values[i];
        if (typeof key === "string" && key.startsWith(folder + "/") && entry && entry.contents instanceof Uint8Array) {
          files.set(key, entry.contents);
        }
      });
    });
    return files;
  }

  // Opens the database as it stands; one that IDBFS cannot use is read and deleted.
  async function replaceIncompatible() {
    const opening = indexedDB.open(folder);
    let absent = false;
    // No database yet: none is made here, IDBFS makes its own.
    opening.onupgradeneeded = (event) => {
      absent = event.oldVersion === 0;
      opening.transaction.abort();
    };
    const db = await request(opening).catch((error) => {
      if (absent) return null;
      throw error;
    });
    if (!db) return new Map();
    if (db.version <= IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
      db.close();
      return new Map();
    }
    let files = new Map();
    try { files = await filesIn(db); } catch (unreadable) { /* replaced all the same */ }
    db.close();
    await request(indexedDB.deleteDatabase(folder));
    console.warn("registry: the stored database (version " + db.version + ") was of another kind; replaced, " +
                 files.size + " file(s) read from it");
    return files;
  }

  const syncfs = (populate) => new Promise((resolve, reject) => FS.syncfs(populate, (error) => error ? reject(error) : resolve()));

  const store = (done = () => {}) => {
    if (!keeping) return done();
    syncfs(false).catch((error) => visitOnly("cannot store (" + error + ")")).then(done);
  };

  async function load() {
    if (typeof indexedDB === "undefined" || !indexedDB) return visitOnly("this browser has no IndexedDB");
    try {
      const recovered = await replaceIncompatible();
      FS.mount(IDBFS, {}, folder);
      await syncfs(true);
      recovered.forEach((contents, path) => {
        if (!FS.analyzePath(path).exists) FS.writeFile(path, contents);
      });
      keeping = true;
      // Another page that must replace or delete the database is let do so: the connection
      // closes, and the next store opens a new one.
      const db = IDBFS.dbs[folder];
      if (db) {
        db.onversionchange = () => {
          db.close();
          delete IDBFS.dbs[folder];
        };
      }
      if (recovered.size) await syncfs(false);
    } catch (error) {
      visitOnly("cannot load the stored values (" + (error && error.message || error) + ")");
    }
  }

  addRunDependency("registry");
  load().finally(() => removeRunDependency("registry"));
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) store();
  });
  // The end shows once the values are stored, so a new visit finds them.
  const onExit = Module.onExit;
  Module.onExit = (code) => store(() => onExit && onExit(code));
});

// exit() unwinds the program by throwing; after an asynchronous resume nothing catches it.
for (const type of ["error", "unhandledrejection"]) {
  addEventListener(type, (event) => {
    if ((event.error || event.reason) instanceof ExitStatus) event.preventDefault();
  });
}
