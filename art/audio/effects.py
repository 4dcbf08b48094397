"""Recipes of the sound effects, read by tools/assets/make-audio.

Each recipe returns the raw mix; make-audio then finishes it by its entry in
EFFECTS: one-shots are trimmed and faded, loops are made exactly periodic
("wrap": events inside the loop, tails folded onto the start; "crossfade":
steady sound, its extra end blended into its start) and turned to start on a
zero crossing. Every effect is set to a peak of -6 dBFS.

The sounds are soft on purpose: every attack is a few milliseconds long, noise
is low-passed, and metal is hinted at with a couple of quiet partials rather
than a hard transient.
"""

import audiolib as al

R = al.RATE


def click():
    # a round "bloop": a short pitch drop with a soft second partial
    s = al.glide(1100, 620, 0.09, decay=0.022, attack=0.003,
                 partials=((1, 1.0), (2, 0.18)))
    return al.sox(s + al.silence(0.02), "lowpass", 4500)


def camera_shutter():
    # two soft clacks (open, close) of band-limited noise, each with a
    # small low "thunk" under it
    out = al.silence(0.32)
    for at, dec, gain in ((0.0, 0.010, 1.0), (0.085, 0.018, 0.8)):
        n = al.decay_env(al.noise(0.09, seed=int(at * 1000) + 7), 0.0015, dec)
        n = al.sox(n, "bandpass", 2200, "1.2q", "lowpass", 5000)
        thunk = al.decay_env(al.tone(190, 0.05, "bass"), 0.002, 0.025)
        al.add_into(out, n, at, 1.6 * gain)
        al.add_into(out, thunk, at, 0.35 * gain)
    return al.reverb(out, 15, 70, 20, -10, tail=0.2)


def celebration():
    # "ta-da": a quick rising C major arpeggio into a held chord, with a few
    # twinkles on top
    out = []
    arp = ["C5", "E5", "G5", "C6"]
    for i, n in enumerate(arp):
        al.add_into(out, al.tone(al.midi_to_hz(al.note_to_midi(n)), 0.12, "bell"),
                    0.09 * i, 0.5)
    for n in ["C5", "E5", "G5", "C6", "E6"]:
        al.add_into(out, al.tone(al.midi_to_hz(al.note_to_midi(n)), 1.1, "keys"),
                    0.40, 0.28)
        al.add_into(out, al.tone(al.midi_to_hz(al.note_to_midi(n)), 0.9, "bell"),
                    0.40, 0.22)
    for i, n in enumerate(["G6", "C7", "E7", "G6", "C7", "E7", "C7"]):
        al.add_into(out, al.tone(al.midi_to_hz(al.note_to_midi(n)), 0.08, "bell"),
                    0.55 + 0.11 * i, 0.12)
    out = al.sox(out, "lowpass", 7000)
    return al.reverb(out, 40, 60, 50, -5, tail=1.0)


def sparkle_short():
    # five quick ascending twinkles
    out = []
    for i, n in enumerate(["E6", "G6", "C7", "E7", "G7"]):
        al.add_into(out, al.tone(al.midi_to_hz(al.note_to_midi(n)), 0.06, "bell"),
                    0.045 * i, 0.6 - 0.06 * i)
    out = al.sox(out, "lowpass", 8000)
    return al.reverb(out, 45, 50, 40, -4, tail=0.5)


def sewing_machine():
    # a little machine running for 1.6 s: motor hum plus a needle knock at
    # 6 -> 11 strokes a second, spinning up and winding down
    length = 1.6
    out = al.silence(length)
    hum = al.tone(98, length - 0.45, "pad")
    hum = al.sox(hum, "lowpass", 500)
    al.add_into(out, hum, 0, 0.25)
    t = 0.04
    k = 0
    while t < length - 0.12:
        rate = 6.0 + 5.0 * min(1.0, t / 0.35)
        knock = al.decay_env(al.tone(150, 0.03, "bass"), 0.002, 0.018)
        tick = al.decay_env(al.noise(0.04, seed=100 + k), 0.001, 0.006)
        tick = al.sox(tick, "bandpass", 1600, "1.5q", "lowpass", 4000)
        al.add_into(out, knock, t, 0.7)
        al.add_into(out, tick, t + 0.004, 0.35)
        t += 1.0 / rate
        k += 1
    al.env_attack(out, 0.05)
    al.env_release(out, 0.25)
    return al.sox(out, "lowpass", 5000)


def spray(loop):
    # a soft mist, puffing 4 times a second: the noise is kept to the middle
    # of the band (no hard top), each puff swells and fades, so the loop reads
    # as gentle puffs under the music rather than a steady hiss
    n = al.noise(loop + 0.15, seed=11)
    n = al.sox(n, "highpass", 700, "lowpass", 3200, "lowpass", 4200)
    return al.periodic_am(n, 0.25, 0.55)


def iron_steam(loop):
    # breathy low steam, swelling once a second, with a faint second layer
    a = al.sox(al.noise(loop + 0.25, seed=21), "bandpass", 900, "0.7q",
               "lowpass", 2600)
    b = al.sox(al.noise(loop + 0.25, seed=22), "bandpass", 2400, "1q",
               "lowpass", 4000)
    al.periodic_am(a, 1.0, 0.4)
    al.periodic_am(b, 0.5, 0.5, phase=1.0)
    return [x + 0.35 * y for x, y in zip(a, b)]


def scissors(loop):
    # two soft snips per loop: a short burst of filtered noise with a quiet
    # metallic ring and a low close; the join falls in the quiet between them
    out = al.silence(loop)
    for i, at in enumerate((loop / 4, 3 * loop / 4)):
        n = al.decay_env(al.noise(0.16, seed=31 + i), 0.005, 0.035)
        n = al.sox(n, "bandpass", 3200, "1.4q", "lowpass", 5500)
        ring = al.tone(2650, 0.03, "bell")
        al.decay_env(ring, 0.004, 0.04)
        close = al.decay_env(al.tone(420, 0.03, "mallet"), 0.003, 0.02)
        al.add_into(out, n, at, 1.0)
        al.add_into(out, ring, at + 0.01, 0.10)
        al.add_into(out, close, at + 0.05, 0.25)
    return al.reverb(out, 12, 70, 15, -10, tail=0.2)


def gate_wrong():
    # "uh-oh": two soft falling mallet notes, the second lower and longer,
    # with a low hum under it; kind, never harsh
    out = []
    al.add_into(out, al.tone(al.midi_to_hz(al.note_to_midi("E4")), 0.12, "mallet"), 0.0, 0.6)
    al.add_into(out, al.tone(al.midi_to_hz(al.note_to_midi("B3")), 0.28, "mallet"), 0.17, 0.7)
    al.add_into(out, al.tone(al.midi_to_hz(al.note_to_midi("B2")), 0.28, "bass"), 0.17, 0.25)
    out = al.sox(out, "lowpass", 3000)
    return al.reverb(out, 15, 70, 20, -10, tail=0.2)


# file name (under Sounds/) -> (recipe, loop kind or None, loop seconds)
EFFECTS = {
    "click.wav": (click, None, None),
    "camera_shutter.wav": (camera_shutter, None, None),
    "celebration.wav": (celebration, None, None),
    "sparkle_short.wav": (sparkle_short, None, None),
    "sewing_machine.wav": (sewing_machine, None, None),
    "gate_wrong.wav": (gate_wrong, None, None),
    "Spray.wav": (spray, "crossfade", 1.0),
    "iron_steam.wav": (iron_steam, "crossfade", 2.0),
    "Sissor.wav": (scissors, "wrap", 0.8),
}

PEAK_DBFS = -6.0
# A steady loop is heard far louder than a short effect of the same peak: the
# spray is set lower, to sit at about the music's loudness.
PEAKS = {"Spray.wav": -11.0}
