// Plays the chunks the page renders from the module player, in order; silence when none is there yet.
// Reports how many frames it played, how many of them were not silent, and how often it ran dry.
class ModuleOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;
    this.played = 0;
    this.nonSilent = 0;
    this.underruns = 0;
    this.dry = false;
    this.sinceReport = 0;
    this.port.onmessage = ({ data }) => this.chunks.push(data);
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    let filled = 0;
    while (filled < left.length && this.chunks.length) {
      const [l, r] = this.chunks[0];
      const n = Math.min(left.length - filled, l.length - this.offset);
      left.set(l.subarray(this.offset, this.offset + n), filled);
      right.set(r.subarray(this.offset, this.offset + n), filled);
      for (let i = 0; i < n; i++) {
        if (l[this.offset + i] !== 0 || r[this.offset + i] !== 0) this.nonSilent++;
      }
      filled += n;
      this.offset += n;
      if (this.offset === l.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    if (filled < left.length) {
      left.fill(0, filled);
      right.fill(0, filled);
      // Ran dry while playing: counted once until chunks come again.
      if (this.played > 0 && !this.dry) this.underruns++;
      this.dry = true;
    } else {
      this.dry = false;
    }
    this.played += filled;
    this.sinceReport += left.length;
    if (this.sinceReport >= sampleRate / 10) {
      this.sinceReport = 0;
      this.port.postMessage({ played: this.played, nonSilent: this.nonSilent, underruns: this.underruns });
    }
    return true;
  }
}

registerProcessor("vx-module-output", ModuleOutput);
