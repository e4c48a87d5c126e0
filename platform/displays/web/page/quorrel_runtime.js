// Inside the module, before it runs: the registry's folder lives in the browser's IndexedDB,
// loaded before main starts and written back whenever the page may go away.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const folder = "/registry";
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV.QUORREL_REGISTRY_DIR = folder;
  let loaded = false;
  addRunDependency("registry");
  FS.syncfs(true, (error) => {
    if (error) console.warn("registry: cannot load the stored values:", error);
    loaded = true;
    removeRunDependency("registry");
  });
  // Never before the stored values are in: that would write the empty folder over them.
  const store = (done = () => {}) => {
    if (!loaded) return done();
    FS.syncfs(false, (error) => {
      if (error) console.warn("registry: cannot store:", error);
      done();
    });
  };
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
