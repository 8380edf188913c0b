// SPDX-License-Identifier: MIT
// The programs as programs/programs.txt lists them, one a line: NAME, FOLDER
// and WHAT IT SHOWS, separated by tabs; a line that starts with # is a
// comment. The site's build, its browser test and its benchmarks all take
// their programs from here.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

// [{ name, folder, description }], the folder as a path in the repository
// ("programs/distance/"); throws on a line that is not of that form.
export function readPrograms(repository) {
  const file = join(repository, 'programs', 'programs.txt');
  const programs = [];
  readFileSync(file, 'utf8')
    .split('\n')
    .forEach((line, k) => {
      if (line === '' || line.startsWith('#')) return;
      const fields = line.split('\t');
      if (
        fields.length !== 3
        || !/^[a-z0-9_]+$/.test(fields[0])
        || !/^[a-z0-9_]+$/.test(fields[1])
        || fields[2] === ''
      ) {
        throw new Error(`${file}:${k + 1}: not NAME<TAB>FOLDER<TAB>WHAT IT SHOWS: ${JSON.stringify(line)}`);
      }
      const [name, folder, description] = fields;
      programs.push({ name, folder: `programs/${folder}/`, description });
    });
  if (programs.length === 0) throw new Error(`${file} lists no programs`);
  return programs;
}
