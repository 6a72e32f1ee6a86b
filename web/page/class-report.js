// SPDX-License-Identifier: GPL-3.0-or-later
// The "Class report" button: the teacher's class report of the scores and
// the history kept in this browser, made as slate-scores --html makes it of
// the same files, and shown in a tab of its own. The report has a module of
// its own (slate-report.js and .wasm, or in slate.html the script it holds),
// loaded at the first press, so that the first screen does not wait for it.
'use strict';

const slateClassReport = {
  MONTHS: ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'],
  FOLDER: '/scores',
  url: null,
  loading: null,

  // The report's day: the page's date setting (?date=20%20Dec%202026), as
  // the programs take it, else today.
  day() {
    const given = new URLSearchParams(location.search).get('date');
    if (given) return given;
    const now = new Date();
    return `${now.getDate()} ${this.MONTHS[now.getMonth()]} ${now.getFullYear()}`;
  },

  // The report's module, loaded once; a load that failed is tried again at
  // the next press.
  module() {
    if (!this.loading) {
      this.loading = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        const held = document.getElementById('slate-report-code');
        if (held) {
          script.textContent = held.textContent;
        } else {
          script.src = 'slate-report.js';
          script.onerror = () => reject(new Error('slate-report.js could not be loaded'));
        }
        script.onload = resolve;
        document.head.append(script);
        // A script of the page's own has run once it is in.
        if (held) resolve();
      }).then(() => SlateReport());
      this.loading.catch(() => { this.loading = null; });
    }
    return this.loading;
  },

  // The report's page of the score folder as the page's module has it, or
  // '' before that module has started or for a date setting it cannot read.
  // The folder's files are copied into the report module's own.
  async html() {
    if (typeof Module === 'undefined' || !Module.calledRun) return '';
    const report = await this.module();
    const names = (folder) => report.FS.readdir(folder).filter((name) => name !== '.' && name !== '..');
    if (report.FS.analyzePath(this.FOLDER).exists) {
      names(this.FOLDER).forEach((name) => report.FS.unlink(`${this.FOLDER}/${name}`));
    } else {
      report.FS.mkdir(this.FOLDER);
    }
    FS.readdir(this.FOLDER).forEach((name) => {
      const path = `${this.FOLDER}/${name}`;
      if (FS.isFile(FS.stat(path).mode)) report.FS.writeFile(path, FS.readFile(path));
    });
    return report.ccall('slate_class_report', 'string', ['string', 'string'], [this.FOLDER, this.day()]);
  },

  async show() {
    const say = (text) => slatePage.setNotice(text, false);
    let page;
    try {
      page = await this.html();
    } catch (error) {
      say(`The class report cannot be made: ${error.message}.`);
      return;
    }
    if (!page) {
      say('The class report cannot be made yet: slate has not started, or the date setting is not a date.');
      return;
    }
    if (this.url) URL.revokeObjectURL(this.url);
    this.url = URL.createObjectURL(new Blob([page], { type: 'text/html' }));
    if (!window.open(this.url, '_blank')) say('The browser kept the class report from opening a tab: allow pop-ups for this page.');
  },

  start() {
    const button = document.createElement('button');
    button.id = 'class-report';
    button.textContent = 'Class report';
    button.title = 'The class report of the scores kept in this browser, in a new tab';
    button.addEventListener('click', () => {
      this.show();
      document.getElementById('stage').focus();
    });
    document.getElementById('load-scores').after(button);
  },
};

slateClassReport.start();
