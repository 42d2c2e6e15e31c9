"""Synthesises every sound of the game into resources/ and draws the sound check sheets.

Effects, tool loops and the tune are made here with numpy; the cheers are spoken by espeak-ng
and brightened with sox. Loops are built circularly (noise shaped in the frequency domain,
modulations whose periods divide the loop, grains and reverb tails wrapped round), so the last
sample runs into the first like any other pair. Every random draw has a fixed seed.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")
SHEETS = os.path.join(ROOT, "art", "sheets")
SR = 44100
FRAME = 1152  # one MP3 frame: loops are whole frames long
PEAK_DB = -1.5  # ceiling before encoding; decoded files must stay below -1 dBFS

# ---------------------------------------------------------------- building blocks


def t_axis(n):
    return np.arange(n) / SR


def secs(s):
    return int(round(s * SR))


def loop_len(seconds):
    return int(round(seconds * SR / FRAME)) * FRAME


def fade(x, fin=0.003, fout=0.02):
    """Raised-cosine fades so a one-shot starts and ends at silence."""
    x = x.copy()
    a, b = secs(fin), secs(fout)
    if a:
        x[:a] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    if b:
        x[-b:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, b))
    return x


def shaped_noise(n, rng, gain_of_freq):
    """Periodic noise of n samples with the given magnitude response (circular, seamless)."""
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / SR)
    spectrum *= gain_of_freq(f)
    y = np.fft.irfft(spectrum, n)
    return y / (np.max(np.abs(y)) + 1e-12)


def band(lo, hi, slope=2.0):
    """Smooth band-pass magnitude response (Butterworth-like skirts)."""
    def g(f):
        f = np.maximum(f, 1.0)
        return 1 / np.sqrt(1 + (lo / f) ** (2 * slope)) / np.sqrt(1 + (f / hi) ** (2 * slope))
    return g


def filt(x, gain_of_freq):
    """Zero-phase filtering of a one-shot (zero-padded, so nothing wraps)."""
    n = len(x)
    m = 1 << int(np.ceil(np.log2(n * 2)))
    spectrum = np.fft.rfft(x, m) * gain_of_freq(np.fft.rfftfreq(m, 1 / SR))
    return np.fft.irfft(spectrum, m)[:n]


def tone(freq, dur, partials=((1, 1.0),), decay=0.3, attack=0.004, phase=0.0):
    """A plucked or struck tone; freq may be a number or an array (a glide)."""
    n = secs(dur)
    t = t_axis(n)
    if np.isscalar(freq):
        ph = 2 * np.pi * freq * t
    else:
        ph = 2 * np.pi * np.cumsum(freq) / SR
    y = np.zeros(n)
    for mult, amp in partials:
        y += amp * np.sin(mult * ph + phase) * np.exp(-t * mult ** 0.5 / decay)
    env = np.minimum(1, t / attack) if attack > 0 else 1
    return y * env


def glide(f0, f1, dur):
    n = secs(dur)
    return f0 * (f1 / f0) ** (np.arange(n) / max(1, n - 1))


def place(buf, snd, at, wrap=False):
    """Adds snd into buf at sample `at`; with wrap, what runs past the end comes in at the start."""
    at = int(at)
    if wrap:
        idx = (at + np.arange(len(snd))) % len(buf)
        np.add.at(buf, idx, snd)
    else:
        end = min(len(buf), at + len(snd))
        buf[at:end] += snd[: end - at]


def reverb_ir(seconds, rng, decay, bright=6000):
    n = secs(seconds)
    t = t_axis(n)
    ir = rng.standard_normal(n) * np.exp(-t / decay)
    ir = filt(ir, band(200, bright, 1.0))
    ir[0] = 0
    return ir / np.sqrt(np.sum(ir ** 2))


def reverb(x, ir, wet, circular=False):
    n = len(x)
    if circular:
        h = np.zeros(n)
        h[: min(n, len(ir))] = ir[:n]
        y = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(h), n)
    else:
        m = 1 << int(np.ceil(np.log2(n + len(ir))))
        y = np.fft.irfft(np.fft.rfft(x, m) * np.fft.rfft(ir, m), m)[:n]
    return x + wet * y


def momentary_rms(x, win=0.1):
    w = secs(win)
    if len(x) <= w:
        return np.sqrt(np.mean(x ** 2))
    c = np.concatenate([[0], np.cumsum(x ** 2)])
    return np.sqrt(np.max((c[w:] - c[:-w]) / w))


def level(x, rms_db):
    """Scales to a loudness (loudest 100 ms RMS) under the peak ceiling."""
    g = 10 ** (rms_db / 20) / (momentary_rms(x) + 1e-12)
    g = min(g, 10 ** (PEAK_DB / 20) / (np.max(np.abs(x)) + 1e-12))
    return x * g


def soft_limit(x, ceiling=0.8):
    """Gentle saturation of the few peaks above the ceiling, so levelling is not ruled by one spike."""
    y = x.copy()
    over = np.abs(x) > ceiling
    y[over] = np.sign(x[over]) * (ceiling + (1 - ceiling) * np.tanh((np.abs(x[over]) - ceiling) / (1 - ceiling)))
    return y


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(name):
    """"C5" -> frequency (A4 = 440 Hz); sharps as "F#4"."""
    semis = NOTE[name[0]] + (1 if "#" in name else 0) - (1 if name[1] == "b" else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave + 1) - 69) / 12)


# ---------------------------------------------------------------- effects

MARIMBA = ((1, 1.0), (3.9, 0.25), (9.2, 0.06))
BELL = ((1, 1.0), (2.0, 0.35), (2.76, 0.25), (5.4, 0.08))
CELESTA = ((1, 1.0), (2.0, 0.2), (3.0, 0.08), (4.1, 0.05))


def fx_click(rng):
    n = secs(0.09)
    y = tone(glide(2100, 1150, 0.09), 0.09, ((1, 1.0), (2, 0.18)), decay=0.018, attack=0.0015)
    tick = filt(rng.standard_normal(n) * np.exp(-t_axis(n) / 0.002), band(2000, 9000))
    y = y + 0.25 * tick / np.max(np.abs(tick))
    return fade(soft_limit(y / np.max(np.abs(y)), 0.6), 0.0015, 0.015)


def fx_tap(rng):
    y = tone(glide(420, 980, 0.14), 0.14, ((1, 1.0), (2, 0.25), (3, 0.06)), decay=0.045, attack=0.003)
    return fade(y, 0.002, 0.03)


def fx_play(rng):
    out = np.zeros(secs(0.9))
    notes = [("C6", 0.0, 0.35), ("E6", 0.07, 0.35), ("G6", 0.14, 0.35), ("C7", 0.21, 0.6)]
    for name, at, dec in notes:
        place(out, 0.8 * tone(hz(name), 0.65, MARIMBA, decay=dec * 0.45), secs(at))
    place(out, 0.25 * tone(glide(600, 1300, 0.12), 0.12, ((1, 1),), decay=0.05), 0)
    out = reverb(out, reverb_ir(0.6, rng, 0.18), 0.25)
    return fade(out, 0.002, 0.12)


def fx_level_view(rng):
    n = secs(0.85)
    t = t_axis(n)
    # An upward swish: band-limited noise whose band climbs, under a rise-and-fall envelope.
    whoosh = np.zeros(n)
    seg = secs(0.04)
    win = np.hanning(seg)
    for i in range(0, n - seg, seg // 2):  # overlapping windows keep the sweep smooth
        c = 700 * (5.0 ** min(1, i / secs(0.35)))
        whoosh[i:i + seg] += win * filt(rng.standard_normal(seg), band(c * 0.7, c * 1.4))
    whoosh = filt(whoosh, band(500, 7000, 1.0))
    env = np.sin(np.pi * np.clip(t / 0.4, 0, 1)) ** 2
    out = 0.35 * whoosh / np.max(np.abs(whoosh)) * env
    for name, at in (("G5", 0.16), ("B5", 0.2), ("D6", 0.24), ("G6", 0.28)):
        place(out, 0.45 * tone(hz(name), 0.55, BELL, decay=0.16), secs(at))
    out = reverb(out, reverb_ir(0.7, rng, 0.2), 0.3)
    return fade(out, 0.004, 0.15)


def fx_texture_change(rng):
    n = secs(0.7)
    t = t_axis(n)
    out = np.zeros(n)
    # A shimmering glide: three detuned voices sweeping up an octave and a fifth.
    for k, det in enumerate((1.0, 1.5, 2.003)):
        f = glide(620 * det, 1860 * det, 0.7) * (1 + 0.012 * np.sin(2 * np.pi * 11 * t + k))
        out += (0.5 / (k + 1)) * np.sin(2 * np.pi * np.cumsum(f) / SR)
    out *= np.minimum(1, t / 0.03) * np.exp(-t / 0.22)
    swish = filt(rng.standard_normal(n), band(2500, 9000)) * np.exp(-t / 0.12) * np.minimum(1, t / 0.01)
    out += 0.35 * swish / np.max(np.abs(swish))
    out = reverb(out, reverb_ir(0.6, rng, 0.15), 0.25)
    return fade(out, 0.003, 0.12)


def fx_particle(rng):
    out = np.zeros(secs(1.1))
    scale = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"]
    times = np.sort(rng.uniform(0, 0.55, 11))
    times[0] = 0
    for i, at in enumerate(times):
        name = scale[int(rng.integers(0, len(scale)))] if i else "G6"
        place(out, (0.55 + 0.3 * rng.random()) * tone(hz(name), 0.5, CELESTA, decay=0.09), secs(at))
    out = reverb(out, reverb_ir(0.8, rng, 0.22), 0.35)
    return fade(out, 0.002, 0.2)


def fx_camera(rng):
    n = secs(0.42)
    out = np.zeros(n)

    def snap(at, bright, amp):
        m = secs(0.03)
        tt = t_axis(m)
        s = filt(rng.standard_normal(m), band(bright * 0.5, bright * 2)) * np.exp(-tt / 0.004)
        s = amp * s / np.max(np.abs(s))
        thump = 0.5 * amp * np.sin(2 * np.pi * 180 * tt) * np.exp(-tt / 0.012)
        place(out, s + thump, secs(at))

    snap(0.0, 3500, 1.0)          # the shutter opens
    for k in range(6):            # the blades and the mirror rattle
        place(out, 0.18 * filt(rng.standard_normal(secs(0.008)), band(1500, 6000)) * np.hanning(secs(0.008)),
              secs(0.012 + 0.009 * k))
    snap(0.11, 2600, 0.75)        # and close
    ring = tone(2450, 0.3, ((1, 1.0), (2.3, 0.3)), decay=0.05, attack=0.002)
    place(out, 0.08 * ring, secs(0.11))
    # A short wind-on whirr.
    m = secs(0.16)
    tt = t_axis(m)
    whirr = filt(rng.standard_normal(m), band(600, 2500)) * (0.5 + 0.5 * np.sign(np.sin(2 * np.pi * 70 * tt)))
    whirr *= np.sin(np.pi * tt / tt[-1]) ** 2
    place(out, 0.12 * whirr / np.max(np.abs(whirr)), secs(0.2))
    return fade(soft_limit(out / np.max(np.abs(out)), 0.45), 0.001, 0.04)


# ---------------------------------------------------------------- tool loops (seamless)


def loop_cream(rng):
    n = loop_len(2.0)
    t = t_axis(n)
    T = n / SR
    base = shaped_noise(n, rng, band(180, 1400, 1.5))
    strokes = 6  # squishes per loop
    am = 0.35 + 0.65 * np.sin(np.pi * ((t / T * strokes) % 1)) ** 3
    out = 0.5 * base * am
    for _ in range(14):  # little wet pops
        at = rng.integers(0, n)
        f0 = rng.uniform(260, 420)
        pop = tone(glide(f0, f0 * 2.2, 0.04), 0.04, ((1, 1.0),), decay=0.012, attack=0.002)
        place(out, rng.uniform(0.15, 0.3) * pop, at, wrap=True)
    return reverb(out, reverb_ir(0.3, rng, 0.06), 0.2, circular=True)


def loop_shower(rng):
    n = loop_len(3.0)
    t = t_axis(n)
    T = n / SR
    hiss = shaped_noise(n, rng, lambda f: band(400, 9000, 1.2)(f) * (1 + 0.8 * np.exp(-((f - 4500) / 2500) ** 2)))
    out = 0.55 * hiss * (0.9 + 0.1 * np.sin(2 * np.pi * 2 * t / T))
    for _ in range(60):  # drops landing
        at = rng.integers(0, n)
        f0 = rng.uniform(1200, 3200)
        drop = tone(glide(f0, f0 * 1.5, 0.025), 0.025, ((1, 1.0),), decay=0.008, attack=0.001)
        place(out, rng.uniform(0.05, 0.15) * drop, at, wrap=True)
    return reverb(out, reverb_ir(0.4, rng, 0.08), 0.25, circular=True)


def loop_towel(rng):
    n = loop_len(2.0)
    t = t_axis(n)
    T = n / SR
    strokes = 8  # rubs per loop, forth and back
    p = np.pi * strokes * t / T  # one forth-and-back cycle per two strokes
    fwd_env = np.maximum(np.sin(p), 0) ** 2
    back_env = np.maximum(-np.sin(p), 0) ** 2
    fwd = shaped_noise(n, rng, band(900, 4500, 1.5))
    back = shaped_noise(n, rng, band(600, 3000, 1.5))
    out = fwd * (0.1 + 0.9 * fwd_env) + 0.8 * back * (0.1 + 0.9 * back_env)
    return 0.6 * out


def loop_steam(rng):
    n = loop_len(3.0)
    t = t_axis(n)
    T = n / SR
    hiss = shaped_noise(n, rng, band(2200, 11000, 1.5))
    rumble = shaped_noise(n, rng, band(90, 420, 2.0))
    swell = 0.8 + 0.2 * np.sin(2 * np.pi * t / T)
    flutter = 1 + 0.08 * np.sin(2 * np.pi * 6 * t / T)
    out = 0.5 * hiss * swell * flutter + 0.25 * rumble
    return reverb(out, reverb_ir(0.5, rng, 0.1), 0.2, circular=True)


# ---------------------------------------------------------------- the tune

# (note, start beat, beats) per bar of four beats; chords per bar (two when a bar changes).
MELODY = [
    [("E5", 0, 1), ("G5", 1, 1), ("C6", 2, 1), ("G5", 3, 1)],
    [("A5", 0, 1.5), ("G5", 1.5, 0.5), ("E5", 2, 2)],
    [("F5", 0, 1), ("A5", 1, 1), ("C6", 2, 1), ("A5", 3, 1)],
    [("G5", 0, 3), ("D5", 3, 1)],
    [("E5", 0, 1), ("G5", 1, 1), ("C6", 2, 1), ("E6", 3, 1)],
    [("D6", 0, 1.5), ("C6", 1.5, 0.5), ("A5", 2, 2)],
    [("A5", 0, 1), ("C6", 1, 1), ("B5", 2, 1), ("D6", 3, 1)],
    [("C6", 0, 4)],
    [("A5", 0, 1), ("C6", 1, 1), ("A5", 2, 1), ("F5", 3, 1)],
    [("G5", 0, 1), ("B5", 1, 1), ("D6", 2, 2)],
    [("E6", 0, 1), ("D6", 1, 1), ("B5", 2, 1), ("G5", 3, 1)],
    [("A5", 0, 2), ("E5", 2, 2)],
    [("F5", 0, 1), ("A5", 1, 1), ("C6", 2, 1), ("D6", 3, 1)],
    [("E6", 0, 1.5), ("D6", 1.5, 0.5), ("B5", 2, 2)],
    [("A5", 0, 1), ("F5", 1, 1), ("G5", 2, 1), ("B5", 3, 1)],
    [("C6", 0, 2), ("G5", 2, 1), ("E5", 3, 1)],
]
CHORDS = [["C"], ["Am"], ["F"], ["G"], ["C"], ["Am"], ["F", "G"], ["C"],
          ["F"], ["G"], ["Em"], ["Am"], ["F"], ["G"], ["Dm", "G"], ["C"]]
CHORD_NOTES = {"C": ("C3", "E3", "G3"), "Am": ("A2", "C3", "E3"), "F": ("F2", "A2", "C3"),
               "G": ("G2", "B2", "D3"), "Em": ("E2", "G2", "B2"), "Dm": ("D2", "F2", "A2")}


def music_tune(rng):
    beats = 4 * len(MELODY)
    n = loop_len(40.0)
    beat = n / beats
    out = np.zeros(n)
    for b, bar in enumerate(MELODY):
        for name, at, length in bar:
            s = tone(hz(name), 2.0, CELESTA, decay=0.55, attack=0.006)
            place(out, 0.5 * s, (4 * b + at) * beat, wrap=True)
            # A soft echo an octave down keeps the line round.
            place(out, 0.12 * tone(hz(name) / 2, 1.5, ((1, 1.0),), decay=0.4, attack=0.01), (4 * b + at) * beat, wrap=True)
    for b, chords in enumerate(CHORDS):
        span = 4 / len(chords)
        for k, ch in enumerate(chords):
            start = (4 * b + k * span) * beat
            m = int(span * beat + secs(0.6))
            tt = t_axis(m)
            env = np.minimum(1, tt / 0.35) * np.minimum(1, np.maximum(0, (m / SR - tt) / 0.6))
            pad = np.zeros(m)
            for note in CHORD_NOTES[ch]:
                f = hz(note) * 2
                for det in (0.998, 1.002):
                    pad += np.sin(2 * np.pi * f * det * tt) + 0.15 * np.sin(4 * np.pi * f * det * tt)
            place(out, 0.045 * pad * env, start, wrap=True)
            root = hz(CHORD_NOTES[ch][0])
            for beat_in in ((0, 2) if span == 4 else (0,)):
                place(out, 0.22 * tone(root, 1.2, ((1, 1.0), (2, 0.2)), decay=0.35, attack=0.008),
                      start + beat_in * beat, wrap=True)
    return reverb(out, reverb_ir(1.6, rng, 0.45, bright=5000), 0.35, circular=True)


# ---------------------------------------------------------------- cheers


def cheer(text, pitch, speed, shift_cents, seed):
    """espeak-ng speaks it with a female variant; sox lifts it, adds sparkle and a little room."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["espeak-ng", "-v", "en-us+f4", "-p", str(pitch), "-s", str(speed), "-a", "160",
                        "-w", raw, text], check=True)
        data = subprocess.run(
            ["sox", "-D", raw, "-t", "f32", "-c", "1", "-r", str(SR), "-",
             "pitch", str(shift_cents), "highpass", "140", "equalizer", "3000", "1.2q", "4",
             "treble", "5", "7000", "reverb", "22", "40", "35", "100", "0", "-3", "rate", "-v", str(SR)],
            check=True, capture_output=True).stdout
    y = np.frombuffer(data, dtype="<f4").astype(np.float64)
    a = np.abs(y) > 0.01 * np.max(np.abs(y))
    first, last = np.argmax(a), len(y) - np.argmax(a[::-1])
    y = y[max(0, first - secs(0.01)): min(len(y), last + secs(0.12))]
    y = soft_limit(y / np.max(np.abs(y)), 0.7)
    return fade(y, 0.008, 0.06)


# ---------------------------------------------------------------- the list

EFFECT_DB = -13.0   # loudest-100-ms RMS of the effects and cheers
LOOP_DB = -17.0     # the tool loops play on while the child works: a little softer
MUSIC_DB = -21.0    # the tune sits well under the effects (and the game halves its volume)

# The game starts some sounds together, in one frame: the main menu's share button plays its tap
# twice (and so does turning the sound back on), every spa finish its cheer with the sparkle,
# the last towel's finish also folds the settings panel out with a tap, the camera folds it in
# with one, and every item put on its change with a cheer. The tap, the sparkle and the change
# are softer, so that each of these mixes, over the tune at the half volume the game gives it,
# stays under full scale.
TOGETHER = [
    ("tap_sound.mp3", "tap_sound.mp3"),
    ("tap_sound.mp3", "camera_Click.wav"),
    ("ohwow.mp3", "Particle_sound.mp3"),
    ("cool.mp3", "Particle_sound.mp3"),
    ("nice1.mp3", "Particle_sound.mp3", "tap_sound.mp3"),
] + [("texture_change.mp3", c) for c in ("ohwow.mp3", "pretty.mp3", "Perfect.mp3")]
TAP_DB = EFFECT_DB - 4.5
SPARKLE_DB = EFFECT_DB - 4.0
CHANGE_DB = EFFECT_DB - 3.0
MIX_CEILING_DB = -0.1  # the loudest mix of sounds started together, the tune at its peak under it

SOUNDS = [
    # file, maker, loudness, looping
    ("click.mp3", lambda: fx_click(np.random.default_rng(101)), EFFECT_DB, False),
    ("tap_sound.mp3", lambda: fx_tap(np.random.default_rng(102)), TAP_DB, False),
    ("play_btn.mp3", lambda: fx_play(np.random.default_rng(103)), EFFECT_DB, False),
    ("level_viewtap.mp3", lambda: fx_level_view(np.random.default_rng(104)), EFFECT_DB, False),
    ("texture_change.mp3", lambda: fx_texture_change(np.random.default_rng(105)), CHANGE_DB, False),
    ("Particle_sound.mp3", lambda: fx_particle(np.random.default_rng(106)), SPARKLE_DB, False),
    ("camera_Click.wav", lambda: fx_camera(np.random.default_rng(107)), EFFECT_DB, False),
    ("Cream_playing.mp3", lambda: loop_cream(np.random.default_rng(201)), LOOP_DB, True),
    ("shower.mp3", lambda: loop_shower(np.random.default_rng(202)), LOOP_DB, True),
    ("towel_playing.mp3", lambda: loop_towel(np.random.default_rng(203)), LOOP_DB, True),
    ("steam_playing.mp3", lambda: loop_steam(np.random.default_rng(204)), LOOP_DB, True),
    ("ohwow.mp3", lambda: cheer("Oh wow!", 85, 135, 250, 301), EFFECT_DB, False),
    ("pretty.mp3", lambda: cheer("Pretty!", 88, 140, 250, 302), EFFECT_DB, False),
    ("Perfect.mp3", lambda: cheer("Perfect!", 85, 140, 250, 303), EFFECT_DB, False),
    ("cool.mp3", lambda: cheer("Cool!", 88, 130, 250, 304), EFFECT_DB, False),
    ("nice1.mp3", lambda: cheer("Nice!", 88, 135, 250, 305), EFFECT_DB, False),
    ("Moonfeast.mp3", lambda: music_tune(np.random.default_rng(401)), MUSIC_DB, True),
]


def write_wav16(path, y):
    pcm = np.clip(np.round(y * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def encode(name, y):
    out = os.path.join(RES, name)
    if name.endswith(".wav"):
        write_wav16(out, y)
        return
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        write_wav16(src, y)
        rate = "112" if name == "Moonfeast.mp3" else "128"
        subprocess.run(["lame", "--quiet", "--cbr", "-b", rate, "-q", "2", "-m", "m", "--noreplaygain",
                        src, out], check=True)


def decode(path):
    """The file as a player hears it (ffmpeg honours the encoder's gapless delay and padding)."""
    data = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "f32le", "-ac", "1", "-ar", str(SR), "-"],
                          check=True, capture_output=True).stdout
    return np.frombuffer(data, dtype="<f4").astype(np.float64)


def check_together(decoded):
    """Fails the build when sounds the game starts in one frame, summed, with the tune's peak at
    half volume under them, reach the mix ceiling."""
    tune = 0.5 * np.max(np.abs(decoded["Moonfeast.mp3"]))
    for names in TOGETHER:
        mix = np.zeros(max(len(decoded[n]) for n in names))
        for n in names:
            mix[:len(decoded[n])] += decoded[n]
        peak = 20 * np.log10(np.max(np.abs(mix)) + tune)
        print("  together %-52s peak %6.2f dBFS" % (" + ".join(names), peak))
        if peak >= MIX_CEILING_DB:
            sys.exit("sound: %s together peak at %.2f dBFS" % (" + ".join(names), peak))


def main():
    os.makedirs(RES, exist_ok=True)
    report = []
    for name, make, db, looping in SOUNDS:
        y = level(make(), db)
        encode(name, y)
        d = decode(os.path.join(RES, name))
        report.append((name, y, d, looping))
        peak = 20 * np.log10(np.max(np.abs(d)) + 1e-12)
        seam = abs(d[-1] - d[0]) / (np.median(np.abs(np.diff(d))) + 1e-12) if looping else 0
        print("  %-20s %6.2f s  peak %6.2f dBFS  loud %6.1f dB%s" % (
            name, len(d) / SR, peak, 20 * np.log10(momentary_rms(d) + 1e-12),
            ("  seam step %.2f x median step, length %+d samples" % (seam, len(d) - len(y))) if looping else ""))
        if peak >= -1.0:
            sys.exit("sound: %s peaks at %.2f dBFS" % (name, peak))
    check_together({name: d for name, _, d, _ in report})
    import sheets
    sheets.draw(report, SR, SHEETS)


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    main()
