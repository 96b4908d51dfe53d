#!/usr/bin/env python3
"""Figures of 16-bit WAV files, one row each, for judging sounds without hearing them.

    scripts/sound_figures.py FILE.wav ...

peak and rms in dBFS (rms over the audible part), clipped: samples at full scale, length: seconds
from the first to the last sample within 40 dB of the peak, centroid: the energy-weighted mean
frequency of the audible part in Hz (how bright it is), low: the share of energy below 300 Hz.
Stereo files are folded to mono. Needs nothing beyond the standard library.
"""
import cmath
import math
import os
import struct
import sys
import wave

FRAME = 2048


def samples_of(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("not 16-bit")
        channels, rate = w.getnchannels(), w.getframerate()
        raw = w.readframes(w.getnframes())
    values = struct.unpack("<%dh" % (len(raw) // 2), raw)
    if channels > 1:
        values = [sum(values[i:i + channels]) / channels for i in range(0, len(values), channels)]
    return [v / 32768.0 for v in values], rate, sum(1 for v in values if abs(v) >= 32767)


def fft(x):
    n = len(x)
    if n == 1:
        return x
    even, odd = fft(x[0::2]), fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k], out[k + n // 2] = even[k] + t, even[k] - t
    return out


def spectrum_figures(x, rate, step):
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / (FRAME - 1)) for i in range(FRAME)]
    weighted = total = low = 0.0
    for start in range(0, max(1, len(x) - FRAME + 1), step):
        chunk = x[start:start + FRAME]
        chunk += [0.0] * (FRAME - len(chunk))
        bins = fft([complex(chunk[i] * window[i]) for i in range(FRAME)])
        for k in range(1, FRAME // 2):
            e = abs(bins[k]) ** 2
            hz = k * rate / FRAME
            weighted += hz * e
            total += e
            if hz < 300:
                low += e
    return (weighted / total, low / total) if total > 0 else (0.0, 0.0)


def figures(path):
    x, rate, clipped = samples_of(path)
    peak = max((abs(v) for v in x), default=0.0)
    if peak == 0:
        return dict(peak=-math.inf, rms=-math.inf, clipped=clipped, length=0, centroid=0, low=0)
    loud = [i for i, v in enumerate(x) if abs(v) >= peak * 0.01]
    audible = x[loud[0]:loud[-1] + 1]
    rms = math.sqrt(sum(v * v for v in audible) / len(audible))
    # Long recordings are sampled sparsely: the centroid needs only a fair share of frames.
    step = max(FRAME // 2, len(audible) // 200)
    centroid, low = spectrum_figures(audible, rate, step)
    return dict(peak=20 * math.log10(peak), rms=20 * math.log10(max(rms, 1e-9)), clipped=clipped,
                length=len(audible) / rate, centroid=centroid, low=low)


def main(paths):
    print("| sound | peak dBFS | rms dBFS | clipped | length s | centroid Hz | below 300 Hz |")
    print("|---|---|---|---|---|---|---|")
    for path in paths:
        f = figures(path)
        print("| %s | %.1f | %.1f | %d | %.2f | %.0f | %.0f %% |" % (
            os.path.splitext(os.path.basename(path))[0], f["peak"], f["rms"], f["clipped"],
            f["length"], f["centroid"], 100 * f["low"]))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
