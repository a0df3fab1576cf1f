// Starts Firefox once on a new profile in the folder given, and closes it:
// the browser tests in Firefox then each start on a copy of it, which has
// what Firefox makes on its first start (its start-up cache above all), and
// so starts in about half the time.
import fs from 'node:fs';
import {launchFirefox} from './harness.mjs';

const folder = process.argv[2];
if (!folder) throw new Error('usage: firefox-profile.mjs FOLDER');
fs.rmSync(folder, {recursive: true, force: true});
fs.mkdirSync(folder, {recursive: true});
const browser = await launchFirefox(folder);
await (await browser.newPage()).goto('about:blank');
await browser.close();
