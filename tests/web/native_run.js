// The native build of the same game in tmux, for comparing what the page
// makes with what build/daxo makes from the same keys and settings.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class NativeRun {
  constructor(binary, config) {
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'daxo-native-'));
    this.socket = 'daxo-web-' + process.pid + '-' + path.basename(this.dir);
    if (config) fs.writeFileSync(path.join(this.dir, 'DAXO.CFG'), config);
    const script = path.join(this.dir, '..', path.basename(this.dir) + '.sh');
    fs.writeFileSync(script, `cd '${this.dir}' || exit 1\nexport LC_ALL=C.UTF-8\n'${binary}'\nsleep 600\n`);
    this.script = script;
    this.tmux('new-session', '-d', '-x', '80', '-y', '25', '-s', 'daxo', 'sh ' + script);
  }
  tmux(...args) {
    return execFileSync('tmux', ['-u', '-L', this.socket, ...args], {
      env: { ...process.env, LC_ALL: 'C.UTF-8', TMUX: '' }, encoding: 'utf8' });
  }
  screen() { return this.tmux('capture-pane', '-p', '-t', 'daxo'); }
  async waitFor(text, timeoutMs = 15000) {
    const until = Date.now() + timeoutMs;
    let s = '';
    while (Date.now() < until) {
      s = this.screen();
      if (s.includes(text)) return s;
      await new Promise((r) => setTimeout(r, 30));
    }
    throw new Error(`the native build never showed ${text}; it shows:\n${s}`);
  }
  keys(...keys) { this.tmux('send-keys', '-t', 'daxo', ...keys); }
  text(text) { this.tmux('send-keys', '-t', 'daxo', '-l', text); }
  file(name) { return fs.readFileSync(path.join(this.dir, name)); }
  close() {
    try { this.tmux('kill-server'); } catch (e) { /* already gone */ }
    fs.rmSync(this.dir, { recursive: true, force: true });
    fs.rmSync(this.script, { force: true });
  }
}

module.exports = { NativeRun };
