// Inside the module, before it runs: the registry's folder lives in the browser's IndexedDB,
// loaded before main starts and written back whenever the page may go away.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const folder = "/registry";
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV.QUORREL_REGISTRY_DIR = folder;
  addRunDependency("registry");
  FS.syncfs(true, (error) => {
    if (error) console.warn("registry: cannot load the stored values:", error);
    removeRunDependency("registry");
  });
  const store = () => FS.syncfs(false, (error) => { if (error) console.warn("registry: cannot store:", error); });
  document.addEventListener("visibilitychange", () => { if (document.hidden) store(); });
  const onExit = Module.onExit;
  Module.onExit = (code) => { store(); if (onExit) onExit(code); };
});
