// The page around the promo: the canvas, the keys, the clock, the focus note, full screen, the end
// and the start again. It follows the module's own script (createPromo) in promo.js; the web host
// (page_bridge.cpp) calls the methods of the `page` object that each run hands to its module.
'use strict';

(() => {
  // As page_bridge.h and platform.h have them.
  const kNoKeyEvent = -1;
  const kPauseKey = 0x10000;
  const kGraphics320x200 = 0x13;
  const kGraphicsSize = [320, 200];
  const kTextSize = [720, 400];  // 80 x 25 cells of 9 x 16 pixels.

  // The keys by their set-1 scan codes, 01h to 58h; their place in this list is the code.
  const kScanCodeKeys = [
    null, 'Escape', 'Digit1', 'Digit2', 'Digit3', 'Digit4', 'Digit5', 'Digit6', 'Digit7', 'Digit8',
    'Digit9', 'Digit0', 'Minus', 'Equal', 'Backspace', 'Tab', 'KeyQ', 'KeyW', 'KeyE', 'KeyR', 'KeyT',
    'KeyY', 'KeyU', 'KeyI', 'KeyO', 'KeyP', 'BracketLeft', 'BracketRight', 'Enter', 'ControlLeft',
    'KeyA', 'KeyS', 'KeyD', 'KeyF', 'KeyG', 'KeyH', 'KeyJ', 'KeyK', 'KeyL', 'Semicolon', 'Quote',
    'Backquote', 'ShiftLeft', 'Backslash', 'KeyZ', 'KeyX', 'KeyC', 'KeyV', 'KeyB', 'KeyN', 'KeyM',
    'Comma', 'Period', 'Slash', 'ShiftRight', 'NumpadMultiply', 'AltLeft', 'Space', 'CapsLock', 'F1',
    'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'NumLock', 'ScrollLock', 'Numpad7',
    'Numpad8', 'Numpad9', 'NumpadSubtract', 'Numpad4', 'Numpad5', 'Numpad6', 'NumpadAdd', 'Numpad1',
    'Numpad2', 'Numpad3', 'Numpad0', 'NumpadDecimal', null, null, 'IntlBackslash', 'F11', 'F12',
  ];
  const kScanCodes = new Map(kScanCodeKeys.map((code, scan) => [code, scan]));
  // The grey keys of the enhanced keyboard report the scan code of their keypad twin.
  for (const [code, twin] of [['NumpadEnter', 'Enter'], ['ControlRight', 'ControlLeft'],
    ['NumpadDivide', 'Slash'], ['AltRight', 'AltLeft'], ['Home', 'Numpad7'], ['ArrowUp', 'Numpad8'],
    ['PageUp', 'Numpad9'], ['ArrowLeft', 'Numpad4'], ['ArrowRight', 'Numpad6'], ['End', 'Numpad1'],
    ['ArrowDown', 'Numpad2'], ['PageDown', 'Numpad3'], ['Insert', 'Numpad0'],
    ['Delete', 'NumpadDecimal']]) {
    kScanCodes.set(code, kScanCodes.get(twin));
  }
  const kControlCharacters = new Map([['Enter', 0x0D], ['Escape', 0x1B], ['Backspace', 0x08],
    ['Tab', 0x09]]);

  // Keys that queue nothing on a PC: Shift, Ctrl, Alt, the Windows keys and the lock keys alone,
  // and Print Screen, which the BIOS answers by printing the screen.
  const kSilentKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'CapsLock',
    'NumLock', 'ScrollLock', 'PrintScreen']);
  const kSilentCodes = new Set(['ShiftLeft', 'ShiftRight', 'ControlLeft', 'ControlRight', 'AltLeft',
    'AltRight', 'MetaLeft', 'MetaRight', 'CapsLock', 'NumLock', 'ScrollLock', 'PrintScreen']);

  // The word the keyboard BIOS queues for a key-down: scan code high, character low.
  function keystrokeOf(event) {
    const scan = kScanCodes.get(event.code) ?? 0;
    let character = 0;
    if (event.key.length === 1 && event.key.charCodeAt(0) < 0x80) {
      character = event.key.charCodeAt(0);
      if (event.altKey) character = 0;
      else if (event.ctrlKey && /[a-z]/i.test(event.key)) character &= 0x1F;
    } else if (kControlCharacters.has(event.key) && !event.altKey) {
      character = kControlCharacters.get(event.key);
    }
    return (scan << 8) | character;
  }

  // What a key-down means to the PC: null for nothing, kPauseKey, or the keystroke it queues.
  function keyEventOf(event) {
    if (kSilentKeys.has(event.key) || kSilentCodes.has(event.code)) return null;
    if (event.code === 'Pause') return event.ctrlKey ? 0x0000 : kPauseKey;  // Ctrl+Break queues 0000h.
    return keystrokeOf(event);
  }

  const player = document.getElementById('player');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const focusNote = document.getElementById('focus-note');
  const status = document.getElementById('status');
  const startAgain = document.getElementById('start-again');
  const fullScreen = document.getElementById('full-screen');

  // The page's running clock: the frames' own time less every moment the page was hidden.
  let hiddenMs = 0;
  let hiddenSince = null;
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      hiddenSince ??= performance.now();
    } else if (hiddenSince !== null) {
      hiddenMs += performance.now() - hiddenSince;
      hiddenSince = null;
    }
  });

  const kStepsParameter = new URLSearchParams(location.search).get('steps');
  let run = null;

  function showStatus(text) { status.textContent = text; }

  function showMode(mode) {
    [canvas.width, canvas.height] = mode === kGraphics320x200 ? kGraphicsSize : kTextSize;
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
  }

  // One run of the program, with its own module, keys and figures.
  function startRun() {
    const state = {
      keys: [], ended: false, exitCode: null, errorLine: null, heldAfter: null, steps: 0,
      startedMs: null, heldMs: null,
      clockMs: 0, frameTimeMs: 0, frames: 0, busyMs: 0, presents: 0, presentMs: 0, firstPictureMs: null,
      frameStart: null, readScreen: null, readDac: null,
    };
    const thisRun = {state};
    run = thisRun;
    startAgain.hidden = true;
    showStatus('Starting the promo…');

    const page = {
      attach(readScreen, readDac) {
        state.readScreen = readScreen;
        state.readDac = readDac;
        state.startedMs = performance.now();
        if (kStepsParameter === null) {
          showStatus('Any key ends the promo. Pause holds it; Alt+Enter: full screen.');
        }
      },
      nextFrame(stepsRun) {
        state.steps = stepsRun;
        if (state.frameStart !== null) {
          state.busyMs += performance.now() - state.frameStart;
          state.frames += 1;
        }
        return new Promise((resolve) => {
          const onFrame = (time) => {
            if (run !== thisRun) return;  // Started again: this run is over.
            if (document.hidden) {
              requestAnimationFrame(onFrame);
              return;
            }
            state.frameStart = performance.now();
            state.frameTimeMs = time;
            state.clockMs = time - hiddenMs;
            resolve(state.clockMs);
          };
          requestAnimationFrame(onFrame);
        });
      },
      takeKeyEvent() { return state.keys.length > 0 ? state.keys.shift() : kNoKeyEvent; },
      showPicture(rgba) {
        const start = performance.now();
        context.putImageData(new ImageData(rgba, kGraphicsSize[0], kGraphicsSize[1]), 0, 0);
        state.presentMs += performance.now() - start;
        state.presents += 1;
        state.firstPictureMs ??= start;
      },
      showMode,
      ended(exitCode, errorLine) {
        state.ended = true;
        state.exitCode = exitCode;
        state.errorLine = errorLine;
        showStatus(`The program ended with exit code ${exitCode}` +
                   (errorLine === null ? '.' : `: ${errorLine}`));
        startAgain.hidden = false;
      },
      held(steps) {
        state.heldAfter = steps;
        state.heldMs = performance.now();
        showStatus(`Held after ${steps} column steps.`);
      },
    };
    const args = kStepsParameter === null ? [] : ['--steps', kStepsParameter];
    createPromo({page, arguments: args}).catch((error) => {
      console.error(error);
      showStatus('The promo could not be started: promo.wasm did not load beside this page.');
    });
  }

  window.addEventListener('keydown', (event) => {
    if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
      // The page's own shortcut: it never reaches the program.
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (run === null || run.state.ended || run.state.heldAfter !== null) return;
    const keyEvent = keyEventOf(event);
    if (keyEvent === null) return;
    event.preventDefault();
    run.state.keys.push(keyEvent);
  });

  function toggleFullScreen() {
    const change = document.fullscreenElement ? document.exitFullscreen()
                                              : player.requestFullscreen({navigationUI: 'hide'});
    change.catch((error) => showStatus(`Full screen is not available here: ${error.message}`));
  }

  function showFocus(focused) { focusNote.hidden = focused; }
  window.addEventListener('focus', () => showFocus(true));
  window.addEventListener('blur', () => showFocus(false));
  showFocus(document.hasFocus());
  player.addEventListener('click', () => player.focus());

  for (const button of [startAgain, fullScreen]) {
    // A button that kept the focus would take Space and Enter for itself.
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }
  fullScreen.addEventListener('click', toggleFullScreen);
  startAgain.addEventListener('click', () => {
    startRun();
    player.focus();
  });

  // For the page's tests and figures: what the current run has done, and its screen memory and
  // DAC as promo-capture's raw file holds them (64,000 screen bytes, then 768 DAC bytes), in base 64.
  window.promoPage = {
    status() {
      const {keys, frameStart, readScreen, readDac, ...figures} = run.state;
      return {...figures, queuedKeys: keys.length, canvasSize: [canvas.width, canvas.height]};
    },
    rawFrame() {
      const bytes = [...run.state.readScreen(), ...run.state.readDac()];
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode(...bytes.slice(i, i + 0x8000));
      }
      return btoa(text);
    },
  };

  startRun();
})();
