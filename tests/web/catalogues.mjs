// The catalogues in po/ as the browser tests read them.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

// A catalogue's entries, msgid to its forms.
export function readPo(code) {
  const entries = new Map();
  let entry = null, field = null;
  const finish = () => {
    if (entry?.id) entries.set(entry.id, entry.strs);
    entry = null;
  };
  for (const raw of fs.readFileSync(path.join(here, '../../po', `${code}.po`), 'utf8').split('\n')) {
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) {
      if (entry?.strs.length) finish();
      continue;
    }
    const m = /^(msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+"(.*)"$/.exec(line);
    const value = JSON.parse(`"${(m ? m[3] : line.slice(1, -1))}"`);
    if (m) {
      if (m[1] === 'msgid') {
        finish();
        entry = {id: '', strs: []};
        field = (v) => { entry.id += v; };
      } else if (m[1] === 'msgid_plural') {
        field = () => {};
      } else {
        const index = Number(m[2] ?? 0);
        entry.strs[index] = '';
        field = (v) => { entry.strs[index] += v; };
      }
    }
    field(value);
  }
  finish();
  return entries;
}

// The ids of the template whose entries come from a source file, in order.
export function idsFrom(source) {
  const ids = [];
  let from = false;
  for (const block of fs.readFileSync(path.join(here, '../../po/stubwell.pot'), 'utf8').split(/\n\s*\n/)) {
    from = block.split('\n').some((line) => line.startsWith('#:') && line.slice(2).trim().split(/\s+/).includes(source));
    const id = /^msgid ((?:".*"\n?)+)/m.exec(block);
    if (from && id) ids.push(id[1].trim().split('\n').map((part) => JSON.parse(part)).join(''));
  }
  return ids;
}
