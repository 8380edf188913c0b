// SPDX-License-Identifier: MIT
// The WebAssembly modules travel inside classic scripts (build_site.mjs
// appends each module's bytes to its loader), so that they load from the
// disk as well as from a server: a browser fetches nothing from file://.
// This script comes right after the list of programs and starts on the
// chosen program at once, while the rest of the page loads.
//
// Every script of the page registers what it offers on one object,
// consolePage: each field is made by one script alone, which says so where
// it makes it. What a part needs of another's state is handed to it when
// page.js sets it up, or returned to the one that calls it; no script
// reads a global of another script.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // consolePage.carried, this script's, filled by the carrying scripts
  // (build_site.mjs makes them) for loadModule alone: their path, the
  // loader's factory and the module's bytes in base64.
  page.carried = {};

  const decodeBase64 = (text) => {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  };

  // A classic script of the site, run; resolves once it has run.
  page.loadScript = (path) =>
    new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = path;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${path} could not be loaded`));
      document.head.append(script);
    });

  // Resolves with { create, module, lines }: the loader's factory, the
  // compiled module, which startModule instantiates anew each time, and
  // the program's line table where it carries one.
  page.loadModule = (path) =>
    page.loadScript(path).then(() => {
      const carried = page.carried[path];
      if (!carried) throw new Error(`${path} carries no module`);
      return WebAssembly.compile(decodeBase64(carried.wasm)).then((module) => ({
        create: carried.create,
        module,
        lines: carried.lines,
      }));
    });

  // A new instance of a loaded module, with the loader's options (what the
  // module asks of the page); resolves once it is ready.
  page.startModule = ({ create, module }, options = {}) =>
    create({
      ...options,
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance));
        return {};
      },
    });

  // Each program's load, begun when first asked for and kept, so that a
  // program picked again starts at once; one that failed is tried again
  // when next asked for.
  const programLoads = new Map();
  page.loadProgram = (name) => {
    if (!programLoads.has(name)) {
      const load = page.loadModule(`programs/${name}.js`);
      programLoads.set(name, load);
      // A failure is shown when the run starts.
      load.catch(() => programLoads.delete(name));
    }
    return programLoads.get(name);
  };

  // The address's parameters, read once: a shared run's input may be long.
  page.params = new URLSearchParams(location.search);
  // The program that index.html?program=NAME names, in any case, when it
  // is one of the list (programs.js); null otherwise.
  const asked = page.params.get('program')?.toLowerCase();
  page.chosenProgram = page.programs.find((p) => p.name === asked) ?? null;
  // Its load, begun at once: page.js hands it to the run and to the trace
  // panel, which takes the program's line table from it.
  if (page.chosenProgram) page.loadProgram(page.chosenProgram.name);
}
