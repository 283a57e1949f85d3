#!/usr/bin/env bash
# rtashost's render of a program, and of controls, through real-time and AudioSuite types alike, equals vst2host's
# render of the same file and settings bit for bit, whatever the engine's quantum and the host's buffer: what a host
# sets before playing is where the audio starts, with no glide from the "Default" program.
#
# Usage: rtashost-matches-vst2host.sh RTASHOST PLUGIN VST2HOST EFFECT [RUNNER ...]
#   RUNNER: what runs the hosts' programs (Wine), if anything. Runs where the kit, the plug-in and the effect meet.
set -uo pipefail
rtashost=$1 plugin=$2 vst2host=$3 effect=$4
shift 4
runner=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/rtashost-matches-vst2host.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The effect's stored defaults are this run's own.
export XDG_CONFIG_HOME=$work/config
failures=0
source "$(dirname "$0")/../../../hosts/common/tests/host-test-lib.sh"

# A drum loop, 16-bit stereo at 44100 Hz: kicks, snares and hats, two bars at 120 beats per minute.
python3 - "$work/loop.wav" <<'PY'
import math, random, struct, sys, wave
rate, frames = 44100, 4 * 44100
random.seed(40)
left, right = [0.0] * frames, [0.0] * frames
def hit(at, length, voice, gain, pan):
    for i in range(min(length, frames - at)):
        v = gain * voice(i)
        left[at + i] += v * (1.0 - pan)
        right[at + i] += v * (1.0 + pan)
kick = lambda i: math.sin(2 * math.pi * (50 + 90 * math.exp(-i / 2000.0)) * i / rate) * math.exp(-i / 6000.0)
snare = lambda i: (random.uniform(-1, 1) * 0.7 + 0.3 * math.sin(2 * math.pi * 190 * i / rate)) * math.exp(-i / 3500.0)
hat = lambda i: random.uniform(-1, 1) * math.exp(-i / 700.0)
eighth = rate // 4
for step in range(frames // eighth):
    at = step * eighth
    if step % 4 == 0: hit(at, 20000, kick, 0.8, 0.0)
    if step % 4 == 2: hit(at, 15000, snare, 0.6, 0.1)
    hit(at, 4000, hat, 0.25, -0.3)
w = wave.open(sys.argv[1], 'wb')
w.setnchannels(2); w.setsampwidth(2); w.setframerate(rate)
w.writeframes(b''.join(struct.pack('<hh', *(max(-32767, min(32767, int(s * 32767))) for s in pair))
                       for pair in zip(left, right)))
w.close()
PY

# The samples of two WAV files are the same (not their headers: a float WAV's PEAK chunk carries a time).
same_samples() { # a b description
  python3 - "$1" "$2" "$3" <<'PY'
import struct, sys
def samples(path):
    data = open(path, 'rb').read()
    at = 12
    while at + 8 <= len(data):
        tag, size = data[at:at + 4], struct.unpack_from('<I', data, at + 4)[0]
        if tag == b'data':
            return data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    return b''
a, b = samples(sys.argv[1]), samples(sys.argv[2])
if not a or a != b:
    first = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
    sys.exit('%s: %d and %d bytes of samples, the first difference at byte %d' % (sys.argv[3], len(a), len(b), first))
PY
}

# Each case: its name, vst2host's settings, rtashost's settings (parameter i is control i+2).
cases=(
  "program 8|--program 8|--program 8"
  "program Density|--program Density|--program Density"
  "controls|--param 8=0.2 --param 6=0.9 --param 10=0.7|--control 10=0.2 --control 8=0.9 --control 12=0.7"
  "program and a control|--program 3 --param 8=0.15|--program 3 --control 10=0.15"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what vst2 rtas <<<"$entry"
  hostprog=$vst2host
  # shellcheck disable=SC2086
  host render "$effect" "$work/loop.wav" "$work/vst2.wav" --block 512 $vst2
  expect_status 0 "vst2host render, $what"
  hostprog=$rtashost
  for layout in "--quantum 32 --buffer 100" "--quantum 64 --buffer 1024" "--quantum 1024 --buffer 333" \
    "--type Kvam --buffer 4096"; do
    # shellcheck disable=SC2086
    host render "$plugin" "$work/loop.wav" "$work/rtas.wav" $layout $rtas
    expect_status 0 "rtashost render $layout, $what"
    same_samples "$work/rtas.wav" "$work/vst2.wav" "$what, $layout" || fail "$what, $layout: not vst2host's render"
  done
done
# A mono file through the mono types, real-time and AudioSuite.
python3 - "$work/loop.wav" "$work/mono.wav" <<'PY'
import struct, sys, wave
r = wave.open(sys.argv[1]); data = r.readframes(r.getnframes())
left = struct.unpack('<%dh' % (len(data) // 2), data)[0::2]
w = wave.open(sys.argv[2], 'wb')
w.setnchannels(1); w.setsampwidth(2); w.setframerate(r.getframerate())
w.writeframes(struct.pack('<%dh' % len(left), *left))
w.close()
PY
hostprog=$vst2host
host render "$effect" "$work/mono.wav" "$work/vst2-mono.wav" --block 512 --program 8
expect_status 0 "vst2host render of the mono file"
hostprog=$rtashost
for layout in "--type Kvmm --quantum 32 --buffer 100" "--type Kvas --buffer 1000"; do
  # shellcheck disable=SC2086
  host render "$plugin" "$work/mono.wav" "$work/rtas-mono.wav" $layout --program 8
  expect_status 0 "rtashost render of the mono file $layout"
  same_samples "$work/rtas-mono.wav" "$work/vst2-mono.wav" "mono, $layout" || fail "mono, $layout: not vst2host's render"
done

# The settings did something: the last case does not render as the default program.
hostprog=$vst2host
host render "$effect" "$work/loop.wav" "$work/default.wav" --block 512
expect_status 0 "vst2host render of the default program"
same_samples "$work/default.wav" "$work/vst2.wav" "default" 2>/dev/null && fail "$what renders as the default"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "rtashost renders programs and controls as vst2host does"
