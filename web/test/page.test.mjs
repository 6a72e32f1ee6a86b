// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real browser against the desktop executables on the
// headless host: the same pixels at every key, the same score file and
// history bytes, the same printed text.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import {
  canvasPixels, desktopRun, downloadHistory, downloadScores, launchWithProfile, openPage, pageAddress,
  pngPixels, pressKeys, tapKeys, waitForKeyWait, withPageAndBrowser,
} from './harness.mjs';

const settings = { seed: '7', date: '20 Dec 2026', clock: '36000' };
const signIn = 'P a t enter 4 B enter'.split(' ');
// Quizzer's option 4 (three facts, two answered wrong) and back to the
// menu; borrower's option 3 (a 4-digit problem answered 0000, Esc at the
// continue prompt) and back; Quit.
const drills = [...signIn, ...'2 4 3 enter 0 4 0 2 1 4 3 3 enter 0 0 0 0 esc 2 6'.split(' ')];

let server;
let browser;
withPageAndBrowser((served, launched) => {
  server = served;
  browser = launched;
});

test('drills: the pixels at every key, the score file and the history are the desktop\'s, kept after a reload', async () => {
  const desktop = desktopRun(drills, settings);
  assert.equal(desktop.keyShots.length, drills.length);
  const context = await browser.newContext({ acceptDownloads: true });
  const { page, errors } = await openPage(context, server.url, settings);
  // Every sound played, in seconds (sound starts with the first key).
  await page.evaluate(() => {
    window.played = [];
    const play = slatePage.playSamples.bind(slatePage);
    slatePage.playSamples = (samples, rate) => {
      window.played.push(samples.length / rate);
      return play(samples, rate);
    };
  });
  await pressKeys(page, drills, async (i) => {
    const expected = pngPixels(desktop.keyShots[i]);
    const shown = await canvasPixels(page);
    assert.ok(shown.equals(expected), `the screen before key ${i + 1} (${drills[i]}) differs`);
  });
  // Quit ends menu1; the page then waits for a key to start again.
  await waitForKeyWait(page, drills.length);
  const played = await page.evaluate(() => window.played);
  assert.equal(played.length, desktop.sounds);
  assert.ok(played.every((seconds) => seconds > 0));
  await page.evaluate(() => slatePage.storing);
  const scores = await downloadScores(page);
  assert.equal(scores.name, 'Scores.DAT');
  assert.ok(scores.bytes.equals(desktop.scores), 'the downloaded scores differ from the desktop\'s');
  const history = await downloadHistory(page);
  assert.equal(history.name, 'History.tsv');
  assert.equal(history.bytes.toString(), desktop.history.toString());

  await page.reload();
  await waitForKeyWait(page, 0);
  const kept = await downloadScores(page);
  assert.ok(kept.bytes.equals(desktop.scores), 'the scores changed across a reload');
  assert.equal((await downloadHistory(page)).bytes.toString(), desktop.history.toString());
  assert.deepEqual(errors, []);
  await context.close();
});

test('a reload in the middle of a drill loses nothing already stored', async () => {
  const first = [...signIn, ...'2 4 3 enter 0 4 0 2 6'.split(' ')];
  const desktop = desktopRun(first, settings);
  const context = await browser.newContext({ acceptDownloads: true });
  const { page } = await openPage(context, server.url, settings);
  await pressKeys(page, first);
  await waitForKeyWait(page, first.length);
  // A second pupil's drill, left after one answer.
  await pressKeys(page, ['space', ...'S a m enter 4 B enter 2 4 3 enter 5'.split(' ')]);
  await page.reload();
  await waitForKeyWait(page, 0);
  const kept = await downloadScores(page);
  assert.ok(kept.bytes.equals(desktop.scores), 'the stored scores changed');
  assert.equal((await downloadHistory(page)).bytes.toString(), desktop.history.toString());
  await context.close();
});

// A tablet and a phone, upright: signed in and a drill run by taps alone.
// The phone runs the shorter drill alone, to keep the test's time down.
const tapRuns = [
  [{ width: 768, height: 1024 }, drills.slice(signIn.length)],
  [{ width: 390, height: 844 }, '2 4 3 enter 0 4 0 2 6'.split(' ')],
];
for (const [viewport, drill] of tapRuns) {
  test(`taps on the on-screen keys run a drill as the keyboard does (${viewport.width}x${viewport.height})`, async () => {
    const taps = [...'P a x bs t enter 4 B enter'.split(' '), ...drill];
    const desktop = desktopRun(taps, settings);
    const context = await browser.newContext({ hasTouch: true, isMobile: true, viewport });
    const { page, errors } = await openPage(context, server.url, settings);
    // Every key is a child's fingertip or more, on the page, clear of the screen.
    await page.tap('#touch-keys button[data-key="letters"]');
    const boxes = await page.evaluate(() => [...document.querySelectorAll('#touch-keys button')]
      .map((button) => button.getBoundingClientRect().toJSON()));
    const screen = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
    assert.equal(boxes.length, 10 + 27 + 6);
    for (const box of boxes) {
      assert.ok(box.width >= 48 && box.height >= 48, `a key of ${box.width}x${box.height}`);
      assert.ok(box.left >= 0 && box.right <= viewport.width && box.top >= screen.bottom &&
        box.bottom <= viewport.height, `a key at ${JSON.stringify(box)}`);
    }
    await tapKeys(page, taps, async (i) => {
      const shown = await canvasPixels(page);
      assert.ok(shown.equals(pngPixels(desktop.keyShots[i])), `the screen before tap ${i + 1} (${taps[i]}) differs`);
    });
    // After Quit, a tap on Space starts slate again.
    await waitForKeyWait(page, taps.length);
    await tapKeys(page, ['space']);
    await waitForKeyWait(page, taps.length + 1);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'stage');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('the device\'s own keyboard types what the keys here lack: a name with ë, a class with ö', async () => {
  const keys = ['Z', 'o', 'e', 'bs', 'ë', 'enter', '4', 'ö', 'enter'];
  const desktop = desktopRun([...keys, '6'], settings);  // and Quit, for the list's picture
  const context = await browser.newContext({ hasTouch: true, isMobile: true, viewport: { width: 768, height: 1024 } });
  const { page, errors } = await openPage(context, server.url, settings);
  await page.tap('#touch-keys button[data-key="keyboard"]');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'device-keys');
  for (let i = 0; i < keys.length; ++i) {
    await waitForKeyWait(page, i);
    assert.ok((await canvasPixels(page)).equals(pngPixels(desktop.keyShots[i])),
      `the screen before key ${i + 1} (${keys[i]}) differs`);
    if (keys[i] === 'bs') await page.keyboard.press('Backspace');
    else if (keys[i] === 'enter') await page.keyboard.press('Enter');
    else await page.keyboard.insertText(keys[i]);
  }
  await waitForKeyWait(page, keys.length);
  assert.ok((await canvasPixels(page)).equals(pngPixels(desktop.keyShots[keys.length])),
    'the list after the sign-in differs');
  assert.equal(await page.inputValue('#device-keys'), '');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the on-screen keys come with the first tap, and stay away once turned off', async () => {
  // A mouse and a touch screen: the keys wait for a touch.
  const context = await browser.newContext();
  const { page } = await openPage(context, server.url, settings);
  const touch = () => page.dispatchEvent('#screen', 'pointerdown', { pointerType: 'touch', bubbles: true });
  assert.equal(await page.isVisible('#touch-keys'), false);
  await touch();
  assert.equal(await page.isVisible('#touch-keys'), true);
  await page.uncheck('#show-touch-keys');
  await page.reload();
  await waitForKeyWait(page, 0);
  await touch();
  assert.equal(await page.isVisible('#touch-keys'), false);
  await context.close();
});

test('keys give the desktop host\'s codes and never scroll or leave the page', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context, server.url, settings);
  // The keys the page would hand the program, kept from it.
  await page.evaluate(() => {
    window.handed = [];
    slatePage.keys.push = (key) => window.handed.push(key);
    window.kept = [];
    window.addEventListener('keydown', (event) => {
      if (event.key !== 'Shift') window.kept.push(event.defaultPrevented);
    });
  });
  const table = [
    ['Enter', [13]], ['Escape', [27]], ['Backspace', [8]], ['Tab', [9]], ['Delete', [127]],
    ['Space', [32]], ['a', [97]], ['Shift+A', [65]], ['ArrowUp', [0, 72]], ['ArrowDown', [0, 80]],
    ['ArrowLeft', [0, 75]], ['ArrowRight', [0, 77]], ['Home', [0, 71]], ['End', [0, 79]],
    ['PageUp', [0, 73]], ['PageDown', [0, 81]], ['Insert', [0, 82]], ['F1', [0, 59]], ['F10', [0, 68]],
  ];
  for (const [key] of table) await page.keyboard.press(key);
  // A layout's own letters arrive as code page 437 bytes; one it lacks is
  // dropped. Ctrl with Alt is how some systems send AltGr: its characters
  // are the program's, while Ctrl alone is the browser's.
  await page.evaluate(() => {
    for (const init of [{ key: 'é' }, { key: '½' }, { key: '€' }, { key: '@', ctrlKey: true, altKey: true },
      { key: '{', ctrlKey: true, altKey: true }, { key: 'c', ctrlKey: true }]) {
      document.getElementById('stage').dispatchEvent(new KeyboardEvent('keydown', { ...init, bubbles: true }));
    }
  });
  const handed = await page.evaluate(() => window.handed);
  assert.deepEqual(handed, [...table.map(([, bytes]) => bytes), [130], [171], [64], [123]]);
  // Every one of them stays with the page: no scrolling, no going back.
  const kept = await page.evaluate(() => window.kept);
  assert.deepEqual(kept.slice(0, table.length), table.map(() => true));
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  assert.equal(page.url(), pageAddress(server.url, settings));
  await context.close();
});

test('a screen reader hears the rows that changed at each key, not the whole screen', async () => {
  const keys = [...'P a t bs enter 4 B enter'.split(' '), ...drills.slice(signIn.length)];
  const desktop = desktopRun(keys, settings);
  const context = await browser.newContext();
  const { page } = await openPage(context, server.url, settings);
  assert.deepEqual(await page.evaluate(() => {
    const region = document.getElementById('screen-text');
    return [region.getAttribute('aria-live'), region.getBoundingClientRect().right <= 0];
  }), ['polite', true]);
  const said = () => page.evaluate(() => [...document.querySelectorAll('#screen-text p')].map((p) => p.textContent));
  const spoken = (row) => row.replace(/ {2,}/g, ' ').trim();
  // The first screen whole, its blank rows left out.
  assert.deepEqual(await said(), desktop.keyTexts[0].filter((row) => row.trim() !== '').map(spoken));
  await pressKeys(page, keys, async (i) => {
    if (i === 0) return;
    const now = desktop.keyTexts[i].map(spoken);
    const before = desktop.keyTexts[i - 1].map(spoken);
    // Beside the rows of the text grid, the words of the pictures the trace
    // lacks: the large digits of a sum, the continue prompt.
    const heard = (await said()).filter((line) => now.includes(line)
      || !(/^[0-9 =-]+$/.test(line) || line.endsWith('Press SPACE BAR to continue')));
    // Only rows of this screen, and every row the key changed.
    for (const line of heard) assert.ok(now.includes(line), `after ${keys[i - 1]}: "${line}" is not on the screen`);
    const changed = now.filter((row, r) => row !== '' && row !== before[r]);
    for (const row of changed) assert.ok(heard.includes(row), `after ${keys[i - 1]}: "${row}" was not said`);
    assert.ok(heard.length < now.filter((row) => row !== '').length || changed.length === heard.length,
      `after ${keys[i - 1]}: the whole screen was said again`);
  });
  await context.close();
});

test('a screen reader hears quizzer\'s question and the answer typed, drawn in large digits', async () => {
  // Option 4: three facts, each answered 0 (only a fact with the answer 0 is
  // right), then the end menu.
  const keys = [...signIn, ...'2 4 3 enter 0 0 0'.split(' ')];
  const context = await browser.newContext();
  const { page } = await openPage(context, server.url, settings);
  // Every set of lines the live region is given, as it is given.
  await page.evaluate(() => {
    window.heard = [];
    const region = document.getElementById('screen-text');
    new MutationObserver(() => {
      window.heard.push([...region.querySelectorAll('p')].map((p) => p.textContent));
    }).observe(region, { childList: true, subtree: true, characterData: true });
  });
  const questions = [];
  await pressKeys(page, keys, async (i) => {
    if (i < signIn.length + 4) return;
    // Waiting for the answer: the question is in the region, as a sum.
    const lines = await page.evaluate(() => [...document.querySelectorAll('#screen-text p')].map((p) => p.textContent));
    const question = lines.find((line) => /^[0-9]+ - [0-9]+ =$/.test(line));
    assert.ok(question, `the question is not said: ${JSON.stringify(lines)}`);
    questions.push(question);
  });
  await waitForKeyWait(page, keys.length);
  assert.equal(questions.length, 3);
  const heard = (await page.evaluate(() => window.heard)).flat();
  for (const question of questions) {
    // The answer typed joins the question's row; a wrong one is followed by
    // the fact in words, as the screen's text shows it.
    assert.ok(heard.includes(`${question} 0`), `"${question} 0" was not said`);
    const [minuend, subtrahend] = question.match(/[0-9]+/g).map(Number);
    const fact = `${minuend} - ${subtrahend} = ${minuend - subtrahend}`;
    if (minuend !== subtrahend) {
      assert.ok(heard.some((line) => line.includes(fact)), `"${fact}" was not said`);
    }
  }
  await context.close();
});

test('a wait for a key alone sets no timer: nothing runs until the key comes', async () => {
  const context = await browser.newContext();
  // The timers the page's own scripts set, and those of them still to fire.
  await context.addInitScript(() => {
    const timers = { set: 0, pending: new Set() };
    window.moduleTimers = timers;
    const { setTimeout: set, clearTimeout: clear } = window;
    window.setTimeout = (callback, ms, ...args) => {
      const own = /\/slate(-page)?\.js/.test(new Error().stack);
      const id = set((...given) => {
        timers.pending.delete(id);
        callback(...given);
      }, ms, ...args);
      if (own) {
        ++timers.set;
        timers.pending.add(id);
      }
      return id;
    };
    window.clearTimeout = (id) => {
      timers.pending.delete(id);
      clear(id);
    };
  });
  const { page } = await openPage(context, server.url, settings);
  const count = () => page.evaluate(() => ({ set: moduleTimers.set, pending: moduleTimers.pending.size }));
  const waiting = await count();
  assert.equal(waiting.pending, 0, 'menu1 waits for its first key with a timer set');
  // Two frames later it still waits, having set none.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.deepEqual(await count(), waiting);
  await page.keyboard.press('P');
  await waitForKeyWait(page, 1);
  await context.close();
});

// SLATE_WEB_SHOTS names a folder for pictures of the page at each size.
const shots = process.env.SLATE_WEB_SHOTS;

// The screen's box, the room the stage gives it and a picture of it.
async function shownScreen(page) {
  return page.evaluate(() => {
    const stage = document.getElementById('stage');
    const notice = document.getElementById('notice');
    return { box: document.getElementById('screen').getBoundingClientRect().toJSON(),
      width: stage.clientWidth, height: stage.clientHeight - notice.offsetHeight - 8 };
  });
}

test('the screen fills the window\'s height or width, keeping its shape, crisp', async () => {
  for (const [width, height] of [[1366, 641], [1024, 600], [800, 600]]) {
    const context = await browser.newContext({ viewport: { width, height } });
    const { page } = await openPage(context, server.url, settings);
    const { box, width: roomWidth, height: roomHeight } = await shownScreen(page);
    const fills = Math.abs(box.width - roomWidth) < 1 || Math.abs(box.height - roomHeight) < 1;
    assert.ok(fills, `${width}x${height}: the screen is ${box.width}x${box.height} in ${roomWidth}x${roomHeight}`);
    assert.ok(box.width <= roomWidth + 0.5 && box.height <= roomHeight + 0.5);
    assert.ok(Math.abs(box.width / box.height - 1.6) < 0.01, `${width}x${height}: the shape is lost`);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering),
      'pixelated');
    if (shots) await page.screenshot({ path: path.join(shots, `slate-page-${width}x${height}.png`) });
    // Whole-number scale, remembered: each of the program's pixels a block
    // of k x k pixels on the screen, every one the same colour.
    await page.check('#whole-scale');
    await page.reload();
    await waitForKeyWait(page, 0);
    const whole = await shownScreen(page);
    const k = Math.floor(Math.min(whole.width / 320, whole.height / 200));
    assert.deepEqual([whole.box.width, whole.box.height], [320 * k, 200 * k], `${width}x${height}`);
    const shot = pngPixels(await page.screenshot({ clip: whole.box }));
    const source = await canvasPixels(page);
    let wrong = 0;
    for (let y = 0; y < 200 * k; ++y) {
      for (let x = 0; x < 320 * k; ++x) {
        const s = (Math.floor(y / k) * 320 + Math.floor(x / k)) * 3;
        const d = (y * 320 * k + x) * 3;
        if (shot[d] !== source[s] || shot[d + 1] !== source[s + 1] || shot[d + 2] !== source[s + 2]) ++wrong;
      }
    }
    assert.equal(wrong, 0, `${width}x${height}: pixels not in their ${k} x ${k} block`);
    if (shots) await page.screenshot({ path: path.join(shots, `slate-page-${width}x${height}-whole.png`) });
    await context.close();
  }
});

test('the screen scales by whole numbers when chosen, square or in the old 4:3 shape', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page } = await openPage(context, server.url, settings);
  await page.check('#whole-scale');
  // Resizing lays the page out again on the resize event, a moment later.
  const shows = (width, height) => page.waitForFunction(([w, h]) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return box.width === w && box.height === h;
  }, [width, height], { timeout: 5000 });
  await shows(960, 600);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering),
    'pixelated');
  await page.check('#old-shape');
  await shows(640, 480);
  await page.setViewportSize({ width: 1900, height: 1060 });
  await shows(1280, 960);
  await context.close();
});

test('the page is installable and, once loaded, starts without a network', async () => {
  const browserWithProfile = await launchWithProfile();
  const { context } = browserWithProfile;
  const { page } = await openPage(context, server.url, settings);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const session = await context.newCDPSession(page);
  assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  await context.setOffline(true);
  await page.reload();
  await waitForKeyWait(page, 0);
  await browserWithProfile.close();
});

test('after a control, the cancelled file chooser included, keys go to the program', async () => {
  const context = await browser.newContext();
  const { page } = await openPage(context, server.url, settings);
  await page.evaluate(() => {
    window.handed = [];
    slatePage.keys.push = (key) => window.handed.push(key);
  });
  await page.click('#old-shape');
  await page.keyboard.press('Space');
  await page.click('#whole-scale');
  await page.keyboard.press('Space');
  // The chooser opens and is cancelled (its own dialog never shows here).
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#load-scores')]);
  await chooser.element().dispatchEvent('cancel');
  await page.keyboard.press('Space');
  assert.deepEqual(await page.evaluate(() => window.handed), [[32], [32], [32]]);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'stage');
  await context.close();
});

test('full screen keeps Esc for the program: the page asks to keep it', async () => {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    window.locked = [];
    if (!navigator.keyboard) return;
    const lock = navigator.keyboard.lock.bind(navigator.keyboard);
    navigator.keyboard.lock = (keys) => {
      window.locked.push(keys);
      return lock(keys);
    };
  });
  const { page } = await openPage(context, server.url, settings);
  await page.evaluate(() => {
    window.handed = [];
    slatePage.keys.push = (key) => window.handed.push(key);
  });
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null && window.locked.length === 1);
  assert.deepEqual(await page.evaluate(() => window.locked), [['Escape']]);
  await page.waitForFunction(() => /Full screen: F11/.test(document.getElementById('notice').textContent));
  await page.keyboard.press('Escape');
  assert.deepEqual(await page.evaluate(() => window.handed), [[27]]);
  assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'Esc left full screen');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await context.close();
});

test('a message goes after 10 seconds or at the next key; the end of slate stays', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.clock.install();
  await page.goto(`${server.url}?seed=${settings.seed}&date=${encodeURIComponent(settings.date)}`);
  await waitForKeyWait(page, 0);
  const notice = () => page.textContent('#notice');
  await page.click('#download-scores');
  assert.match(await notice(), /No scores/);
  await page.clock.fastForward(9000);
  assert.match(await notice(), /No scores/);
  await page.clock.fastForward(1100);
  assert.equal(await notice(), '');
  await page.click('#download-scores');
  await page.keyboard.press('P');
  assert.equal(await notice(), '');
  // A failure stays.
  await page.evaluate(() => slatePage.setNotice('The scores could not be stored', true));
  await page.clock.fastForward(20000);
  assert.match(await notice(), /could not be stored/);
  await page.evaluate(() => slatePage.setNotice('', false));
  // Quit: the page says slate has ended and how to start it again, until then.
  await pressKeys(page, ['a', 't', 'enter', '4', 'B', 'enter', '6']);
  await waitForKeyWait(page, 8);
  await page.clock.fastForward(20000);
  assert.match(await notice(), /^slate has ended\. To start it again, press any key\.$/);
  await page.keyboard.press('Space');
  await waitForKeyWait(page, 9);
  assert.equal(await notice(), '');
  await context.close();
});

test('the print pages are laid out as the PDF\'s, on the paper of the locale or the one chosen', async () => {
  const pt = 96 / 72;  // CSS pixels a point
  const a4 = { width: 595.28, height: 841.89, pitch: 11.8, top: 31.5, side: 44.8 };
  const letter = { width: 612, height: 792, pitch: (792 - 60) / 66, top: 30, side: 53.2 };
  const table = [['en-US', 'auto', letter, 'letter'], ['de-DE', 'auto', a4, 'A4'], ['en-GB', 'auto', a4, 'A4'],
    ['en-US', 'a4', a4, 'A4'], ['de-DE', 'letter', letter, 'letter']];
  for (const [locale, choice, paper, size] of table) {
    const context = await browser.newContext({ locale });
    await context.addInitScript(() => {
      window.print = () => {
        const sheet = document.querySelector('#print-pages .page').getBoundingClientRect();
        const lines = [...document.querySelectorAll('#print-pages .page .line')].map((line) => line.getBoundingClientRect());
        const text = document.createRange();
        text.selectNodeContents(document.querySelectorAll('#print-pages .page .line')[2]);
        window.printed = { width: sheet.width, height: sheet.height, top: lines[0].top - sheet.top,
          pitch: lines[1].top - lines[0].top, side: text.getBoundingClientRect().left - sheet.left,
          font: getComputedStyle(document.querySelector('#print-pages .page')).fontSize,
          rule: document.getElementById('paper-size').textContent };
      };
    });
    const { page } = await openPage(context, server.url, settings);
    await page.selectOption('#paper', choice);
    await page.emulateMedia({ media: 'print' });
    // One page: a line of 80 characters on the third line.
    await page.evaluate(() => slatePage.printPages(new Uint8Array([2, 0, 0, 80, 0, ...Array(80).fill(88), 255])));
    await page.waitForFunction(() => window.printed);
    const got = await page.evaluate(() => window.printed);
    const near = (a, b, what) => assert.ok(Math.abs(a - b) < 1, `${locale} ${choice}: ${what} ${a} px, not ${b}`);
    near(got.width, paper.width * pt, 'width');
    near(got.height, paper.height * pt, 'height');
    near(got.top, paper.top * pt, 'top margin');
    near(got.pitch, paper.pitch * pt, 'line pitch');
    near(got.side, paper.side * pt, 'side margin');
    assert.equal(got.font, `${10.5 * pt}px`);
    assert.match(got.rule, new RegExp(`size: ${size};`));
    await context.close();
  }
});

test('a drill that counts nothing is kept in the history, and loading takes a history by its first line and merges it', async () => {
  // Quizzer's option 2, left after one problem answered wrong twice: the history
  // alone changes, and is the desktop's after a reload.
  const practice = [...signIn, ...'2 2 3 enter 0 0 esc 2'.split(' ')];
  const practised = desktopRun(practice, settings);
  // A history of two drills and the score file, from another desktop run.
  const desktop = desktopRun([...signIn, ...'2 4 3 enter 0 4 0 2 1 4 3 3 enter 0 0 0 0 esc 2 6'.split(' ')],
    settings);
  const context = await browser.newContext({ acceptDownloads: true });
  const { page } = await openPage(context, server.url, settings);
  await pressKeys(page, practice);
  await waitForKeyWait(page, practice.length);
  await page.evaluate(() => slatePage.storing);
  await page.reload();
  await waitForKeyWait(page, 0);
  assert.equal((await downloadHistory(page)).bytes.toString(), practised.history.toString());
  const notice = () => page.textContent('#notice');
  // Named as a browser names a second download of the same file.
  await page.setInputFiles('#scores-file', [
    { name: 'Scores.DAT', mimeType: 'application/octet-stream', buffer: desktop.scores },
    { name: 'History (1).tsv', mimeType: 'text/tab-separated-values', buffer: desktop.history },
  ]);
  await page.waitForFunction(() => /Loaded History/.test(document.getElementById('notice').textContent));
  assert.equal(await notice(), 'Loaded History (1).tsv: 2 drills added, 0 already here.');
  // The drill kept here, then the file's two.
  const merged = practised.history.toString() + desktop.history.toString().split('\n').slice(2).join('\n');
  await page.reload();
  await waitForKeyWait(page, 0);
  assert.ok((await downloadScores(page)).bytes.equals(desktop.scores));
  assert.equal((await downloadHistory(page)).bytes.toString(), merged);
  assert.equal(await notice(), 'History.tsv downloaded: 3 drills.');
  await context.close();
});

// The printer stream's pages as text: wide print's mark gone, lines at CR
// LF, pages at form feeds, blank lines at either end left out (the line end
// after a job's closing form feed is the next job's first line in one
// stream, but not where each job is laid out on its own).
function streamPages(stream, cp437High) {
  const text = [...stream].map((b) => (b < 128 ? String.fromCharCode(b) : cp437High[b - 128])).join('');
  return text.replaceAll('\x0e', '').split('\f').map((page) => trimPage(page.split('\r\n')))
    .filter((lines) => lines.length > 0);
}
function trimPage(lines) {
  const trimmed = lines.map((line) => line.replace(/\s+$/, ''));
  while (trimmed.length > 0 && trimmed[trimmed.length - 1] === '') trimmed.pop();
  while (trimmed.length > 0 && trimmed[0] === '') trimmed.shift();
  return trimmed;
}

test('factpage\'s worksheets: the print pages hold the printer stream\'s text, a page each', async () => {
  const keys = [...signIn, ...'4 space 1 space space 2 space space 3'.split(' ')];
  const desktop = desktopRun(keys, settings);
  const context = await browser.newContext();
  // Each job as the print dialog would get it, and what the strip said.
  await context.addInitScript(() => {
    window.printed = [];
    window.print = () => window.printed.push([...document.querySelectorAll('#print-pages .page')]
      .map((sheet) => [...sheet.querySelectorAll('.line')].map((line) => line.textContent)));
    window.notices = [];
    window.addEventListener('DOMContentLoaded', () => {
      const strip = document.getElementById('notice');
      new MutationObserver(() => window.notices.push(strip.textContent))
        .observe(strip, { childList: true, characterData: true, subtree: true });
    });
  });
  const { page } = await openPage(context, server.url, settings);
  await pressKeys(page, keys);
  await page.waitForFunction(() => window.printed.length === 2);
  const jobs = await page.evaluate(() => window.printed);
  const cp437High = await page.evaluate(() => CP437_HIGH);
  // A worksheet and its answer sheet in each job.
  assert.deepEqual(jobs.map((job) => job.length), [2, 2]);
  assert.deepEqual(jobs.flat().map(trimPage), streamPages(desktop.printer, cp437High));
  const told = await page.evaluate(() => window.notices.filter((text) => text !== ''));
  assert.deepEqual(told, ['2 pages ready in the print dialog', '2 pages ready in the print dialog']);
  await context.close();
});
