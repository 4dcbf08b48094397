"""Reads the little score format of art/audio/music/*.score and renders a
seamless music loop from it.

    tempo 120                 beats per minute
    meter 4                   beats per bar
    chords C Am F G,C ...     one chord per bar; "F,G" splits a bar evenly
    post lowpass 6500         sox effect applied to the mix (may repeat)
    reverb 30 60 40 -6        reverberance, HF damping, room scale, wet dB
    level -14                 peak level of the file, dBFS
    voice NAME INSTRUMENT gain=0.5 [chord octave=4]
    | E5:1 G5:0.5 r:0.5 C6:2 | ...

A voice's bars follow it on lines that start with "|"; "chords" lines may
follow one another (their bars add up). Tokens are PITCH:BEATS, r:BEATS (rest),
a lone "r" (a whole bar's rest) or, in a "chord" voice, DEGREES:BEATS where the
degrees (1 3 5 7 8 9 10 12, joined with "+") are read against the chord that
sounds when the token starts; octave= places the chord roots around C of that
octave. A chord voice whose bars divide the loop's (a single bar, a two-bar
pattern) repeats them over the whole loop. Every bar must add up to the meter.
"""

import re

import audiolib as al

CHORD_QUALITIES = {
    "": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "maj7": [0, 4, 7, 11],
    "m7": [0, 3, 7, 10], "sus4": [0, 5, 7], "sus2": [0, 2, 7],
}


def parse_chord(sym):
    root = sym[0]
    rest = sym[1:]
    if rest[:1] in ("#", "b"):
        root += rest[0]
        rest = rest[1:]
    if rest not in CHORD_QUALITIES:
        raise ValueError("unknown chord %r" % sym)
    pc = al.note_to_midi(root + "4") - 60
    return pc % 12, CHORD_QUALITIES[rest]


def degree_to_interval(deg, ivs):
    table = {1: ivs[0], 3: ivs[1], 5: ivs[2],
             7: ivs[3] if len(ivs) > 3 else 12,
             8: 12, 9: 14, 10: ivs[1] + 12, 12: ivs[2] + 12}
    d = int(deg)
    if d < 0:
        return degree_to_interval(-d, ivs) - 12
    if d not in table:
        raise ValueError("unknown chord degree %r" % deg)
    return table[d]


class Score:
    def __init__(self, text, name="score"):
        self.name = name
        self.tempo = 120.0
        self.meter = 4
        self.chords = []
        self.post = []
        self.reverb = None
        self.level = -14.0
        self.voices = []
        cur = None
        for lineno, raw in enumerate(text.splitlines(), 1):
            # "#" starts a comment at the start of a line or after a space
            # (F#5 is a note)
            line = re.split(r"(?:^|\s)#", raw, 1)[0].strip()
            if not line:
                continue
            try:
                if line.startswith("|"):
                    if cur is None:
                        raise ValueError("bars before any voice")
                    for bar in line.strip("|").split("|"):
                        toks = bar.split()
                        if toks == ["r"]:
                            toks = ["r:%g" % self.meter]
                        cur["bars"].append(toks)
                    continue
                word, *args = line.split()
                if word == "tempo":
                    self.tempo = float(args[0])
                elif word == "meter":
                    self.meter = int(args[0])
                elif word == "chords":
                    self.chords += [a.split(",") for a in args]
                elif word == "post":
                    self.post.append(args)
                elif word == "reverb":
                    self.reverb = [float(a) for a in args]
                elif word == "level":
                    self.level = float(args[0])
                elif word == "voice":
                    cur = dict(name=args[0], instrument=args[1], gain=0.5,
                               chord=False, octave=4, bars=[])
                    if cur["instrument"] not in al.INSTRUMENTS:
                        raise ValueError("unknown instrument %r" % args[1])
                    for a in args[2:]:
                        if a == "chord":
                            cur["chord"] = True
                        elif a.startswith("gain="):
                            cur["gain"] = float(a[5:])
                        elif a.startswith("octave="):
                            cur["octave"] = int(a[7:])
                        else:
                            raise ValueError("unknown voice option %r" % a)
                    self.voices.append(cur)
                else:
                    raise ValueError("unknown line %r" % word)
            except (ValueError, IndexError) as e:
                raise ValueError("%s:%d: %s" % (name, lineno, e)) from None
        if not self.chords:
            raise ValueError("%s: no chords line" % name)
        self.bars = len(self.chords)
        for v in self.voices:
            n = len(v["bars"])
            if v["chord"] and 0 < n < self.bars and self.bars % n == 0:
                v["bars"] = v["bars"] * (self.bars // n)
            if len(v["bars"]) != self.bars:
                raise ValueError("%s: voice %s has %d bars, chords have %d" %
                                 (name, v["name"], len(v["bars"]), self.bars))
            for i, bar in enumerate(v["bars"]):
                total = sum(float(t.split(":")[1]) for t in bar)
                if abs(total - self.meter) > 1e-6:
                    raise ValueError("%s: voice %s bar %d has %g beats" %
                                     (name, v["name"], i + 1, total))

    @property
    def beat_seconds(self):
        return 60.0 / self.tempo

    @property
    def loop_samples(self):
        return int(round(self.bars * self.meter * self.beat_seconds * al.RATE))

    def chord_at(self, bar, beat):
        parts = self.chords[bar]
        idx = min(len(parts) - 1, int(beat / (self.meter / len(parts))))
        return parse_chord(parts[idx])

    def events(self):
        """(start seconds, midi, beats, instrument, gain) for every note."""
        out = []
        for v in self.voices:
            for b, bar in enumerate(v["bars"]):
                beat = 0.0
                for tok in bar:
                    what, beats = tok.split(":")
                    beats = float(beats)
                    if what != "r":
                        start = (b * self.meter + beat) * self.beat_seconds
                        # a little life: strong beats a touch louder
                        vel = 1.0 if beat == 0 else (0.9 if beat == int(beat) else 0.8)
                        if v["chord"]:
                            pc, ivs = self.chord_at(b, beat)
                            ref = 12 * (v["octave"] + 1)
                            root = ref + ((pc + 6) % 12) - 6
                            for d in what.split("+"):
                                m = root + degree_to_interval(d, ivs)
                                out.append((start, m, beats, v["instrument"],
                                            v["gain"] * vel))
                        else:
                            for p in what.split("+"):
                                out.append((start, al.note_to_midi(p), beats,
                                            v["instrument"], v["gain"] * vel))
                    beat += beats
        return out

    def render(self):
        """The finished loop: mixed, effected, folded, turned to a zero
        crossing and set to its peak level."""
        cache = {}
        mix = []
        for start, midi, beats, ins, gain in self.events():
            dur = beats * self.beat_seconds * 0.92
            key = (midi, round(dur, 4), ins)
            if key not in cache:
                cache[key] = al.tone(al.midi_to_hz(midi), dur, ins)
            al.add_into(mix, cache[key], start, gain)
        mix.extend(al.silence(0.5))
        for eff in self.post:
            mix = al.sox(mix, *eff)
        if self.reverb:
            r = self.reverb
            mix = al.reverb(mix, r[0], r[1], r[2], r[3], tail=2.5)
        loop = al.wrap_tail(mix, self.loop_samples)
        loop = al.rotate_to_zero(loop, before=0.03)
        return al.normalise(loop, self.level)
