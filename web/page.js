// The page around the emulated PC: the canvas, the keyboard, the pointer and the on-page keys
// into the machine, which program runs, and what is left when one ends.
'use strict';

(() => {
  const READER = 0, APPLY = 1;
  const STOPPED = -1000;
  // Kinds of input event, in the order of the front-end's InputEvent::Kind.
  const KEY = 0, PRESS = 1, RELEASE = 2, MOVE = 3, BREAK = 4;

  const canvas = document.getElementById('screen');
  const box = document.getElementById('box');
  const after = document.getElementById('after');
  const afterText = document.getElementById('after-text');
  const download = document.getElementById('download');
  const again = document.getElementById('again');
  const shape = document.getElementById('shape');
  const ctx = canvas.getContext('2d', { alpha: false });

  // Keys the programs read that are not characters: [character, scan code] as the BIOS gives.
  const SPECIAL = {
    ArrowUp: [0, 0x48], ArrowDown: [0, 0x50], ArrowLeft: [0, 0x4B], ArrowRight: [0, 0x4D],
    PageUp: [0, 0x49], PageDown: [0, 0x51], Home: [0, 0x47], End: [0, 0x4F],
    F1: [0, 0x3B], F2: [0, 0x3C], F3: [0, 0x3D],
    Escape: [27, 0x01], Enter: [13, 0x1C], Backspace: [8, 0x0E],
  };
  // Scan codes of the character keys, by their place on the keyboard.
  const SCAN = {};
  [['Digit1234567890', 0x02], ['KeyQWERTYUIOP', 0x10], ['KeyASDFGHJKL', 0x1E],
    ['KeyZXCVBNM', 0x2C]].forEach(([row, first]) => {
    const prefix = row.startsWith('Digit') ? 'Digit' : 'Key';
    [...row.slice(prefix.length)].forEach((c, i) => { SCAN[prefix + c] = first + i; });
  });
  Object.assign(SCAN, {
    Minus: 0x0C, Equal: 0x0D, BracketLeft: 0x1A, BracketRight: 0x1B, Semicolon: 0x27,
    Quote: 0x28, Backquote: 0x29, Backslash: 0x2B, Comma: 0x33, Period: 0x34, Slash: 0x35,
    Space: 0x39,
  });

  let image = null;
  let rows = 25;
  let running = null;        // READER, APPLY or null between programs
  let wanted = location.hash === '#apply' ? APPLY : READER;
  let filling = false;       // the form has had input: leaving would lose it
  let offered = false;       // a written application waits to be downloaded
  let startNext = null;      // resolves the program loop's wait for the next program
  let waiting = null;        // resolves the program's wait for input or time
  let waitTimer = 0;
  let lastCell = null;
  let audio = null;

  // For the benchmark: when the first screen stood, and how often a waiting program woke.
  const timeline = { firstWait: 0, wakes: 0 };

  // A yield that lets the browser run at once, without the clamping timers get.
  const channel = new MessageChannel();
  const yields = [];
  channel.port1.onmessage = () => { const r = yields.shift(); if (r) r(); };

  function wake() {
    clearTimeout(waitTimer);
    const r = waiting;
    waiting = null;
    vorn.waitingFor = null;
    if (r) r();
  }

  function push(event) {
    if (running === null) return;
    if (running === APPLY) filling = true;
    vorn.events.push(event);
    wake();
  }

  const vorn = {
    events: [],
    stopRequested: false,
    waitingFor: null,  // the time-out of the program's wait for input (-1: none), or null

    wait(ms, idle) {
      if (ms === 0) {
        return new Promise((resolve) => { yields.push(resolve); channel.port2.postMessage(0); });
      }
      if (idle) {
        if (!timeline.firstWait) timeline.firstWait = performance.now();
        ++timeline.wakes;
      }
      if (vorn.events.length || vorn.stopRequested) return Promise.resolve();
      return new Promise((resolve) => {
        waiting = resolve;
        if (idle) vorn.waitingFor = ms;
        if (ms > 0) waitTimer = setTimeout(wake, ms);
      });
    },

    paint(rgba, width, height, screenRows) {
      if (!image || image.width !== width || image.height !== height) {
        canvas.width = width;
        canvas.height = height;
        image = ctx.createImageData(width, height);
        layout();
      }
      image.data.set(rgba);
      ctx.putImageData(image, 0, 0);
      rows = screenRows;
    },

    beep() {
      try {
        audio = audio || new AudioContext();
        const osc = audio.createOscillator(), gain = audio.createGain();
        osc.type = 'square';
        osc.frequency.value = 800;
        gain.gain.value = 0.05;
        osc.connect(gain).connect(audio.destination);
        osc.start();
        osc.stop(audio.currentTime + 0.12);
      } catch (e) { /* no sound on this page */ }
    },

    plainOutput(text) { console.log(text); },

    nextProgram() {
      return new Promise((resolve) => {
        startNext = (which) => {
          startNext = null;
          vorn.stopRequested = false;
          vorn.events.length = 0;
          running = which;
          filling = false;
          after.hidden = true;
          canvas.focus({ preventScroll: true });
          resolve(which);
        };
        if (!after.hidden) return;  // a program just ended: its last screen stays
        startNext(wanted);
      });
    },

    programEnded(which, status) {
      running = null;
      filling = false;
      if (status === STOPPED) return;  // the next program starts at once
      download.hidden = true;
      if (which === APPLY) {
        const app = readFile('vorn.app');
        if (app) {
          if (download.href) URL.revokeObjectURL(download.href);
          download.href = URL.createObjectURL(new Blob([app], { type: 'application/octet-stream' }));
          download.hidden = false;
          offered = true;
          afterText.textContent = 'Your application is in vorn.app: download it and send it to us.';
        } else {
          afterText.textContent = 'No application was written.';
        }
      } else {
        afterText.textContent = '';
      }
      after.hidden = false;
      again.focus({ preventScroll: true });
    },

    // For the tests and for reading along: the screen as text, a line a row.
    screenText() { return Module.calledRun ? Module.UTF8ToString(Module._vorn_screen_text()) : ''; },
    timeline,
    get running() { return running; },
  };

  function readFile(name) {
    try { return Module.FS.readFile(name); } catch (e) { return null; }
  }

  function start(which) {
    wanted = which;
    if (startNext) {
      startNext(which);
    } else if (running !== null && running !== which) {
      vorn.stopRequested = true;
      wake();
    }
  }

  // --- which program ---
  window.addEventListener('hashchange', () => {
    const which = location.hash === '#apply' ? APPLY : READER;
    if (which === running) return;
    const leave = running === APPLY && filling
      ? confirm('Leave the application form? What you typed so far is lost.')
      : !offered || confirm('vorn.app has not been downloaded. Leave it behind?');
    if (!leave) {
      history.replaceState(null, '', running === READER ? '#' : '#apply');
      return;
    }
    offered = false;
    start(which);
  });
  again.addEventListener('click', () => {
    if (offered && !confirm('vorn.app has not been downloaded. Leave it behind?')) return;
    offered = false;
    start(location.hash === '#apply' ? APPLY : READER);
  });
  download.addEventListener('click', () => { offered = false; });
  window.addEventListener('beforeunload', (e) => {
    if ((running === APPLY && filling) || offered) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  // --- keyboard ---
  function keyOf(e) {
    if (e.ctrlKey && !e.altKey && !e.metaKey && (e.key === 'c' || e.key === 'C')) return [BREAK];
    if (e.key === 'Cancel') return [BREAK];  // Ctrl-Break
    if (e.ctrlKey || e.altKey || e.metaKey) {
      if (!e.getModifierState || !e.getModifierState('AltGraph')) return null;
    }
    const special = SPECIAL[e.key];
    if (special) return [KEY, special[0], special[1]];
    if ([...e.key].length === 1) return [KEY, e.key.codePointAt(0), SCAN[e.code] || 0];
    return null;
  }

  canvas.addEventListener('keydown', (e) => {
    const ev = keyOf(e);
    if (!ev) return;  // the browser's own keys stay the browser's
    e.preventDefault();
    push(ev);
  });

  document.querySelectorAll('#keys button').forEach((b) => {
    b.addEventListener('pointerdown', (e) => e.preventDefault());  // focus stays on the screen
    b.addEventListener('click', () => {
      const [c, scan] = SPECIAL[b.dataset.key];
      push([KEY, c, scan]);
      canvas.focus({ preventScroll: true });
    });
  });

  // --- pointer, in text cells ---
  function cellOf(e) {
    const r = canvas.getBoundingClientRect();
    const col = Math.floor(((e.clientX - r.left) / r.width) * 80) + 1;
    const row = Math.floor(((e.clientY - r.top) / r.height) * rows) + 1;
    return [Math.min(Math.max(col, 1), 80), Math.min(Math.max(row, 1), rows)];
  }

  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus({ preventScroll: true });
    if (e.button !== 0 && e.button !== 2) return;
    canvas.setPointerCapture(e.pointerId);
    const [col, row] = cellOf(e);
    lastCell = [col, row];
    push([PRESS, col, row, e.button]);
    e.preventDefault();
  });
  canvas.addEventListener('pointerup', (e) => {
    if (e.button !== 0 && e.button !== 2) return;
    const [col, row] = cellOf(e);
    lastCell = [col, row];
    push([RELEASE, col, row, e.button]);
  });
  canvas.addEventListener('pointermove', (e) => {
    const [col, row] = cellOf(e);
    if (lastCell && lastCell[0] === col && lastCell[1] === row) return;
    lastCell = [col, row];
    push([MOVE, col, row, 0]);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // --- shape: the 4:3 of a 1993 monitor, or square pixels at a whole scale ---
  let square = localStorage.getItem('vorn-square') === '1';
  function layout() {
    const w = box.clientWidth, h = box.clientHeight;
    const dpr = window.devicePixelRatio || 1;
    let cw, ch;
    if (square) {
      const k = Math.max(1, Math.floor(Math.min((w * dpr) / canvas.width, (h * dpr) / canvas.height)));
      cw = (canvas.width * k) / dpr;
      ch = (canvas.height * k) / dpr;
    } else if (w * 3 > h * 4) {
      ch = h;
      cw = (h * 4) / 3;
    } else {
      cw = w;
      ch = (w * 3) / 4;
    }
    canvas.style.width = Math.round(cw * dpr) / dpr + 'px';
    canvas.style.height = Math.round(ch * dpr) / dpr + 'px';
    shape.setAttribute('aria-pressed', String(square));
    shape.textContent = square ? '4:3 screen' : 'Square pixels';
  }
  shape.addEventListener('click', () => {
    square = !square;
    localStorage.setItem('vorn-square', square ? '1' : '0');
    layout();
    canvas.focus({ preventScroll: true });
  });
  new ResizeObserver(layout).observe(box);
  layout();

  // --- the machine: the blocks become the programs' files before main starts ---
  const blocks = [['issue/articles.blk', 'vorn.exe'], ['issue/pictures.blk', 'vornview.exe']]
    .map(([url, name]) => fetch(url).then((r) => {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.arrayBuffer();
    }).then((data) => [name, new Uint8Array(data)]));

  window.Module = {
    vorn,
    preRun: [() => {
      Module.addRunDependency('blocks');
      Promise.all(blocks).then((files) => {
        for (const [name, data] of files) Module.FS.writeFile(name, data);
        Module.removeRunDependency('blocks');
      }, (err) => {
        afterText.textContent = 'The magazine could not be loaded: ' + err.message;
        after.hidden = false;
      });
    }],
  };
  window.vorn = vorn;
})();
