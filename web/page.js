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

  function showProblem(title, text, detail) {
    $("loading").hidden = true;
    canvas.hidden = true;
    $("problem").hidden = false;
    $("problem-title").textContent = title;
    $("problem-text").textContent = text;
    $("problem-detail").textContent = detail || "";
    document.body.dataset.state = "problem";
  }

  // ---- the picture ------------------------------------------------------------------------------
  // The 4:3 picture in device pixels: the largest whole multiple of 640x480 that fits, else the largest
  // 4:3 rectangle; centred.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth * ratio;
    const height = stage.clientHeight * ratio;
    const whole = Math.floor(Math.min(width / 640, height / 480));
    let w, h;
    if (whole >= 1) {
      w = 640 * whole;
      h = 480 * whole;
    } else {
      w = Math.min(width, (height * 4) / 3);
      h = (w * 3) / 4;
    }
    canvas.style.width = `${w / ratio}px`;
    canvas.style.height = `${h / ratio}px`;
    canvas.style.left = `${(width - w) / 2 / ratio}px`;
    canvas.style.top = `${(height - h) / 2 / ratio}px`;
  }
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

  function driverPosition(event) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - rect.left) / rect.width) * driverWidth);
    const y = Math.floor(((event.clientY - rect.top) / rect.height) * driverHeight);
    return [Math.min(Math.max(x, 0), driverWidth - 1), Math.min(Math.max(y, 0), driverHeight - 1)];
  }
  const buttonBits = { 0: 1, 1: 4, 2: 2 }; // DOM: left, middle, right; driver: bit 0 left, 1 right, 2 middle

  canvas.addEventListener("pointermove", (event) => {
    const events = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    send("vx_web_pointer", ...driverPosition(events.length ? events[events.length - 1] : event));
  });
  canvas.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    startAudioOnGesture();
    const bit = buttonBits[event.button];
    if (bit) send("vx_web_button", bit, 1, ...driverPosition(event), event.timeStamp);
    else send("vx_web_pointer", ...driverPosition(event));
  });
  const release = (event) => {
    const bit = buttonBits[event.button] ?? (event.type === "pointercancel" ? 1 : 0);
    if (bit) send("vx_web_button", bit, 0, ...driverPosition(event), event.timeStamp);
  };
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // The wheel over the reader's screen (the letterbox around the picture too) turns pages as it does
  // in the window: a notch for every 100 pixels scrolled (a mouse's notch; a touchpad's small steps
  // add up), a line counted as 40 pixels and a page as 800.
  const wheelStep = 100;
  const deltaScale = { 0: 1, 1: 40, 2: 800 }; // WheelEvent.deltaMode: pixels, lines, pages
  let wheelRest = 0;
  stage.addEventListener("wheel", (event) => {
    event.preventDefault();
    wheelRest += event.deltaY * (deltaScale[event.deltaMode] ?? 1);
    const notches = Math.trunc(wheelRest / wheelStep);
    if (notches === 0) return;
    wheelRest -= notches * wheelStep;
    send("vx_web_wheel", -notches); // scrolled down (towards the user): a negative notch, the next page
  }, { passive: false });

  // Keys the browser keeps: reload, its own fullscreen and developer tools, and Ctrl/Meta shortcuts.
  const browserKeys = new Set(["F5", "F11", "F12"]);
  const noCharacter = new Set(["Dead", "Process", "Unidentified", "Compose"]);
  document.addEventListener("keydown", (event) => {
    if (event.target instanceof HTMLInputElement) return;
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
    if (event.target instanceof HTMLInputElement) return;
    send("vx_web_key_up", event.code);
  });

  // ---- sound ------------------------------------------------------------------------------------
  const audio = {
    context: null, node: null, ready: null,
    rate: 0, heard: false, clockStart: 0, framesSent: 0,
    played: 0, nonSilent: 0, underruns: 0,
  };

  async function openAudio(rate) {
    if (audio.context && audio.context.sampleRate === rate) return;
    if (audio.context) audio.context.close().catch(() => {});
    const ctx = new AudioContext({ sampleRate: rate, latencyHint: "playback" });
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
    });
  }

  function startAudioOnGesture() {
    if (audio.context && audio.context.state === "suspended") audio.context.resume().catch(() => {});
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
      present, offerFile, notice: status,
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

  async function start(bytes, name) {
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
      module = await createVortamellix({
        vxPage: side,
        print: (line) => console.log(line),
        printErr: (line) => { side.errors.push(line); console.warn(line); },
      });
    } catch (error) {
      showProblem("The reader's program cannot start", "The WebAssembly module did not load.", String(error));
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
    status(`${name}: press a key to answer the reader.`);
    canvas.focus();
    module.callMain([name]);
  }

  async function fetchIssue(url) {
    $("loading-name").textContent = url;
    document.body.dataset.state = "loading";
    let response;
    try {
      response = await fetch(url);
    } catch (error) {
      showProblem("The issue file cannot be fetched", `${url} could not be loaded.`, String(error));
      return null;
    }
    if (!response.ok) {
      showProblem("The issue file is missing", `${url}: the server answered ${response.status} ${response.statusText}.`);
      return null;
    }
    const total = Number(response.headers.get("Content-Length")) || 0;
    const bar = $("loading-bar");
    const parts = [];
    let received = 0;
    const input = response.body.getReader();
    for (;;) {
      const { done, value } = await input.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      if (total) bar.value = received / total;
      else bar.removeAttribute("value");
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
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

  const issueUrl = new URLSearchParams(location.search).get("issue") || "RO%2344.EXE";
  fetchIssue(issueUrl).then((bytes) => { if (bytes) start(bytes, decodeURIComponent(issueUrl.split("/").pop())); });
})();
