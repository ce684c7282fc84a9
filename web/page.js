// The page around the reader: loads the issue file (this folder's RO#44.EXE, the one named by
// ?issue=URL, or one dropped on the page) into the program's file system, starts the program, shows its
// frames letterboxed and sharp, hands it the keyboard and the pointer, pumps its sound into an audio
// worklet and offers the files it writes as downloads.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  const stage = $("stage");
  const canvas = $("screen");
  const context = canvas.getContext("2d", { alpha: false });

  // The mouse driver counts 1280 x 960 units over the picture, whatever the mode.
  const driverWidth = 1280;
  const driverHeight = 960;
  // Sound is rendered this far ahead of the AudioContext's clock (the longest stall of the program's
  // thread measured was 125 ms, while a module loads).
  const audioLeadSeconds = 0.25;
  const audioChunkFrames = 1024;

  let reader = null; // the running program: { module, page }

  // ---- the page's state, for people and for tests -------------------------------------------------
  const status = (text) => { $("status").textContent = text; };

  // `retry`: a load that may work another time (the network, the server) offers to try again.
  function showProblem(title, text, detail, retry = false) {
    $("loading").hidden = true;
    $("retry-line").hidden = !retry;
    canvas.hidden = true;
    $("problem").hidden = false;
    $("problem-title").textContent = title;
    $("problem-text").textContent = text;
    $("problem-detail").textContent = detail || "";
    document.body.dataset.state = "problem";
  }

  // ---- the picture ------------------------------------------------------------------------------
  // The 4:3 picture in device pixels, centred: the largest whole multiple of 640x480 that fits, sharp,
  // unless that leaves the picture under two thirds of what fits (a phone): then as large as fits, smooth.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth * ratio;
    const height = stage.clientHeight * ratio;
    const fit = Math.min(width / 640, height / 480);
    const whole = Math.floor(fit);
    const scale = whole >= 1 && whole / fit >= 2 / 3 ? whole : fit;
    const w = 640 * scale;
    const h = 480 * scale;
    canvas.classList.toggle("smooth", scale !== whole);
    canvas.style.width = `${w / ratio}px`;
    canvas.style.height = `${h / ratio}px`;
    canvas.style.left = `${(width - w) / 2 / ratio}px`;
    canvas.style.top = `${(height - h) / 2 / ratio}px`;
  }
  layout();
  new ResizeObserver(layout).observe(stage);
  window.addEventListener("resize", layout);

  let image = null;
  function present(rgba, width, height) {
    if (canvas.width !== width || canvas.height !== height || !image) {
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
    }
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else stage.requestFullscreen?.().catch(() => {});
  }
  $("fullscreen").addEventListener("click", () => { toggleFullscreen(); canvas.focus(); });

  // ---- files the program writes ------------------------------------------------------------------
  function offerFile(name, bytes) {
    const list = $("downloads");
    for (const old of list.querySelectorAll("a")) {
      if (old.download === name) {
        URL.revokeObjectURL(old.href);
        old.parentElement.remove();
      }
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = name;
    link.textContent = `${name} (${bytes.length.toLocaleString("en")} bytes)`;
    const item = document.createElement("li");
    item.append("Save ", link);
    list.append(item);
    status(`The reader wrote ${name}: save it from the link.`);
  }

  // ---- input ------------------------------------------------------------------------------------
  function send(name, ...args) {
    if (!reader) return;
    reader.module.ccall(name, null, args.map((a) => (typeof a === "string" ? "string" : "number")), args);
    reader.page.wake();
  }

  // A key pressed and let go, as the page's own buttons type it: "Enter", "Escape", "ArrowRight", or
  // one character.
  function typeKey(key) {
    let code = key;
    if (/^[a-z]$/i.test(key)) code = `Key${key.toUpperCase()}`;
    else if (/^[0-9]$/.test(key)) code = `Digit${key}`;
    else if (key === " ") code = "Space";
    else if (key.length === 1) code = "";
    startAudioOnGesture();
    send("vx_web_key_down", code, key, 0, 0);
    send("vx_web_key_up", code);
  }

  // A click at (x, y) in driver units, at once: a press and its release in one moment.
  function clickAt(x, y) {
    startAudioOnGesture();
    const now = performance.now();
    send("vx_web_pointer", x, y);
    send("vx_web_button", 1, 1, x, y, now);
    send("vx_web_button", 1, 0, x, y, now);
  }

  function driverPosition(event) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - rect.left) / rect.width) * driverWidth);
    const y = Math.floor(((event.clientY - rect.top) / rect.height) * driverHeight);
    return [Math.min(Math.max(x, 0), driverWidth - 1), Math.min(Math.max(y, 0), driverHeight - 1)];
  }
  const buttonBits = { 0: 1, 1: 4, 2: 2 }; // DOM: left, middle, right; driver: bit 0 left, 1 right, 2 middle
  const textScreenShown = () => canvas.height === 400;

  // A mouse or a pen is the PC's mouse as it is. A finger is not a pointer that hovers: a short tap where
  // it came down is a click there, a horizontal swipe turns the page (the arrow keys, the bar's arrow
  // buttons' clicks), and a long press, a drag or a pinch (two fingers) is no click at all. A tap on the
  // text screen opens the soft keyboard.
  const tapLongestMs = 500;
  const tapFarthestPx = 16;
  const swipeShortestPx = 48;
  const touches = new Map(); // pointerId -> { x, y, time, at, pinch }

  canvas.addEventListener("pointermove", (event) => {
    if (event.pointerType === "touch") return;
    const events = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    send("vx_web_pointer", ...driverPosition(events.length ? events[events.length - 1] : event));
  });
  canvas.addEventListener("pointerdown", (event) => {
    startAudioOnGesture();
    if (event.pointerType === "touch") {
      const pinch = touches.size > 0;
      for (const touch of touches.values()) touch.pinch = true;
      touches.set(event.pointerId, { x: event.clientX, y: event.clientY, time: event.timeStamp, at: driverPosition(event), pinch });
      return;
    }
    event.preventDefault();
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch {
      // a pointer the browser does not know (made by a script): no capture
    }
    const bit = buttonBits[event.button];
    if (bit) send("vx_web_button", bit, 1, ...driverPosition(event), event.timeStamp);
    else send("vx_web_pointer", ...driverPosition(event));
  });
  function touchEnded(event) {
    const touch = touches.get(event.pointerId);
    touches.delete(event.pointerId);
    if (!touch || touch.pinch || event.type === "pointercancel") return;
    const dx = event.clientX - touch.x;
    const dy = event.clientY - touch.y;
    const held = event.timeStamp - touch.time;
    if (Math.abs(dx) >= swipeShortestPx && Math.abs(dx) > 2 * Math.abs(dy)) {
      if (!textScreenShown()) typeKey(dx < 0 ? "ArrowRight" : "ArrowLeft");
      return;
    }
    if (Math.hypot(dx, dy) > tapFarthestPx || held > tapLongestMs) return;
    if (textScreenShown()) {
      softKeys.focus();
      return;
    }
    send("vx_web_pointer", ...touch.at);
    send("vx_web_button", 1, 1, ...touch.at, touch.time);
    send("vx_web_button", 1, 0, ...touch.at, event.timeStamp);
  }
  const release = (event) => {
    if (event.pointerType === "touch") {
      touchEnded(event);
      return;
    }
    const bit = buttonBits[event.button] ?? (event.type === "pointercancel" ? 1 : 0);
    if (bit) send("vx_web_button", bit, 0, ...driverPosition(event), event.timeStamp);
  };
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // The soft keyboard: what is typed into its input goes to the reader key by key.
  const softKeys = $("soft-keys");
  softKeys.addEventListener("input", () => {
    for (const character of softKeys.value) typeKey(character);
    softKeys.value = "";
  });
  softKeys.addEventListener("keydown", (event) => {
    if (["Enter", "Escape", "Backspace"].includes(event.key)) {
      event.preventDefault();
      typeKey(event.key);
    }
  });

  // The wheel over the reader's screen (the letterbox around the picture too) turns a page a notch, as
  // in the window. A mouse's notch is one event however many pixels the engine makes of it (120 in
  // Chromium, 114 in Firefox, 71 in WebKit), or of lines or pages; a touchpad's small pixel steps add
  // up to a notch every 100 pixels.
  const wheelNotchPx = 50;
  const touchpadStepPx = 100;
  let wheelRest = 0;
  stage.addEventListener("wheel", (event) => {
    event.preventDefault();
    const delta = event.deltaY;
    if (delta === 0) return;
    let notches = 0;
    if (event.deltaMode !== 0 || Math.abs(delta) >= wheelNotchPx) {
      notches = Math.sign(delta);
      wheelRest = 0;
    } else {
      wheelRest += delta;
      notches = Math.trunc(wheelRest / touchpadStepPx);
      wheelRest -= notches * touchpadStepPx;
    }
    if (notches !== 0) send("vx_web_wheel", -notches); // down (towards the user): a negative notch, the next page
  }, { passive: false });

  // Keys the browser keeps: reload, its own fullscreen and developer tools, and Ctrl/Meta shortcuts.
  // Keys on the page's own controls (its buttons, the text twin's) stay theirs.
  const browserKeys = new Set(["F5", "F11", "F12"]);
  const noCharacter = new Set(["Dead", "Process", "Unidentified", "Compose"]);
  const ownControl = (target) => target instanceof HTMLInputElement ||
    (target instanceof Element && target.closest("#twin, #answers, #bar, #problem") !== null);
  document.addEventListener("keydown", (event) => {
    if (ownControl(event.target)) return;
    startAudioOnGesture();
    if (event.altKey && event.key === "Enter") {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (browserKeys.has(event.key) || event.metaKey) return;
    if (!event.ctrlKey) event.preventDefault();
    if (noCharacter.has(event.key)) return;
    send("vx_web_key_down", event.code, event.key, event.ctrlKey ? 1 : 0, event.altKey && !event.getModifierState("AltGraph") ? 1 : 0);
  });
  document.addEventListener("keyup", (event) => {
    if (ownControl(event.target)) return;
    send("vx_web_key_up", event.code);
  });

  // ---- the screen as text: answers for a finger, and the twin for a screen reader ---------------------
  // A text screen's question offers its keys as buttons: "(I/N)", the choice lines "  1  Name", "ESC  quit".
  function answersOf(lines) {
    const answers = [];
    for (const line of lines) {
      const pair = line.match(/\(([A-Z0-9])\/([A-Z0-9])\)\s*$/);
      if (pair) {
        answers.push({ key: pair[1].toLowerCase(), label: pair[1] }, { key: pair[2].toLowerCase(), label: pair[2] });
      }
      const choice = line.match(/^ {1,4}([0-9A-L]) {2}(\S.*)$/);
      if (choice) answers.push({ key: choice[1].toLowerCase(), label: `${choice[1]}  ${choice[2].trim()}` });
      const escape = line.match(/^ESC {2}(\S.*)$/);
      if (escape) answers.push({ key: "Escape", label: `Esc  ${escape[1].trim()}` });
    }
    return answers;
  }

  function showAnswers(answers, textScreen) {
    const box = $("answers");
    box.replaceChildren();
    for (const { key, label } of answers) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = label;
      button.dataset.key = key;
      button.addEventListener("click", () => typeKey(key));
      box.append(button);
    }
    if (textScreen) {
      const keyboard = document.createElement("button");
      keyboard.type = "button";
      keyboard.textContent = answers.length ? "Keyboard" : "Press a key";
      keyboard.dataset.key = answers.length ? "" : "Enter";
      keyboard.addEventListener("click", () => { if (!answers.length) typeKey("Enter"); softKeys.focus(); });
      box.append(keyboard);
    }
    box.hidden = box.childElementCount === 0;
  }

  const twinHeadings = { text: "The reader's text screen", article: "Article page", menu: "Menu", picture: "Picture", none: "The reader's screen" };
  let twinShown = null;
  let readerName = "";
  function showScreenText(json) {
    const screenText = JSON.parse(json);
    twinShown = screenText;
    const body = $("twin-body");
    const buttons = $("twin-buttons");
    $("twin-heading").textContent = screenText.kind === "picture" ? `Picture: ${screenText.title}` : twinHeadings[screenText.kind];
    body.replaceChildren();
    buttons.replaceChildren();
    if (screenText.lines) {
      const text = document.createElement("pre");
      text.textContent = screenText.lines.join("\n");
      body.append(text);
    }
    if (screenText.rows) {
      const list = document.createElement("ul");
      for (const row of screenText.rows) {
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = row.title;
        button.addEventListener("click", () => clickAt(row.x, row.y));
        const item = document.createElement("li");
        item.append(button);
        list.append(item);
      }
      body.append(list);
    }
    if (screenText.kind === "picture") body.textContent = screenText.title;
    for (const place of screenText.buttons ?? []) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = place.name;
      button.addEventListener("click", () => clickAt(place.x, place.y));
      buttons.append(button);
    }
    const textScreen = screenText.kind === "text";
    const answers = textScreen ? answersOf(screenText.lines) : [];
    showAnswers(answers, textScreen);
    if (answers.length) status(`${readerName}: answer the reader with a key, or tap an answer.`);
  }
  // For tests: the twin as the page shows it.
  window.vxScreenText = () => twinShown;

  // ---- sound ------------------------------------------------------------------------------------
  const audio = {
    context: null, node: null, ready: null,
    rate: 0, heard: false, clockStart: 0, framesSent: 0,
    played: 0, nonSilent: 0, underruns: 0,
  };

  // Sound that cannot start (no audio device, no sound server: a resume that never settles) is said in
  // the bar; the reader goes on silent, at the page clock's pace.
  const audioStartMs = 3000;
  let audioProblem = "";
  function audioFailed(why) {
    if (audioProblem) return;
    audioProblem = why;
    status(`No sound: ${why}; the reader goes on silent.`);
  }

  function resumeAudio(ctx) {
    if (ctx.state === "running") return;
    let settled = false;
    ctx.resume().then(() => { settled = true; }, (error) => { settled = true; audioFailed(`the browser's audio cannot start (${error.message || error})`); });
    setTimeout(() => {
      if (!settled && audio.context === ctx && ctx.state !== "running") audioFailed("the browser's audio does not start (is there a sound device?)");
    }, audioStartMs);
  }

  function openAudio(rate) {
    if (audio.context && audio.context.sampleRate === rate) return;
    if (audio.context) audio.context.close().catch(() => {});
    let ctx;
    try {
      ctx = new AudioContext({ sampleRate: rate, latencyHint: "playback" });
    } catch (error) {
      audio.context = null;
      audioFailed(`the browser's audio cannot start (${error.message || error})`);
      return;
    }
    audio.context = ctx;
    audio.node = null;
    audio.ready = ctx.audioWorklet.addModule("audio-worklet.js").then(() => {
      if (audio.context !== ctx) return;
      const node = new AudioWorkletNode(ctx, "vx-module-output", { numberOfInputs: 0, outputChannelCount: [2] });
      node.port.onmessage = ({ data }) => {
        audio.played = data.played;
        audio.nonSilent = data.nonSilent;
        audio.underruns = data.underruns;
      };
      node.connect(ctx.destination);
      audio.node = node;
    }, (error) => audioFailed(`the sound's worklet did not load (${error.message || error})`));
    if (userGestured) resumeAudio(ctx);
  }

  let userGestured = false;
  function startAudioOnGesture() {
    userGestured = true;
    if (audio.context && audio.context.state === "suspended") resumeAudio(audio.context);
  }

  // While the program waits the page asks it for the frames due: ahead of the AudioContext's clock when
  // the music is heard, at the page clock's pace when it is not (or not yet allowed to sound).
  function pumpAudio() {
    if (!reader) return;
    const m = reader.module;
    const rate = m._vx_web_audio_rate();
    const heard = m._vx_web_audio_heard() !== 0;
    if (rate !== audio.rate || heard !== audio.heard) {
      audio.rate = rate;
      audio.heard = heard;
      audio.framesSent = 0;
      audio.clockStart = performance.now() / 1000;
      audio.audioClockStart = null;
      if (rate && heard) openAudio(rate);
    }
    if (!rate) return;
    const running = heard && audio.node && audio.context.state === "running";
    let due;
    if (running) {
      if (audio.audioClockStart === null) {
        audio.audioClockStart = audio.context.currentTime - audio.framesSent / rate;
      }
      due = (audio.context.currentTime - audio.audioClockStart + audioLeadSeconds) * rate;
    } else {
      audio.audioClockStart = null;
      due = (performance.now() / 1000 - audio.clockStart) * rate;
    }
    // Far behind (the tab slept): go on from now instead of rendering the gap at once.
    if (due - audio.framesSent > rate) {
      audio.framesSent = Math.floor(due - audioChunkFrames);
      if (!running) audio.clockStart = performance.now() / 1000 - audio.framesSent / rate;
      else audio.audioClockStart = audio.context.currentTime + audioLeadSeconds - audio.framesSent / rate;
    }
    while (audio.framesSent + audioChunkFrames <= due) {
      const at = m._vx_web_audio_render(audioChunkFrames) >> 1;
      audio.framesSent += audioChunkFrames;
      if (heard) record(m.HEAP16.subarray(at, at + 2 * audioChunkFrames), rate);
      if (!running) continue;
      const left = new Float32Array(audioChunkFrames);
      const right = new Float32Array(audioChunkFrames);
      const samples = m.HEAP16;
      for (let i = 0; i < audioChunkFrames; i++) {
        left[i] = samples[at + 2 * i] / 32768;
        right[i] = samples[at + 2 * i + 1] / 32768;
      }
      audio.node.port.postMessage([left, right], [left.buffer, right.buffer]);
    }
  }
  setInterval(pumpAudio, 20);

  // For tests: with window.vxRecordAudioSeconds set before the page starts, the first that many seconds
  // of heard sound are kept as rendered (interleaved 16-bit stereo), for window.vxRecordedAudio().
  const recorded = [];
  let recordedFrames = 0;
  function record(samples, rate) {
    const limit = (window.vxRecordAudioSeconds || 0) * rate;
    if (recordedFrames >= limit) return;
    recorded.push(samples.slice());
    recordedFrames += samples.length / 2;
  }
  window.vxRecordedAudio = () => {
    const all = new Int16Array(recordedFrames * 2);
    let at = 0;
    for (const part of recorded) {
      all.set(part, at);
      at += part.length;
    }
    let text = "";
    const bytes = new Uint8Array(all.buffer);
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };

  // ---- the program -------------------------------------------------------------------------------
  // What the program's side calls (Module.vxPage); one object per run, so that a run given up never
  // wakes again.
  function makePageSide() {
    const side = {
      halted: false, timer: 0, resume: null, exitCode: null, errors: [],
      present, offerFile, notice: status, screenText: showScreenText,
      fullscreen: () => stage.requestFullscreen?.().catch(() => {}),
      screenWidth: () => Math.round(screen.width * (window.devicePixelRatio || 1)),
      screenHeight: () => Math.round(screen.height * (window.devicePixelRatio || 1)),
      sleep(ms, wakeUp) {
        if (side.halted) return;
        side.resume = wakeUp;
        side.timer = setTimeout(side.wake, ms);
      },
      wake() {
        const resume = side.resume;
        if (!resume || side.halted) return;
        side.resume = null;
        clearTimeout(side.timer);
        resume();
      },
      ended(code) {
        side.exitCode = code;
        document.body.dataset.state = "ended";
        if (code === 3) {
          showProblem("The issue cannot be read", "The reader stopped with this message:", side.errors.join("\n"));
        } else {
          status(`The reader has ended (exit code ${code}). Reload the page to read again.`);
        }
      },
    };
    return side;
  }

  // The URL options that answer the start-up questions when they ask (?music=n&display=0), as the
  // desktop's command-line options do: one key each.
  const answerOptions = ["music", "sound", "rate", "style", "display"];
  function answerArguments(query) {
    const args = [];
    for (const name of answerOptions) {
      const key = query.get(name);
      if (key !== null && /^[0-9a-z]$/i.test(key)) args.push(`${name}=${key}`);
    }
    return args;
  }

  async function start(bytes, name, wasm) {
    if (reader) {
      reader.page.halted = true;
      clearTimeout(reader.page.timer);
      reader = null;
    }
    $("problem").hidden = true;
    $("loading").hidden = false;
    $("loading-name").textContent = name;
    document.body.dataset.state = "starting";
    const side = makePageSide();
    let module;
    try {
      if (!wasm) wasm = (await loadProgram()).wasm;
      module = await createVortamellix({
        vxPage: side,
        wasmBinary: wasm,
        print: (line) => console.log(line),
        printErr: (line) => { side.errors.push(line); console.warn(line); },
      });
    } catch (error) {
      showProblem("The reader's program cannot start", "The WebAssembly module did not load.", String(error), true);
      return;
    }
    module.FS.mkdir("/issue");
    module.FS.writeFile("/issue/RO#44.EXE", bytes);
    $("loading").hidden = true;
    canvas.hidden = false;
    layout();
    reader = { module, page: side };
    window.vxReader = reader;
    document.body.dataset.state = "running";
    readerName = name;
    status(`${name}: press a key to answer the reader.`);
    canvas.focus();
    module.callMain([name, ...answerArguments(new URLSearchParams(location.search))]);
  }

  // ---- loading: the program and the issue at once, under one bar ------------------------------------
  // A load that gets no byte for this long is given up (a stalled server); tests may shorten it.
  const stallMs = () => window.vxStallMs ?? 20000;

  class LoadProblem extends Error {
    constructor(title, text, detail = "") {
      super(text);
      this.title = title;
      this.detail = detail;
    }
  }

  // What the bar shows: every download's bytes so far over their sizes (while any size is unknown, as
  // behind a compressing server, the bar only moves).
  const downloads = new Set();
  function showProgress() {
    const bar = $("loading-bar");
    let received = 0;
    let total = 0;
    let known = true;
    for (const d of downloads) {
      received += d.received;
      total += d.total;
      if (!d.total) known = false;
    }
    if (known && total) bar.value = Math.min(received / total, 1);
    else bar.removeAttribute("value");
  }

  // The file at `url` as bytes; a LoadProblem when it cannot be had whole: no answer, an error status,
  // the connection broken off, or no byte for stallMs().
  async function download(url, what, watchdog) {
    const entry = { received: 0, total: 0 };
    downloads.add(entry);
    try {
      let response;
      try {
        response = await fetch(url, { signal: watchdog.signal });
      } catch (error) {
        throw watchdog.reason ?? new LoadProblem(`${what} cannot be fetched`, `${url} could not be loaded.`, String(error));
      }
      if (!response.ok) {
        throw new LoadProblem(`${what} is missing`, `${url}: the server answered ${response.status} ${response.statusText}.`);
      }
      // A compressed body's length is not the length of what it holds.
      const length = Number(response.headers.get("Content-Length")) || 0;
      entry.total = response.headers.get("Content-Encoding") ? 0 : length;
      const parts = [];
      const input = response.body.getReader();
      for (;;) {
        let chunk;
        try {
          chunk = await input.read();
        } catch (error) {
          throw watchdog.reason ?? new LoadProblem(`${what} did not arrive whole`,
            `The connection broke off after ${entry.received.toLocaleString("en")}${entry.total ? ` of ${entry.total.toLocaleString("en")}` : ""} bytes of ${url}.`, String(error));
        }
        if (chunk.done) break;
        parts.push(chunk.value);
        entry.received += chunk.value.length;
        watchdog.alive();
        showProgress();
      }
      if (entry.total && entry.received < entry.total) {
        throw new LoadProblem(`${what} did not arrive whole`,
          `The connection broke off after ${entry.received.toLocaleString("en")} of ${entry.total.toLocaleString("en")} bytes of ${url}.`);
      }
      const bytes = new Uint8Array(entry.received);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      return bytes;
    } finally {
      downloads.delete(entry);
    }
  }

  // Aborts every download of one load once none has had a byte for stallMs().
  function makeWatchdog(label) {
    const controller = new AbortController();
    const watchdog = { signal: controller.signal, reason: null, timer: 0 };
    watchdog.alive = () => {
      clearTimeout(watchdog.timer);
      watchdog.timer = setTimeout(() => {
        const seconds = Math.round(stallMs() / 1000);
        watchdog.reason = new LoadProblem("The server does not answer",
          `Nothing came from the server for ${seconds} seconds while loading ${label}.`);
        controller.abort();
      }, stallMs());
    };
    watchdog.stop = () => clearTimeout(watchdog.timer);
    watchdog.abort = () => controller.abort();
    watchdog.alive();
    return watchdog;
  }

  let programScript = null;
  function loadScript() {
    programScript ??= new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "vortamellix.js";
      script.onload = resolve;
      script.onerror = () => {
        programScript = null;
        reject(new LoadProblem("The reader's program is missing", "vortamellix.js could not be loaded from the server."));
      };
      document.head.append(script);
    });
    return programScript;
  }

  async function loadProgram() {
    const watchdog = makeWatchdog("the reader's program");
    try {
      const [wasm] = await Promise.all([download("vortamellix.wasm", "The reader's program", watchdog), loadScript()]);
      return { wasm };
    } finally {
      watchdog.stop();
    }
  }

  // The name a user knows the file by: the URL's last part, decoded where it is percent-encoded.
  function fileName(url) {
    const last = url.split(/[?#]/)[0].split("/").pop() || url;
    try {
      return decodeURIComponent(last);
    } catch {
      return last; // a bare "%" (100%.EXE) stands for itself
    }
  }

  // The last issue read is kept for reading offline (the service worker answers from it).
  async function keepIssue(url, bytes) {
    if (!("caches" in window)) return;
    try {
      const cache = await caches.open("vx44-issue");
      for (const old of await cache.keys()) await cache.delete(old);
      await cache.put(new URL(url, location.href), new Response(bytes, { headers: { "Content-Type": "application/octet-stream" } }));
    } catch {
      // No room, or storage switched off: the page works on without it.
    }
  }

  // Installable, and readable offline: the worker keeps the page; keepIssue() the last issue. Registered
  // once the reader runs, so that its copies do not compete with the first load.
  function registerWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("service-worker.js").catch((error) => console.warn(`no offline copy: ${error}`));
  }

  async function load() {
    const query = new URLSearchParams(location.search);
    const url = query.get("issue") || "RO%2344.EXE";
    const name = fileName(url);
    $("problem").hidden = true;
    $("loading").hidden = false;
    $("loading-bar").value = 0;
    $("loading-name").textContent = name;
    document.body.dataset.state = "loading";
    const watchdog = makeWatchdog(name);
    let issue, wasm;
    try {
      [issue, wasm] = await Promise.all([
        download(url, "The issue file", watchdog),
        download("vortamellix.wasm", "The reader's program", watchdog),
        loadScript(),
      ]);
    } catch (error) {
      watchdog.abort(); // the other downloads are not needed now
      if (error instanceof LoadProblem) showProblem(error.title, error.message, error.detail, true);
      else showProblem("The page cannot load the reader", "Something went wrong while loading.", String(error), true);
      return;
    } finally {
      watchdog.stop();
    }
    keepIssue(url, issue);
    start(issue, name, wasm);
    registerWorker();
  }

  async function openFile(file) {
    start(new Uint8Array(await file.arrayBuffer()), file.name);
  }

  // Another issue: a file chooser or a file dropped anywhere on the page.
  for (const chooser of document.querySelectorAll(".issue-chooser")) {
    chooser.addEventListener("change", () => { if (chooser.files[0]) openFile(chooser.files[0]); chooser.value = ""; });
  }
  let dragDepth = 0;
  document.addEventListener("dragenter", (event) => { event.preventDefault(); dragDepth++; $("drop-hint").hidden = false; });
  document.addEventListener("dragleave", () => { if (--dragDepth <= 0) { dragDepth = 0; $("drop-hint").hidden = true; } });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    dragDepth = 0;
    $("drop-hint").hidden = true;
    const file = event.dataTransfer.files[0];
    if (file) openFile(file);
  });
  $("retry").addEventListener("click", () => load());

  // For tests and the curious: what the program has taken and shown, and what the worklet played.
  window.vxStats = () => {
    if (!reader) return null;
    const m = reader.module;
    return {
      queued: m._vx_web_events_queued(), taken: m._vx_web_events_taken(), quietReads: m._vx_web_quiet_reads(),
      frames: m._vx_web_frames_presented(), exitCode: reader.page.exitCode,
      audioRate: audio.rate, audioState: audio.context ? audio.context.state : "none",
      played: audio.played, nonSilent: audio.nonSilent, underruns: audio.underruns,
    };
  };

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    showProblem("This browser cannot run the reader",
      "The reader is a WebAssembly program, and this browser has no WebAssembly (or it is switched off). " +
      "Any current Firefox, Chrome, Edge or Safari runs it.");
  } else {
    // The loading panel is painted before the downloads and the program's compilation take the thread.
    requestAnimationFrame(() => setTimeout(load, 0));
  }
})();
