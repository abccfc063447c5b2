#!/usr/bin/env python3
"""Synthesises the game's sound clips and writes the sound configuration.

Every clip is made here from sine waves and shaped noise: short, soft-edged and mono
(22050 Hz, 16-bit). Run once from the repository root; the WAV files go to
assets/audio/Sounds/ and the configuration to assets/text/Audio/SoundConfig.json.

    python3 tools/synth_sounds.py
"""

import json
import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
AUDIO_DIR = os.path.join(ROOT, "assets", "audio", "Sounds")
CONFIG = os.path.join(ROOT, "assets", "text", "Audio", "SoundConfig.json")

rng = random.Random(1729)  # the same clips on every run


# ---- building blocks: each returns a list of float samples in -1..1 ----

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(n, attack=0.005, release=0.05, decay=None):
    """Attack, then either an exponential decay (decay = time constant) or a hold,
    and a release at the end so no clip ends in a click."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    env = []
    for i in range(n):
        v = min(1.0, i / a)
        if decay:
            v *= math.exp(-max(0, i - a) / (decay * RATE))
        if i > n - r:
            v *= max(0.0, (n - i) / r)
        env.append(v)
    return env


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, release=0.05, decay=None, vibrato=0.0, slide=0.0):
    """A pitched note from harmonic (or not) partials; slide glides the pitch by that
    factor over the note, vibrato wobbles it by that fraction."""
    n = int(seconds * RATE)
    env = envelope(n, attack, release, decay)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * i / max(1, n)) * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        s = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            s += amp * math.sin(phase[k])
        out.append(s * env[i])
    return normalise(out, 1.0)


def noise(seconds, lowpass=0.3, highpass=0.0, attack=0.002, release=0.03, decay=None):
    """Shaped noise: a one-pole low-pass (0..1, smaller is darker) and an optional
    high-pass for hiss."""
    n = int(seconds * RATE)
    env = envelope(n, attack, release, decay)
    out, lp, hp_prev_in, hp = [], 0.0, 0.0, 0.0
    for i in range(n):
        x = rng.uniform(-1, 1)
        lp += lowpass * (x - lp)
        y = lp
        if highpass:
            hp = highpass * (hp + y - hp_prev_in)
            hp_prev_in = y
            y = hp
        out.append(y * env[i])
    return normalise(out, 1.0)


def bell(freq, seconds, decay=0.35):
    return tone(freq, seconds, ((1, 1.0), (2.76, 0.45), (5.4, 0.25), (8.9, 0.1)), attack=0.002, decay=decay,
                release=0.08)


def marimba(freq, seconds):
    return tone(freq, seconds, ((1, 1.0), (4.0, 0.3), (10.0, 0.05)), attack=0.002, decay=0.09, release=0.03)


def brass(freq, seconds, slide=0.0):
    return tone(freq, seconds, ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.12)), attack=0.03, release=0.07,
                vibrato=0.004, slide=slide)


def whistle(freq, seconds, slide=0.0):
    return tone(freq, seconds, ((1, 1.0), (2, 0.08)), attack=0.02, release=0.05, vibrato=0.01, slide=slide)


def drum(freq, seconds, tone_part=0.8):
    """A tom: a sine that drops in pitch, with a little noise for the skin."""
    body = tone(freq, seconds, attack=0.001, decay=seconds / 4, release=0.02, slide=-0.45)
    skin = noise(seconds, lowpass=0.25, decay=0.03)
    return mix([(body, 0, tone_part), (skin, 0, 1 - tone_part)])


def click(seconds=0.06):
    blip = tone(2400, seconds, ((1, 1.0), (1.5, 0.4)), attack=0.0005, decay=0.008, release=0.005)
    tick = noise(seconds, lowpass=0.8, highpass=0.7, attack=0.0005, decay=0.004, release=0.005)
    return mix([(blip, 0, 0.6), (tick, 0, 0.4)])


def knock(freq=180, seconds=0.12):
    wood = tone(freq, seconds, ((1, 1.0), (2.3, 0.5), (4.1, 0.2)), attack=0.001, decay=0.025, release=0.02)
    tap = noise(seconds, lowpass=0.5, attack=0.0005, decay=0.006)
    return mix([(wood, 0, 0.7), (tap, 0, 0.3)])


def clash(seconds=0.45, pitch=1.0):
    """Two blades meeting: bright inharmonic ringing over a short burst of noise."""
    ring = tone(1850 * pitch, seconds, ((1, 1.0), (1.47, 0.7), (2.09, 0.5), (2.93, 0.35), (3.61, 0.2)),
                attack=0.0008, decay=0.09, release=0.05)
    hit = noise(seconds, lowpass=0.9, highpass=0.6, attack=0.0005, decay=0.015)
    return mix([(ring, 0, 0.55), (hit, 0, 0.45)])


def steps(count=3, gap=0.16, seconds=0.55):
    parts = []
    for k in range(count):
        thump = noise(0.09, lowpass=0.08, attack=0.002, decay=0.025, release=0.02)
        parts.append((thump, k * gap, 0.9 - 0.15 * (k % 2)))
    return fit(mix(parts), seconds)


def hiss(seconds=0.8):
    base = noise(seconds, lowpass=0.9, highpass=0.85, attack=0.06, release=0.2)
    growl = tone(70, seconds, ((1, 1.0), (2, 0.5), (3, 0.3)), attack=0.05, release=0.2, vibrato=0.08)
    n = len(base)
    trem = [0.6 + 0.4 * math.sin(2 * math.pi * 23 * i / RATE) for i in range(n)]
    return mix([([b * t for b, t in zip(base, trem)], 0, 0.65), (growl, 0, 0.35)])


def boom(seconds=1.0):
    low = tone(65, seconds, ((1, 1.0), (1.5, 0.3)), attack=0.002, decay=0.25, release=0.1, slide=-0.5)
    blast = noise(seconds, lowpass=0.12, attack=0.001, decay=0.12, release=0.1)
    crack = noise(0.08, lowpass=0.9, attack=0.0005, decay=0.01)
    return mix([(low, 0, 0.5), (blast, 0, 0.4), (crack, 0, 0.25)])


# ---- arranging ----

def mix(parts):
    """parts: (samples, start seconds, gain)."""
    length = max(int(start * RATE) + len(s) for s, start, _ in parts)
    out = [0.0] * length
    for samples, start, gain in parts:
        o = int(start * RATE)
        for i, v in enumerate(samples):
            out[o + i] += v * gain
    return out


def sequence(notes, maker, gap=0.0):
    """notes: (frequency, seconds); each note made by maker, one after another."""
    parts, t = [], 0.0
    for freq, seconds in notes:
        parts.append((maker(freq, seconds), t, 1.0))
        t += seconds + gap
    return mix(parts)


def fit(samples, seconds):
    n = int(seconds * RATE)
    return (samples + [0.0] * n)[:n]


def normalise(samples, peak):
    top = max((abs(v) for v in samples), default=0.0)
    return [v * peak / top for v in samples] if top > 0 else samples


def note(name):
    """A note name like 'A4' or 'C#5' as a frequency."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def motif(names, seconds, maker):
    return sequence([(note(n), seconds) for n in names], maker)


def fanfare(names, seconds=0.16, last=0.55):
    notes = [(note(n), seconds) for n in names[:-1]] + [(note(names[-1]), last)]
    lead = sequence(notes, brass)
    drums = mix([(drum(110, 0.25), 0, 0.8), (drum(110, 0.25), seconds * (len(names) - 1), 1.0)])
    return mix([(lead, 0, 0.8), (drums, 0, 0.45)])


# ---- the clips, by sound identifier ----

def scout(names, seconds=0.11):
    return motif(names, seconds, whistle)


def warrior(names, seconds=0.14, beat=True):
    horn = motif(names, seconds, brass)
    return mix([(horn, 0.04, 0.75), (drum(95, 0.3), 0, 0.5 if beat else 0.0)])


def settler(names, seconds=0.13):
    return motif(names, seconds, marimba)


def civilian(names, seconds=0.16):
    return motif(names, seconds, lambda f, s: bell(f, s + 0.15, decay=0.12))


def artillery(names, seconds=0.17):
    low = motif(names, seconds, lambda f, s: brass(f, s))
    return mix([(low, 0.03, 0.8), (drum(70, 0.35), 0, 0.45)])


def sniper(names, seconds=0.1):
    return mix([(click(0.05), 0, 0.5), (motif(names, seconds, whistle), 0.05, 0.8)])


CLIPS = {
    "SOUND_NO_BUILDING_MATERIALS": lambda: mix([(knock(160), 0, 1), (knock(130), 0.14, 0.9)]),
    "SOUND_SPEED_UP_CLICKED": lambda: mix([(noise(0.35, lowpass=0.35, attack=0.2, release=0.1), 0, 0.4),
                                           (bell(note("E6"), 0.4), 0.25, 0.7)]),
    "SOUND_UNIT_LOST": lambda: sequence([(note("D3"), 0.45), (note("A#2"), 0.75)],
                                        lambda f, s: tone(f, s, ((1, 1.0), (2, 0.35), (3, 0.15)), attack=0.04,
                                                          release=0.3, vibrato=0.006)),
    "SOUND_UNIT_REINFORCEMENT_ONLY_IN_TOWN": lambda: motif(["E3", "C3"], 0.16, lambda f, s: brass(f, s)),
    "UNIT_ATTACK_1": lambda: clash(0.45),
    "SCOUT_OK": lambda: scout(["G5", "D6"]),
    "SCOUT_NO_ATTACK": lambda: scout(["D6", "A5", "F5"]),
    "SCOUT_NEST_DESTROYED": lambda: scout(["C6", "E6", "G6", "C7"], 0.1),
    "SCOUT_GOING": lambda: mix([(steps(3, 0.12, 0.45), 0, 0.8), (scout(["A5", "E6"], 0.08), 0, 0.5)]),
    "SCOUT_NO_GO": lambda: scout(["E5", "C5"], 0.14),
    "SCOUT_READY": lambda: scout(["C6", "G6"], 0.12),
    "SCOUT_READY2": lambda: scout(["E6", "G6", "E6"], 0.09),
    "SCOUT_NO_ACTION_POINTS": lambda: scout(["G5", "E5", "C5"], 0.12),
    "SCOUT_NO_ACTION_POINTS2": lambda: scout(["A5", "F5"], 0.15),
    "SCOUT_NO": lambda: scout(["F5", "D5"], 0.12),
    "WARIOR_OK": lambda: warrior(["G3", "D4"]),
    "WARIOR_NO_ATTACK": lambda: warrior(["D4", "A3"], beat=False),
    "WARIOR_ENEMY_DESTROYED": lambda: fanfare(["G3", "C4", "E4", "G4"]),
    "WARIOR_GOING": lambda: mix([(steps(3, 0.15, 0.55), 0, 0.9), (warrior(["C4", "G4"], 0.1, False), 0, 0.4)]),
    "WARIOR_NO_GO": lambda: warrior(["E3", "C3"], 0.16, False),
    "WARIOR_READY": lambda: warrior(["C4", "G4"]),
    "WARIOR_READY2": lambda: warrior(["E4", "G4", "C5"], 0.11),
    "WARIOR_NO_ACTION_POINTS": lambda: warrior(["G3", "E3", "C3"], 0.13, False),
    "WARIOR_NO_ACTION_POINTS2": lambda: warrior(["A3", "F3"], 0.16, False),
    "WARIOR_OK2": lambda: warrior(["A3", "E4"]),
    "WARIOR_NO": lambda: warrior(["F3", "D3"], 0.15, False),
    "SETTLER_OK": lambda: settler(["C5", "G5"]),
    "SETTLER_NO_ATTACK": lambda: settler(["G5", "D5", "A4"]),
    "SETTLER_GOING": lambda: mix([(steps(2, 0.2, 0.5), 0, 0.8), (settler(["D5", "A5"], 0.1), 0.05, 0.5)]),
    "SETTLER_NO_GO": lambda: settler(["E5", "C5"], 0.15),
    "SETTLER_READY": lambda: settler(["D5", "F#5", "A5"], 0.1),
    "SETTLER_READY2": lambda: settler(["A5", "D6"], 0.12),
    "SETTLER_NO_ACTION_POINTS": lambda: settler(["A5", "F5", "D5"], 0.12),
    "SETTLER_NO_ACTION_POINTS2": lambda: settler(["G5", "E5"], 0.15),
    "SETTLER_NO": lambda: settler(["F5", "D5"], 0.14),
    "SETTLER_CITY_FOUNDED": lambda: fanfare(["C4", "E4", "G4", "C5"], 0.17, 0.7),
    "SOUND_NO_GOLD": lambda: sequence([(note("B5"), 0.12), (note("F5"), 0.3)], lambda f, s: bell(f, s, 0.08)),
    "SOUND_NEXT_TOUR": lambda: mix([(bell(note("G3"), 1.2, 0.5), 0, 0.8), (bell(note("D4"), 1.0, 0.4), 0.05, 0.4)]),
    "TOWN_AMBIENT": lambda: mix([(noise(1.4, lowpass=0.05, attack=0.3, release=0.4), 0, 0.25),
                                 (bell(note("E5"), 0.9, 0.3), 0.1, 0.5), (bell(note("B5"), 0.8, 0.3), 0.55, 0.35)]),
    "SOUND_CANNOT_CREATE_TOWN_HERE": lambda: motif(["D3", "A#2"], 0.18, lambda f, s: brass(f, s)),
    "Spider_Grrr": lambda: hiss(0.8),
    "CityUnderAttack": lambda: mix([(drum(90, 0.22), t, 0.8) for t in (0, 0.18, 0.36, 0.54)]
                                   + [(brass(note("D4"), 0.7, slide=0.06), 0.1, 0.5)]),
    "SOUND_NEED_PEOPLES": lambda: settler(["E5", "B4"], 0.16),
    "SOUND_NO_WORKERS": lambda: settler(["D5", "A4"], 0.16),
    "SOUND_CANNOT_BUILD_FARM_TOO_MANY_TREES": lambda: mix([(knock(150), 0, 0.9), (knock(150), 0.12, 0.7),
                                                           (tone(note("A2"), 0.35, ((1, 1), (2, 0.3)),
                                                                 attack=0.02, release=0.1), 0.22, 0.5)]),
    "SOUND_CLICK_BUTTON": lambda: click(0.1),
    "WINTER_ENTER": lambda: mix([(bell(note(n), 0.7, 0.25), 0.12 * k, 0.6)
                                 for k, n in enumerate(["E7", "B6", "G6", "E6"])]),
    "UNIT_ATTACK_3": lambda: mix([(clash(0.35, 1.0), 0, 0.8), (clash(0.35, 0.85), 0.16, 0.7)]),
    "UNIT_CIVILIAN_OK": lambda: civilian(["C5", "E5"]),
    "UNIT_CIVILIAN_YESQ": lambda: civilian(["E5", "A5"]),
    "UNIT_CIVILIAN_CANT_SOUND": lambda: civilian(["E5", "C5"]),
    "SOUND_NEW_DISCOVERY": lambda: mix([(bell(note(n), 0.6, 0.25), 0.09 * k, 0.55)
                                        for k, n in enumerate(["C5", "E5", "G5", "C6", "E6"])]),
    "SOUND_ARTILERY_SHOT": lambda: boom(1.0),
    "SOUND_NO_ALLOY": lambda: mix([(tone(420, 0.35, ((1, 1.0), (2.7, 0.5), (5.1, 0.2)), attack=0.001, decay=0.06),
                                    0, 0.8), (knock(120), 0, 0.4)]),
    "SOUND_ARTILERY_Certainly": lambda: artillery(["G2", "D3"]),
    "SOUND_ARTILERY_readyFire": lambda: artillery(["C3", "G3", "C4"], 0.13),
    "SOUND_ARTILERY_no": lambda: artillery(["D3", "A2"], 0.18),
    "SOUND_ARTILERY_LAL": lambda: artillery(["A2", "E3", "A3"], 0.14),
    "SOUND_ARTILERY_moving": lambda: mix([(steps(4, 0.14, 0.7), 0, 0.8), (drum(60, 0.4), 0, 0.3)]),
    "SOUND_BUILDING_CLICKED": lambda: mix([(knock(220, 0.1), t, 0.9) for t in (0, 0.13, 0.26)]),
    "SOUND_SNIPER_Select1": lambda: sniper(["A5", "E6"]),
    "SOUND_SNIPER_Select2": lambda: sniper(["B5", "F#6"]),
    "SOUND_SNIPER_OK": lambda: sniper(["E6"], 0.14),
    "SOUND_SNIPER_NO": lambda: sniper(["E5", "C5"], 0.12),
    "SOUND_SNIPER_Moving1": lambda: mix([(steps(2, 0.16, 0.45), 0, 0.7), (click(0.05), 0, 0.5)]),
}

# What each unit type says for each voice line.
VOICES = {
    "UNIT_SCOUT": {
        "SelectReady1": "SCOUT_READY", "SelectReady2": "SCOUT_READY2", "StartMoving1": "SCOUT_GOING",
        "StartMoving2": "SCOUT_OK", "CantMove": "SCOUT_NO_GO", "WoundedAttack": "SCOUT_NO_ATTACK",
        "NoActionPoints1": "SCOUT_NO_ACTION_POINTS", "NoActionPoints2": "SCOUT_NO_ACTION_POINTS2",
        "Ok1": "SCOUT_OK", "Ok2": "SCOUT_READY", "CantDo": "SCOUT_NO", "NestDestroyed": "SCOUT_NEST_DESTROYED",
    },
    "UNIT_LIGHT_WARRIOR": {
        "SelectReady1": "WARIOR_READY", "SelectReady2": "WARIOR_READY2", "StartMoving1": "WARIOR_GOING",
        "StartMoving2": "WARIOR_OK2", "CantMove": "WARIOR_NO_GO", "WoundedAttack": "WARIOR_NO_ATTACK",
        "NoActionPoints1": "WARIOR_NO_ACTION_POINTS", "NoActionPoints2": "WARIOR_NO_ACTION_POINTS2",
        "Ok1": "WARIOR_OK", "Ok2": "WARIOR_OK2", "CantDo": "WARIOR_NO", "NestDestroyed": "WARIOR_ENEMY_DESTROYED",
    },
    "UNIT_SETTLER": {
        "SelectReady1": "SETTLER_READY", "SelectReady2": "SETTLER_READY2", "StartMoving1": "SETTLER_GOING",
        "StartMoving2": "SETTLER_OK", "CantMove": "SETTLER_NO_GO", "WoundedAttack": "SETTLER_NO_ATTACK",
        "NoActionPoints1": "SETTLER_NO_ACTION_POINTS", "NoActionPoints2": "SETTLER_NO_ACTION_POINTS2",
        "Ok1": "SETTLER_OK", "Ok2": "SETTLER_READY", "CantDo": "SETTLER_NO",
    },
    "UNIT_CIVIL": {
        "SelectReady1": "UNIT_CIVILIAN_YESQ", "SelectReady2": "UNIT_CIVILIAN_YESQ", "StartMoving1": "UNIT_CIVILIAN_OK",
        "StartMoving2": "UNIT_CIVILIAN_OK", "CantMove": "UNIT_CIVILIAN_CANT_SOUND",
        "NoActionPoints1": "UNIT_CIVILIAN_CANT_SOUND", "NoActionPoints2": "UNIT_CIVILIAN_CANT_SOUND",
        "Ok1": "UNIT_CIVILIAN_OK", "Ok2": "UNIT_CIVILIAN_YESQ", "CantDo": "UNIT_CIVILIAN_CANT_SOUND",
    },
    "UNIT_ARTILERY": {
        "SelectReady1": "SOUND_ARTILERY_readyFire", "SelectReady2": "SOUND_ARTILERY_LAL",
        "StartMoving1": "SOUND_ARTILERY_moving", "StartMoving2": "SOUND_ARTILERY_Certainly",
        "CantMove": "SOUND_ARTILERY_no", "NoActionPoints1": "SOUND_ARTILERY_no", "NoActionPoints2": "SOUND_ARTILERY_no",
        "Ok1": "SOUND_ARTILERY_Certainly", "Ok2": "SOUND_ARTILERY_readyFire", "CantDo": "SOUND_ARTILERY_no",
        "NestDestroyed": "SOUND_ARTILERY_LAL",
    },
    "UNIT_SNIPER": {
        "SelectReady1": "SOUND_SNIPER_Select1", "SelectReady2": "SOUND_SNIPER_Select2",
        "StartMoving1": "SOUND_SNIPER_Moving1", "StartMoving2": "SOUND_SNIPER_Moving1", "CantMove": "SOUND_SNIPER_NO",
        "NoActionPoints1": "SOUND_SNIPER_NO", "NoActionPoints2": "SOUND_SNIPER_NO", "Ok1": "SOUND_SNIPER_OK",
        "Ok2": "SOUND_SNIPER_OK", "CantDo": "SOUND_SNIPER_NO",
    },
}


def clip_path(sound_id):
    return "Sounds/" + sound_id.lower()


def write_wav(path, samples, peak=0.7):
    samples = normalise(samples, peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def main():
    os.makedirs(AUDIO_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(CONFIG), exist_ok=True)
    for sound_id, make in CLIPS.items():
        samples = make()
        seconds = len(samples) / RATE
        assert 0.1 <= seconds <= 1.5, (sound_id, seconds)
        # The click and menu sounds sit a little lower so repeated presses stay gentle.
        peak = 0.5 if sound_id in ("SOUND_CLICK_BUTTON", "SOUND_BUILDING_CLICKED") else 0.7
        write_wav(os.path.join(AUDIO_DIR, sound_id.lower() + ".wav"), samples, peak)
    for unit, lines in VOICES.items():
        for sound_id in lines.values():
            assert sound_id in CLIPS, sound_id
    config = {
        "soundAssociations": [{"soundID": s, "clipPath": clip_path(s)} for s in CLIPS],
        "unitActionMappings": [{"unitType": u, "actionType": a, "soundID": s}
                               for u, lines in VOICES.items() for a, s in lines.items()],
    }
    with open(CONFIG, "w", encoding="utf-8") as f:
        json.dump(config, f, indent=2)
        f.write("\n")
    print(f"{len(CLIPS)} clips, {len(config['unitActionMappings'])} voice lines")


if __name__ == "__main__":
    main()
