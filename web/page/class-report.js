// SPDX-License-Identifier: GPL-3.0-or-later
// The "Class report" button: the teacher's class report of the scores and
// the history kept in this browser, made by the module as slate-scores
// --html makes it of the same files, and shown in a tab of its own.
'use strict';

const slateClassReport = {
  MONTHS: ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'],
  url: null,

  // The report's day: the page's date setting (?date=20%20Dec%202026), as
  // the programs take it, else today.
  day() {
    const given = new URLSearchParams(location.search).get('date');
    if (given) return given;
    const now = new Date();
    return `${now.getDate()} ${this.MONTHS[now.getMonth()]} ${now.getFullYear()}`;
  },

  // The report's page, or '' before the module has started or for a date
  // setting it cannot read. Called straight, not through ccall: while the
  // program waits for a key, ccall would wait for the program's end.
  html() {
    if (typeof Module === 'undefined' || !Module.calledRun) return '';
    const passed = ['/scores', this.day()].map((text) => {
      const bytes = new TextEncoder().encode(`${text}\0`);
      const at = Module._malloc(bytes.length);
      Module.HEAPU8.set(bytes, at);
      return at;
    });
    try {
      const at = Module._slate_class_report(...passed);
      const heap = Module.HEAPU8;
      let end = at;
      while (heap[end] !== 0) end += 1;
      return new TextDecoder().decode(heap.subarray(at, end));
    } finally {
      passed.forEach((at) => Module._free(at));
    }
  },

  show() {
    const page = this.html();
    const say = (text) => slatePage.setNotice(text, false);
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
