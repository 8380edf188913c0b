// SPDX-License-Identifier: MIT
// The WebAssembly modules travel inside classic scripts (build_site.mjs
// appends each module's bytes to its loader), so that they load from the
// disk as well as from a server: a browser fetches nothing from file://.
// This file comes first and starts on the chosen program at once, while
// the rest of the page loads.
'use strict';

// Filled by the carrying scripts: their path, the loader's factory and the
// module's bytes in base64.
const carriedModules = {};

function decodeBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// Resolves with { create, module, lines }: the loader's factory, the
// compiled module, which every run instantiates anew, and the program's
// line table where it carries one.
function loadCarriedModule(path) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = path;
    script.onload = () => {
      const carried = carriedModules[path];
      if (!carried) {
        reject(new Error(`${path} carries no module`));
        return;
      }
      WebAssembly.compile(decodeBase64(carried.wasm))
        .then((module) => resolve({ create: carried.create, module, lines: carried.lines }), reject);
    };
    script.onerror = () => reject(new Error(`${path} could not be loaded`));
    document.head.append(script);
  });
}

// The program that index.html?program=NAME names, when it is one of the
// list (programs.js); null otherwise.
const chosenProgram = programs.find((p) => p.name === new URLSearchParams(location.search).get('program')) ?? null;
const chosenProgramLoad = chosenProgram && loadCarriedModule(`programs/${chosenProgram.name}.js`);
// A failure is shown when the run starts.
chosenProgramLoad?.catch(() => {});
