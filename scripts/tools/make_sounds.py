#!/usr/bin/env python3
"""Writes the game's sounds, content/Sounds/<Name>.ogg, synthesised from noise, envelopes and
pitch sweeps (Python's standard library), then compressed to Ogg Vorbis by oggenc
(vorbis-tools) with a fixed stream serial. Every sound has its own fixed seed, so a re-run
writes the same bytes. Run from the repository root:

    python3 scripts/tools/make_sounds.py

The effects peak at about -3 dBFS; the two music loops at a third of that, so the game's
effects stand out over them. Loops are whole numbers of their periods and beats, so they go
round without a click.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import tempfile
import wave

RATE = 22050
OUT = os.path.join("content", "Sounds")
EFFECT_PEAK = 0.7
MUSIC_PEAK = 0.25
# Vorbis quality: the effects are short and bright, the loops long; about a sixth of the WAV.
QUALITY = {"effect": "3", "music": "2"}


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def place(track, at, clip):
    start = samples(at)
    need = start + len(clip)
    if len(track) < need:
        track.extend([0.0] * (need - len(track)))
    for i, v in enumerate(clip):
        track[start + i] += v
    return track


def tone(seconds, freq_from, freq_to=None, shape="sine", curve="exp"):
    """A tone whose pitch sweeps from freq_from to freq_to (exponentially by default)."""
    freq_to = freq_from if freq_to is None else freq_to
    n = samples(seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        if curve == "exp":
            f = freq_from * (freq_to / freq_from) ** t
        else:
            f = freq_from + (freq_to - freq_from) * t
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        else:  # triangle
            v = 4.0 * abs(p - 0.5) - 1.0
        out.append(v)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def lowpass(track, cutoff):
    a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for v in track:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(track, cutoff):
    low = lowpass(track, cutoff)
    return [v - l for v, l in zip(track, low)]


def envelope(track, attack, decay, sustain=0.0, release=None):
    """Attack to 1, then an exponential fall with time constant `decay` towards `sustain`;
    the last `release` seconds fade to silence."""
    n = len(track)
    a = samples(attack)
    r = samples(release) if release else 0
    out = []
    for i, v in enumerate(track):
        if i < a:
            g = i / max(1, a)
        else:
            g = sustain + (1 - sustain) * math.exp(-(i - a) / (decay * RATE))
        if r and i >= n - r:
            g *= (n - i) / r
        out.append(v * g)
    return out


def gain(track, g):
    return [v * g for v in track]


def normalise(track, peak):
    top = max(abs(v) for v in track) or 1.0
    return [v * peak / top for v in track]


def crossfade_loop(track, seconds):
    """Folds the tail onto the head so a noisy loop goes round without a seam."""
    f = samples(seconds)
    body = track[:-f]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + track[len(track) - f + i] * (1 - w)
    return body


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) - (1 if name[1] == "b" else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def pluck(freq, seconds, shape="triangle", decay=0.12):
    return envelope(tone(seconds, freq, shape=shape), 0.004, decay, release=0.02)


# ---- the effects ---------------------------------------------------------------------------


def tap():
    click = envelope(tone(0.05, 1400, 900), 0.001, 0.012)
    return mix(click, gain(envelope(noise(0.05, random.Random(1)), 0.0005, 0.004), 0.3))


def pick():
    return envelope(tone(0.09, 520, 980, "triangle"), 0.003, 0.05, release=0.02)


def attach():
    thump = envelope(tone(0.14, 190, 110), 0.002, 0.04)
    click = gain(envelope(highpass(noise(0.14, random.Random(2)), 2000), 0.0005, 0.006), 0.5)
    return mix(thump, click)


def attach_detached():
    wobble = tone(0.28, 330, 190, "triangle")
    wobble = [v * (0.6 + 0.4 * math.sin(2 * math.pi * 18 * i / RATE)) for i, v in enumerate(wobble)]
    return envelope(wobble, 0.005, 0.12, release=0.05)


def refuse():
    buzz = tone(0.1, 150, shape="square")
    quiet = lowpass(buzz, 1800)
    one = envelope(quiet, 0.003, 0.08, sustain=0.6, release=0.02)
    return place(place([], 0.0, one), 0.14, one)


def upgrade():
    track = []
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        place(track, 0.07 * k, pluck(note(n), 0.25, "square", 0.08))
    return lowpass(track, 5000)


def sale():
    rng = random.Random(3)
    bells = []
    for at, f in ((0.0, 1318.5), (0.09, 1760.0)):
        place(bells, at, envelope(mix(tone(0.3, f), gain(tone(0.3, f * 2.01), 0.3)), 0.002, 0.09))
    shimmer = gain(envelope(highpass(noise(0.35, rng), 5000), 0.01, 0.1), 0.25)
    return mix(bells, shimmer)


def coin():
    ding = mix(tone(0.18, 1568.0), gain(tone(0.18, 2093.0), 0.6), gain(tone(0.18, 3136.0), 0.2))
    return envelope(ding, 0.001, 0.05)


def engine():
    # One second: 72 Hz firing and 12 Hz chugging are whole numbers of periods in it.
    n = samples(1.0)
    rng = random.Random(4)
    rumble = crossfade_loop(lowpass(noise(1.05, rng), 400), 0.05)
    out = []
    for i in range(n):
        t = i / RATE
        base = sum(math.sin(2 * math.pi * 72 * h * t) / h for h in range(1, 7))
        chug = 0.65 + 0.35 * math.sin(2 * math.pi * 12 * t) ** 2
        out.append(base * chug + 1.5 * rumble[i])
    return lowpass(out, 1800)


def sand_scatter():
    rng = random.Random(5)
    shh = envelope(lowpass(noise(0.55, rng), 2500), 0.01, 0.16)
    grains = []
    for k in range(14):
        place(grains, rng.uniform(0.0, 0.35), gain(envelope(noise(0.02, rng), 0.001, 0.004), 0.5))
    return mix(shh, grains)


def fire_hiss():
    rng = random.Random(6)
    hiss = envelope(highpass(noise(0.8, rng), 3000), 0.02, 0.25, release=0.1)
    sizzle = [v * (0.7 + 0.3 * math.sin(2 * math.pi * 31 * i / RATE)) for i, v in enumerate(hiss)]
    return sizzle


def rock_crunch():
    rng = random.Random(7)
    thump = envelope(tone(0.3, 120, 60), 0.002, 0.07)
    track = list(thump)
    for k in range(9):
        crack = envelope(lowpass(noise(0.06, rng), rng.uniform(1200, 3500)), 0.001, 0.015)
        place(track, rng.uniform(0.0, 0.3), gain(crack, rng.uniform(0.6, 1.2)))
    return track


def plank_hold():
    track = []
    for at, f in ((0.0, 220.0), (0.12, 262.0)):
        knock = mix(tone(0.22, f, shape="triangle"), gain(tone(0.22, f * 2.7), 0.3))
        place(track, at, envelope(knock, 0.001, 0.035))
    return track


def part_lost():
    rng = random.Random(8)
    sweep = envelope(tone(0.38, 700, 140, "saw"), 0.005, 0.14, release=0.04)
    clatter = gain(envelope(lowpass(noise(0.38, rng), 3000), 0.001, 0.05), 0.5)
    return lowpass(mix(sweep, clatter), 3500)


def monster_leap():
    rng = random.Random(9)
    n = noise(0.55, rng)
    whoosh = []
    a = 0.0
    for i, v in enumerate(n):
        cutoff = 300 + 3000 * (i / len(n))
        k = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
        a += k * (v - a)
        whoosh.append(a * math.sin(math.pi * i / len(n)))
    growl = gain(envelope(tone(0.55, 110, 160, "saw"), 0.05, 0.2), 0.35)
    return mix(whoosh, lowpass(growl, 900))


def monster_strike():
    rng = random.Random(10)
    thump = envelope(tone(0.25, 150, 55), 0.001, 0.06)
    smack = gain(envelope(lowpass(noise(0.25, rng), 2500), 0.0005, 0.02), 0.8)
    return mix(thump, smack)


def monster_death():
    growl = tone(0.9, 180, 55, "saw")
    growl = [v * (0.7 + 0.3 * math.sin(2 * math.pi * 9 * i / RATE)) for i, v in enumerate(growl)]
    return lowpass(envelope(growl, 0.02, 0.35, release=0.15), 1200)


def gun_shot():
    rng = random.Random(11)
    bang = envelope(lowpass(noise(0.12, rng), 4000), 0.0005, 0.025)
    thump = gain(envelope(tone(0.12, 160, 70), 0.001, 0.03), 0.7)
    return mix(bang, thump)


def hydrant_spray():
    rng = random.Random(12)
    spray = highpass(noise(0.24, rng), 1500)
    return envelope(lowpass(spray, 7000), 0.02, 0.1, sustain=0.3, release=0.06)


def pickup():
    track = []
    for k, n in enumerate(["G5", "B5", "D6", "G6"]):
        place(track, 0.06 * k, envelope(tone(0.3, note(n)), 0.002, 0.08))
    return track


def fall_gap():
    whistle = envelope(tone(1.0, 1300, 180, "triangle"), 0.02, 0.6, release=0.2)
    return lowpass(whistle, 3000)


def finish():
    track = []
    chords = [(0.0, ["C5", "E5", "G5"], 0.18), (0.2, ["C5", "E5", "G5"], 0.18),
              (0.4, ["E5", "G5", "C6"], 0.7)]
    for at, notes, length in chords:
        for n in notes:
            brass = lowpass(tone(length + 0.3, note(n), shape="saw"), 2600)
            place(track, at, envelope(brass, 0.015, 0.35 if length > 0.5 else 0.12,
                                      release=0.1))
    rng = random.Random(13)
    cymbal = gain(envelope(highpass(noise(1.2, rng), 6000), 0.005, 0.3), 0.3)
    return mix(track, place([], 0.4, cymbal))


def win_fill():
    rise = tone(1.1, 300, 900, "triangle")
    shimmer = [math.sin(2 * math.pi * 14 * i / RATE) * 0.3 + 0.7 for i in range(len(rise))]
    return envelope([v * s for v, s in zip(rise, shimmer)], 0.05, 2.0, release=0.15)


def score_row():
    return envelope(tone(0.12, 660, 990), 0.002, 0.035)


def lose():
    track = []
    for k, n in enumerate(["G4", "F#4", "F4", "E4"]):
        length = 0.3 if k < 3 else 0.8
        horn = lowpass(tone(length, note(n), note(n) * (0.97 if k == 3 else 1.0), "saw"), 1200)
        place(track, 0.32 * k, envelope(horn, 0.02, 0.25 if k < 3 else 0.5, sustain=0.4,
                                        release=0.08))
    return track


# ---- the music loops -----------------------------------------------------------------------


def music(bpm, chords, melody, seed, drums):
    beat = 60.0 / bpm
    bars = len(chords)
    length = bars * 4 * beat
    track = silence(length)
    rng = random.Random(seed)
    for b, chord in enumerate(chords):
        for k in range(4):
            at = (b * 4 + k) * beat
            root = note(chord[0]) / 2
            place(track, at, gain(pluck(root, beat * 0.9, "triangle", 0.2), 0.9))
            for n in chord:
                place(track, at + beat / 2, gain(pluck(note(n), beat * 0.45, "sine", 0.08), 0.25))
            if drums:
                hat = gain(envelope(highpass(noise(0.05, rng), 7000), 0.001, 0.01), 0.25)
                place(track, at + beat / 2, hat)
                if k % 2 == 0:
                    kick = envelope(tone(0.15, 120, 45), 0.001, 0.04)
                    place(track, at, kick)
    for at, n, beats in melody:
        place(track, at * beat, gain(pluck(note(n), beats * beat, "square", 0.15 * beats), 0.3))
    # Notes ringing past the end come round at the start.
    n = samples(length)
    head, tail = track[:n], track[n:]
    for i, v in enumerate(tail):
        head[i % n] += v
    return lowpass(head, 4500)


def menu_music():
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    melody = [(0, "E5", 1), (1, "G5", 1), (2, "C6", 2), (4, "A5", 1), (5, "G5", 1), (6, "E5", 2),
              (8, "F5", 1), (9, "A5", 1), (10, "C6", 1), (11, "A5", 1), (12, "G5", 2),
              (14, "D5", 2)]
    return music(100, chords, melody, 14, drums=False)


def run_music():
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]]
    melody = [(0, "A4", 0.5), (0.5, "C5", 0.5), (1, "E5", 1), (2, "D5", 0.5), (2.5, "C5", 0.5),
              (3, "A4", 1), (4, "F4", 0.5), (4.5, "A4", 0.5), (5, "C5", 1), (6, "E5", 2),
              (8, "G4", 0.5), (8.5, "C5", 0.5), (9, "E5", 1), (10, "G5", 2), (12, "D5", 1),
              (13, "B4", 1), (14, "G4", 2)]
    return music(132, chords, melody, 15, drums=True)


EFFECTS = {
    "Tap": tap, "Pick": pick, "Attach": attach, "AttachDetached": attach_detached,
    "Refuse": refuse, "Upgrade": upgrade, "Sale": sale, "Coin": coin, "Engine": engine,
    "SandScatter": sand_scatter, "FireHiss": fire_hiss, "RockCrunch": rock_crunch,
    "PlankHold": plank_hold, "PartLost": part_lost, "MonsterLeap": monster_leap,
    "MonsterStrike": monster_strike, "MonsterDeath": monster_death, "GunShot": gun_shot,
    "HydrantSpray": hydrant_spray, "Pickup": pickup, "FallGap": fall_gap, "Finish": finish,
    "WinFill": win_fill, "ScoreRow": score_row, "Lose": lose,
}
MUSIC = {"MenuMusic": menu_music, "RunMusic": run_music}


def write(name, track, peak, kind):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
                      for v in normalise(track, peak))
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)
        # A fixed serial keeps the bytes stable; the encoder's own tag names its version.
        subprocess.run(["oggenc", "--quiet", "--serial", "1", "-q", QUALITY[kind],
                        "-o", os.path.join(OUT, name + ".ogg"), wav], check=True)


def main():
    if shutil.which("oggenc") is None:
        raise SystemExit("make_sounds.py: oggenc is missing (the vorbis-tools package; "
                         "scripts/setup installs it)")
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".wav"):
            os.remove(os.path.join(OUT, old))
    for name, make in EFFECTS.items():
        write(name, make(), EFFECT_PEAK, "effect")
    for name, make in MUSIC.items():
        write(name, make(), MUSIC_PEAK, "music")
    with open(os.path.join(OUT, "README.md"), "w") as f:
        f.write("Generated: every .ogg here is written by `python3 scripts/tools/make_sounds.py`.\n"
                "Change the script and run it again; do not edit these files by hand.\n")


if __name__ == "__main__":
    main()
