"""Sound effects, spoken praise and the music loop.

Sections: sample helpers; effects (synthesised here, seeded); music (a 32 s
loop that starts and ends in silence so it repeats without a click); speech
(the praise lines, spoken by festival in a brighter copy of its HTS voice,
trimmed and levelled with sox); encoding with lame.
"""
import math
import os
import random
import re
import struct
import subprocess
import wave

RATE = 44100


# ---------------------------------------------------------------- sample helpers

def silence(sec):
    return [0.0] * int(round(sec * RATE))


def mix_into(buf, src, at, gain=1.0):
    start = int(round(at * RATE))
    need = start + len(src)
    if need > len(buf):
        buf.extend([0.0] * (need - len(buf)))
    for i, v in enumerate(src):
        buf[start + i] += v * gain


def tone(dur, f0, f1=None, decay=0.0, attack=0.004, harmonics=(1.0,), vib=0.0, vib_rate=6.0):
    n = int(round(dur * RATE))
    f1 = f0 if f1 is None else f1
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / max(1, n - 1))
        if vib:
            f *= 1.0 + vib * math.sin(2 * math.pi * vib_rate * t)
        phase += 2 * math.pi * f / RATE
        v = sum(a * math.sin(phase * (k + 1)) for k, a in enumerate(harmonics))
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-decay * t)
        env *= min(1.0, (n - i) / (0.004 * RATE))        # no click at the end
        out.append(v * env)
    return out


def noise(dur, seed, lowpass=0.0, decay=0.0, attack=0.004):
    rnd = random.Random(seed)
    n = int(round(dur * RATE))
    out = []
    y = 0.0
    for i in range(n):
        x = rnd.uniform(-1.0, 1.0)
        y = y + (1.0 - lowpass) * (x - y) if lowpass else x
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t) * min(1.0, (n - i) / (0.004 * RATE))
        out.append(y * env)
    return out


def amplitude(buf, fn):
    return [v * fn(i / RATE) for i, v in enumerate(buf)]


def normalise(buf, peak=0.85):
    m = max((abs(v) for v in buf), default=0.0) or 1.0
    return [v * peak / m for v in buf]


def write_wav(path, buf):
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', int(max(-1.0, min(1.0, v)) * 32000)) for v in buf))


# ---------------------------------------------------------------- effects

def fx_tap():
    b = tone(0.14, 700, 1400, decay=28, harmonics=(1.0, 0.3))
    return normalise(b, 0.7)


def fx_sparkle():
    rnd = random.Random('sparkle')
    b = silence(0.9)
    for k in range(9):
        f = rnd.uniform(1800, 4200) * (1 + k * 0.05)
        mix_into(b, tone(0.35, f, f * 1.2, decay=12, harmonics=(1.0, 0.2)), k * 0.06, 0.5)
    return normalise(b, 0.6)


def fx_heartbeat():
    b = silence(4.0)
    for k in range(5):
        t = k * 0.8
        mix_into(b, tone(0.16, 70, 50, decay=22, harmonics=(1.0, 0.5, 0.2)), t + 0.02)
        mix_into(b, tone(0.14, 85, 60, decay=26, harmonics=(1.0, 0.5, 0.2)), t + 0.27, 0.7)
    return normalise(b, 0.9)


def fx_temp_gun():
    b = silence(0.7)
    for t, d in ((0.0, 0.07), (0.13, 0.07), (0.32, 0.3)):
        mix_into(b, tone(d, 2100, harmonics=(1.0, 0.2)), t, 0.6)
    return normalise(b, 0.6)


def fx_oximeter():
    b = silence(0.8)                       # one beep per loop round
    mix_into(b, tone(0.09, 1050, harmonics=(1.0, 0.25)), 0.02, 0.6)
    return normalise(b, 0.55)


def fx_scanner():
    dur = 7.0
    b = amplitude(noise(dur, 'scan', lowpass=0.96),
                  lambda t: 0.25 + 0.75 * max(0.0, math.sin(2 * math.pi * 2.3 * t)) ** 3)
    hum = tone(dur, 100, harmonics=(0.5, 0.25, 0.1), attack=0.3)
    mix_into(b, hum, 0.0, 0.4)
    b = amplitude(b, lambda t: min(1.0, t / 0.2, (dur - t) / 0.3))
    return normalise(b, 0.7)


def fx_drink():
    b = silence(1.0)
    for t in (0.05, 0.5):
        mix_into(b, tone(0.2, 320, 140, decay=10, harmonics=(1.0, 0.4)), t, 0.8)
        mix_into(b, noise(0.05, 'gulp%f' % t, lowpass=0.9, decay=40), t + 0.15, 0.5)
    return normalise(b, 0.7)


def fx_food_processor():
    dur = 1.5                                # 180 motor cycles and 45 flutters: seamless loop
    n = int(dur * RATE)
    rnd = random.Random('motor')
    out = []
    for i in range(n):
        t = i / RATE
        saw = ((t * 120.0) % 1.0) * 2 - 1
        flutter = 0.75 + 0.25 * math.sin(2 * math.pi * 30 * t)
        out.append((0.6 * saw + 0.25 * rnd.uniform(-1, 1)) * flutter)
    y, lp = 0.0, []
    for v in out:
        y += 0.35 * (v - y)
        lp.append(y)
    return normalise(lp, 0.6)


def fx_pour():
    dur = 1.5
    b = noise(dur, 'pour', lowpass=0.85)
    rnd = random.Random('bubbles')
    for _ in range(14):
        f = rnd.uniform(400, 900)
        mix_into(b, tone(0.06, f, f * 1.6, decay=30), rnd.uniform(0, dur - 0.1), 0.3)
    b = b[:int(dur * RATE)]
    return normalise(b, 0.55)


def fx_eating():
    b = silence(1.2)
    for k in range(4):
        mix_into(b, noise(0.12, 'crunch%d' % k, lowpass=0.6, decay=25), 0.05 + k * 0.28, 0.9)
        mix_into(b, tone(0.08, 180, 120, decay=30), 0.05 + k * 0.28, 0.4)
    return normalise(b, 0.75)


def fx_towel():
    dur = 0.79
    b = amplitude(noise(dur, 'rub', lowpass=0.8), lambda t: math.sin(math.pi * (t / dur * 2) % math.pi) ** 2)
    return normalise(b, 0.6)


def fx_oil_drop():
    b = tone(0.3, 380, 1300, decay=14, harmonics=(1.0, 0.15))
    return normalise(b, 0.6)


def fx_shower():
    dur = 2.0
    b = amplitude(noise(dur, 'shower', lowpass=0.3), lambda t: 0.85 + 0.15 * math.sin(2 * math.pi * 3 * t))
    return normalise(b, 0.45)


def fx_powder():
    b = silence(1.0)
    for k in range(4):
        mix_into(b, noise(0.16, 'puff%d' % k, lowpass=0.7, decay=14, attack=0.02), k * 0.25, 0.8)
    return normalise(b, 0.5)


def fx_cry():
    b = silence(1.7)
    for k, (t, d) in enumerate(((0.0, 0.7), (0.85, 0.8))):
        seg = tone(d, 430 + 40 * k, 520 + 30 * k, harmonics=(1.0, 0.7, 0.5, 0.35, 0.2), vib=0.03,
                   vib_rate=7.0, attack=0.05)
        seg = amplitude(seg, lambda x, d=d: math.sin(math.pi * min(1.0, x / d)) ** 0.7)
        mix_into(b, seg, t)
    return normalise(b, 0.8)


def fx_baby_drinks():
    b = silence(1.2)
    for k in range(3):
        mix_into(b, tone(0.18, 190, 160, decay=8, harmonics=(1.0, 0.3), attack=0.03), 0.05 + k * 0.4, 0.8)
        mix_into(b, noise(0.03, 'suck%d' % k, lowpass=0.5, decay=60), 0.25 + k * 0.4, 0.3)
    return normalise(b, 0.6)


EFFECTS = {
    'TapButton.mp3': fx_tap, 'particle 1.mp3': fx_sparkle, 'heartbeat.mp3': fx_heartbeat,
    'temp_gun.mp3': fx_temp_gun, 'Pulse_Oximeter.mp3': fx_oximeter, 'sonogrambaby.mp3': fx_scanner,
    'mom_drink.mp3': fx_drink, 'food_processor.mp3': fx_food_processor, 'water_poured.mp3': fx_pour,
    'sound_eating.mp3': fx_eating, 'towel RUB.mp3': fx_towel, 'oil_drop.mp3': fx_oil_drop,
    'shower.mp3': fx_shower, 'powder1.mp3': fx_powder, 'baby_cry.mp3': fx_cry,
    'baby_drinks.mp3': fx_baby_drinks,
}

PRAISE = {
    'Good Job.mp3': 'Good job!', 'fantastic.mp3': 'Fantastic!', 'Nice.mp3': 'Nice!',
    'Osm.mp3': 'Awesome!', 'verry good.mp3': 'Very good!', 'well done.mp3': 'Well done!',
}

MUSIC = 'BG_FV_Fountain_View_Finish.mp3'


# ---------------------------------------------------------------- music

def music():
    beat = 0.5
    bars = 16
    chords = [(60, 64, 67), (55, 59, 62), (57, 60, 64), (53, 57, 60)]     # C G Am F
    n = int(bars * 4 * beat * RATE)
    b = [0.0] * n

    def hz(m):
        return 440.0 * 2 ** ((m - 69) / 12.0)

    pattern = [0, 1, 2, 1, 2, 1, 0, 2]
    for bar in range(bars):
        root = chords[bar % 4]
        t0 = bar * 4 * beat
        last = bar == bars - 1
        mix_into(b, tone(1.6, hz(root[0] - 12), decay=2.5, harmonics=(1.0, 0.3)), t0, 0.35)
        if not last:
            mix_into(b, tone(1.2, hz(root[0] - 12), decay=3.0, harmonics=(1.0, 0.3)), t0 + 2 * beat, 0.25)
        steps = 4 if last else 8
        for s in range(steps):
            m = root[pattern[s]] + (12 if (bar // 4) % 2 and s % 2 else 0)
            mix_into(b, tone(0.9, hz(m + 12), decay=5.0, harmonics=(1.0, 0.25, 0.08)), t0 + s * beat / 2, 0.18)
    b = b[:n]
    # the last bar only rings out, so the loop point falls in silence at both ends
    fade = int(0.25 * RATE)
    for i in range(fade):
        b[n - 1 - i] *= i / fade
    rise = int(0.05 * RATE)
    for i in range(rise):
        b[i] *= i / rise
    return normalise(b, 0.7)


# ---------------------------------------------------------------- speech
#
# The praise is spoken by festival with the HTS female US voice. Its engine
# takes a speed but no pitch, so the voice's pitch model is rewritten into a
# copy: every log-F0 mean moves up VOICE_RAISE semitones and away from the
# pivot by VOICE_SPREAD (deltas, variances and the global variance follow),
# which keeps her timbre, unlike a pitch shift of the finished sound. Each
# clip is trimmed of silence at both ends and set to one RMS level.

VOICE = '/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice'
VOICE_PIVOT_HZ = 165.0      # the voice's median pitch on the praise lines
VOICE_RAISE = 4.0           # semitones: a touch higher, far from shrill
VOICE_SPREAD = 2.0          # twice the pitch movement: lively, not read out
VOICE_SPEED = 1.1           # a tenth quicker
SPEECH_RMS_DB = -17.0       # every spoken clip at this RMS level, dB full scale
SPEECH_PEAK_DB = -1.0       # and no peak above this one
TRIM = ('1', '0.02', '0.2%')  # sox silence: 20 ms above 51 dB under the clip's peak ends the trim


def cheerful_voice(dst):
    with open(VOICE, 'rb') as f:
        data = bytearray(f.read())
    start = data.index(b'[DATA]\n') + len(b'[DATA]\n')
    head = data[:start].decode('ascii')

    def block(key):
        m = re.search(r'^%s:(\d+)-(\d+)$' % re.escape(key), head, re.M)
        if not m:
            raise RuntimeError('%s: no %s in the header' % (VOICE, key))
        return start + int(m.group(1)), start + int(m.group(2)) + 1

    states = int(re.search(r'^NUM_STATES:(\d+)$', head, re.M).group(1))
    pivot = math.log(VOICE_PIVOT_HZ)
    up = VOICE_RAISE / 12.0 * math.log(2.0)
    k = VOICE_SPREAD
    # log F0 pdfs: per state a count, then 7 floats each (static, delta,
    # delta-delta means; their variances; the voiced weight)
    a, b = block('STREAM_PDF[LF0]')
    counts = struct.unpack_from('<%di' % states, data, a)
    n = sum(counts)
    if 4 * states + 28 * n != b - a:
        raise RuntimeError('%s: log F0 pdfs are not laid out as expected' % VOICE)
    at = a + 4 * states
    v = list(struct.unpack_from('<%df' % (7 * n), data, at))
    for i in range(0, 7 * n, 7):
        v[i] = pivot + k * (v[i] - pivot) + up
        v[i + 1] *= k
        v[i + 2] *= k
        for j in (3, 4, 5):
            v[i + j] *= k * k
    struct.pack_into('<%df' % (7 * n), data, at, *v)
    # global variance of log F0: a count, then mean and variance each
    a, b = block('GV_PDF[LF0]')
    (n,) = struct.unpack_from('<i', data, a)
    if 4 + 8 * n != b - a:
        raise RuntimeError('%s: the log F0 global variance is not laid out as expected' % VOICE)
    g = list(struct.unpack_from('<%df' % (2 * n), data, a + 4))
    for i in range(0, 2 * n, 2):
        g[i] *= k * k
        g[i + 1] *= k ** 4
    struct.pack_into('<%df' % (2 * n), data, a + 4, *g)
    with open(dst, 'wb') as f:
        f.write(data)


def speech_env(tmp):
    # no ~/.festivalrc and no locale of the caller's may change the voice
    return {'PATH': os.environ.get('PATH', '/usr/bin:/bin'), 'HOME': tmp, 'LC_ALL': 'C.UTF-8', 'TMPDIR': tmp}


def sox_levels(wav):
    out = subprocess.run(['sox', wav, '-n', 'stats'], check=True, capture_output=True, text=True).stderr
    level = {}
    for ln in out.splitlines():
        m = re.match(r'^(RMS lev dB|Pk lev dB)\s+(-?[\d.]+|-inf)', ln)
        if m:
            level[m.group(1)] = float(m.group(2))
    return level['RMS lev dB'], level['Pk lev dB']


def speak(text_, wav, tmp):
    """Speaks text_ into wav (44.1 kHz mono 16 bit), trimmed and levelled."""
    env = speech_env(tmp)
    with open(os.path.join(tmp, 'line.txt'), 'w') as f:
        f.write(text_ + '\n')
    with open(os.path.join(tmp, 'voice.scm'), 'w') as f:
        f.write('(voice_cmu_us_slt_arctic_hts)\n'
                '(set! hts_engine_params (list (list "-m" "cheerful.htsvoice") (list "-r" %s)))\n' % VOICE_SPEED)
    subprocess.run(['text2wave', '-eval', 'voice.scm', '-o', 'speech.wav', 'line.txt'],
                   cwd=tmp, env=env, check=True)
    raw = os.path.join(tmp, 'speech.wav')
    trimmed = os.path.join(tmp, 'trimmed.wav')
    subprocess.run(['sox', '-R', '-D', raw, '-e', 'floating-point', '-b', '32', trimmed, 'gain', '-n', '-3',
                    'silence', *TRIM, 'reverse', 'silence', *TRIM, 'fade', 'h', '0.02',    # the tail, reversed
                    'reverse', 'fade', 'h', '0.005', 'rate', '-v', str(RATE)], env=env, check=True)
    rms, peak = sox_levels(trimmed)
    if not math.isfinite(rms):
        raise RuntimeError('"%s": festival spoke nothing' % text_)
    gain = SPEECH_RMS_DB - rms
    if peak + gain > SPEECH_PEAK_DB:
        raise RuntimeError('"%s" would peak at %.1f dB at %.1f dB RMS' % (text_, peak + gain, SPEECH_RMS_DB))
    subprocess.run(['sox', '-R', '-D', trimmed, '-b', '16', '-e', 'signed-integer', wav, 'gain', '%.2f' % gain],
                   env=env, check=True)


# ---------------------------------------------------------------- encoding

# Every sound is played through a phone's or tablet's loudspeaker, which
# gives next to nothing above 10 to 12 kHz. At 48 kbit/s mono lame keeps
# the band to 11 kHz (at 32 kHz sampling, MPEG-1 layer III): all the tones,
# the voice and the music hold their energy below it, and the noise effects
# lose only hiss such a speaker cannot make.
BITRATE = 48


def encode(wav, mp3, bitrate=BITRATE):
    subprocess.run(['lame', '--quiet', '-m', 'm', '-b', str(bitrate), '--noreplaygain', wav, mp3], check=True)


def wav_seconds(path):
    with wave.open(path, 'rb') as w:
        return w.getnframes() / float(w.getframerate())


def make_all(outdir, tmp):
    """Writes every sound; returns {name: seconds}."""
    made = {}
    for name, fn in sorted(EFFECTS.items()):
        wav = os.path.join(tmp, 'fx.wav')
        write_wav(wav, fn())
        encode(wav, os.path.join(outdir, name))
        made[name] = wav_seconds(wav)
    cheerful_voice(os.path.join(tmp, 'cheerful.htsvoice'))
    for name, line in sorted(PRAISE.items()):
        wav = os.path.join(tmp, 'praise.wav')
        speak(line, wav, tmp)
        encode(wav, os.path.join(outdir, name))
        made[name] = wav_seconds(wav)
    wav = os.path.join(tmp, 'music.wav')
    write_wav(wav, music())
    encode(wav, os.path.join(outdir, MUSIC))
    made[MUSIC] = wav_seconds(wav)
    return made
