"""Small sound toolkit for the asset generators.

Tones are synthesised here (additive partials with soft envelopes); filters,
reverb and text-to-speech go through sox and festival (an HTS voice). Buffers
are plain Python lists of floats at RATE; nothing here depends on anything
outside the standard library, sox and festival.

Loops are made exactly periodic:
  * wrap_tail():  a buffer rendered with events inside [0, L) and tails that
    ring on past L gets the part after L added onto its start, which is what
    an endlessly repeated loop sounds like;
  * crossfade_loop(): steady noise gets its extra end blended into its start;
  * rotate_to_zero(): the loop is then turned to start at a rising zero
    crossing, so the first and last samples are both near zero.
"""

import cmath
import math
import os
import random
import re
import struct
import subprocess
import tempfile
import wave
from array import array

RATE = 22050

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_to_midi(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb5' -> 82."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not m:
        raise ValueError("bad note name %r" % name)
    n = NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + n


def midi_to_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add_into(dst, src, at_seconds=0.0, gain=1.0, at_sample=None):
    """Mixes src into dst starting at a time, growing dst when needed."""
    off = at_sample if at_sample is not None else int(round(at_seconds * RATE))
    need = off + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[off + i] += v * gain
    return dst


def raised_cosine(n):
    """n samples rising smoothly from exactly 0 towards 1."""
    return [0.5 - 0.5 * math.cos(math.pi * i / n) for i in range(n)]


# ---------------------------------------------------------------- tones

# Instruments: partials as (frequency ratio, level, decay time in seconds or
# None for no decay), attack and release times, and how long a note rings past
# its written length (percussive ones) or stops at it (sustained ones).
INSTRUMENTS = {
    # music box / soft bell: bright but quickly mellowing
    "bell": dict(partials=[(1, 1.0, 0.9), (2, 0.28, 0.35), (3, 0.10, 0.2),
                           (4.07, 0.05, 0.12)],
                 attack=0.006, ring=0.5, release=0.35),
    # wooden mallet: marimba-like, the fourth partial gives the knock
    "mallet": dict(partials=[(1, 1.0, 0.45), (4, 0.16, 0.08), (2, 0.10, 0.2)],
                   attack=0.005, ring=0.25, release=0.2),
    # electric-piano-like, warm
    "keys": dict(partials=[(1, 1.0, 1.4), (2, 0.22, 0.6), (3, 0.06, 0.3),
                           (1.003, 0.4, 1.4)],
                 attack=0.010, ring=0.3, release=0.3),
    # soft sustained pad (slow attack, two slightly detuned voices)
    "pad": dict(partials=[(1, 1.0, None), (1.004, 0.8, None), (2, 0.18, None),
                          (3, 0.05, None)],
                attack=0.30, ring=0.0, release=0.45),
    # round bass
    "bass": dict(partials=[(1, 1.0, 0.8), (2, 0.30, 0.4), (3, 0.08, 0.2)],
                 attack=0.012, ring=0.05, release=0.12),
    # breathy flute-ish lead: sustained, gentle vibrato-free
    "flute": dict(partials=[(1, 1.0, None), (2, 0.12, None), (3, 0.04, None)],
                  attack=0.06, ring=0.0, release=0.15),
}


def tone(freq, seconds, instrument="bell", velocity=1.0):
    """One note: written length `seconds`; returns the samples including its
    ring and release, starting and ending at exactly zero."""
    ins = INSTRUMENTS[instrument]
    gate = seconds + ins["ring"]
    total = gate + ins["release"]
    n = int(total * RATE)
    out = [0.0] * n
    nyq = RATE * 0.45
    for ratio, level, decay in ins["partials"]:
        f = freq * ratio
        if f >= nyq:
            continue
        step = cmath.exp(complex(0.0, 2.0 * math.pi * f / RATE))
        if decay:
            step *= math.exp(-1.0 / (decay * RATE))
        z = complex(level * velocity, 0.0)
        for i in range(n):
            out[i] += z.imag
            z *= step
    env_attack(out, ins["attack"])
    g0 = int(gate * RATE)
    rel = n - g0
    if rel > 0:
        ramp = raised_cosine(rel)
        for i in range(rel):
            out[g0 + i] *= 1.0 - ramp[i]
    return out


def env_attack(buf, seconds):
    a = max(1, int(seconds * RATE))
    ramp = raised_cosine(a)
    for i in range(min(a, len(buf))):
        buf[i] *= ramp[i]
    return buf


def env_release(buf, seconds):
    r = max(1, int(seconds * RATE))
    r = min(r, len(buf))
    ramp = raised_cosine(r)
    start = len(buf) - r
    for i in range(r):
        buf[start + i] *= 1.0 - ramp[i]
    return buf


def glide(f0, f1, seconds, decay, attack=0.002, partials=((1, 1.0),)):
    """A tone whose pitch slides exponentially from f0 to f1 (bubbly pops)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (t / seconds)
        phase += 2.0 * math.pi * f / RATE
        v = 0.0
        for ratio, level in partials:
            v += level * math.sin(phase * ratio)
        out[i] = v * math.exp(-t / decay)
    env_attack(out, attack)
    env_release(out, min(0.01, seconds / 4))
    return out


def noise(seconds, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def decay_env(buf, attack, decay):
    """Shapes a buffer as a soft hit: raised-cosine attack, exponential decay,
    and a short release so it ends at exactly zero."""
    k = math.exp(-1.0 / (decay * RATE))
    g = 1.0
    for i in range(len(buf)):
        buf[i] *= g
        g *= k
    env_attack(buf, attack)
    env_release(buf, min(0.01, len(buf) / RATE / 4))
    return buf


def periodic_am(buf, period, depth, phase=0.0):
    """Amplitude modulation with a period that must divide the loop length."""
    for i in range(len(buf)):
        t = i / RATE
        buf[i] *= 1.0 - depth * 0.5 * (1.0 - math.cos(2 * math.pi * t / period + phase))
    return buf


# ---------------------------------------------------------------- sox

def _raw_args():
    return ["-t", "raw", "-r", str(RATE), "-e", "floating-point", "-b", "32",
            "-c", "1"]


def sox(buf, *effects):
    """Runs a buffer through sox effects (e.g. 'lowpass', '5000'); the length
    is kept unless an effect changes it."""
    data = array("f", buf).tobytes()
    cmd = (["sox", "-R", "-D"] + _raw_args() + ["-"] +
           _raw_args() + ["-"] + [str(e) for e in effects])
    res = subprocess.run(cmd, input=data, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, check=False)
    if res.returncode != 0:
        raise RuntimeError("sox failed: %s\n%s" % (" ".join(cmd),
                                                   res.stderr.decode()))
    out = array("f")
    out.frombytes(res.stdout[: len(res.stdout) // 4 * 4])
    return list(out)


def reverb(buf, amount=30, damping=60, room=40, wet_db=-6, tail=1.5):
    """Soft room reverb (sox reverb), dry plus wet (wet_db within -10..10);
    pads the buffer by `tail`
    seconds first so the reverb can ring out."""
    return sox(buf + silence(tail), "reverb", amount, damping, room, 100, 8,
               wet_db)


def _scheme_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def festival(text, voice, rate=1.0, halftones=0.0, words=()):
    """Speaks a text with festival's text2wave in an HTS voice, returns
    samples at RATE. `rate` below 1 speaks slower (the HTS engine stretches
    the durations, the pitch stays), `halftones` moves the pitch, `words` are
    lexicon entries (word, syllables in festival's notation) for names the
    voice does not know."""
    setup = ["(voice_%s)" % voice]
    for word, syllables in words:
        setup.append("(lex.add.entry '(%s n %s))" % (_scheme_string(word), syllables))
    setup.append("(set! hts_engine_params (append hts_engine_params "
                 "(list '(\"-r\" %s) '(\"-fm\" %s))))" % (rate, halftones))
    with tempfile.TemporaryDirectory() as tmp:
        txt = os.path.join(tmp, "v.txt")
        wav = os.path.join(tmp, "v.wav")
        with open(txt, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        cmd = ["text2wave", "-o", wav]
        for expr in setup:
            cmd += ["-eval", expr]
        res = subprocess.run(cmd + [txt], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, check=False)
        if res.returncode != 0 or not os.path.isfile(wav):
            raise RuntimeError("festival failed on %r: %s" % (text, res.stderr.decode()))
        res = subprocess.run(["sox", "-R", "-D", wav] + _raw_args() +
                             ["-", "rate", "-v", str(RATE)],
                             stdout=subprocess.PIPE, check=True)
    out = array("f")
    out.frombytes(res.stdout)
    return list(out)


# ---------------------------------------------------------------- shaping

def peak(buf):
    return max((abs(v) for v in buf), default=0.0)


def normalise(buf, peak_dbfs):
    p = peak(buf)
    if p <= 0:
        return buf
    g = 10 ** (peak_dbfs / 20.0) * 32767.0 / 32768.0 / p
    return [v * g for v in buf]


def trim_tail(buf, floor_db=-60.0, fade=0.01):
    """Cuts the silent end of a one-shot sound and fades its last moment."""
    p = peak(buf)
    if p <= 0:
        return buf
    lim = p * 10 ** (floor_db / 20.0)
    end = len(buf)
    while end > 1 and abs(buf[end - 1]) < lim:
        end -= 1
    out = buf[: min(len(buf), end + int(0.005 * RATE))]
    return env_release(out, fade)


def trim_silence(buf, floor_db=-45.0, lead=0.04, tail=0.12):
    """Cuts silence at both ends, keeping a little air around the sound."""
    p = peak(buf)
    lim = p * 10 ** (floor_db / 20.0)
    s = 0
    while s < len(buf) and abs(buf[s]) < lim:
        s += 1
    e = len(buf)
    while e > s and abs(buf[e - 1]) < lim:
        e -= 1
    s = max(0, s - int(lead * RATE))
    e = min(len(buf), e + int(tail * RATE))
    out = buf[s:e]
    env_attack(out, 0.004)
    env_release(out, 0.03)
    return out


def wrap_tail(buf, loop_samples):
    """Folds everything after loop_samples back onto the start (repeatedly if
    the tail is longer than the loop)."""
    out = list(buf[:loop_samples]) + [0.0] * max(0, loop_samples - len(buf))
    for i in range(loop_samples, len(buf)):
        out[i % loop_samples] += buf[i]
    return out


def crossfade_loop(buf, loop_samples):
    """Steady material rendered loop_samples + X long: the extra X samples are
    blended into the start with an equal-power fade, so the last sample of the
    loop runs on into its first."""
    x = len(buf) - loop_samples
    if x <= 0:
        raise ValueError("crossfade_loop needs material past the loop end")
    out = list(buf[:loop_samples])
    for i in range(x):
        w = math.sin(0.5 * math.pi * i / x)
        c = math.cos(0.5 * math.pi * i / x)
        out[i] = buf[i] * w + buf[loop_samples + i] * c
    return out


def rotate_to_zero(buf, before=0.03, after=0.0):
    """Turns a loop so it starts on the quietest rising zero crossing within
    `before` seconds ahead of / `after` seconds after its current start."""
    n = len(buf)
    best, best_k = None, 0
    for k in range(-int(before * RATE), int(after * RATE) + 1):
        a, b = buf[(k - 1) % n], buf[k % n]
        if a < 0.0 <= b:
            score = abs(a) + abs(b)
            if best is None or score < best:
                best, best_k = score, k
    k = best_k % n
    return buf[k:] + buf[:k]


# ---------------------------------------------------------------- files

def write_wav(path, buf, rate=RATE):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    pcm = array("h", (max(-32768, min(32767, int(round(v * 32768.0))))
                      for v in buf))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError("%s: expected 16-bit mono" % path)
        pcm = array("h")
        pcm.frombytes(w.readframes(w.getnframes()))
        return w.getframerate(), [v / 32768.0 for v in pcm]
