#!/usr/bin/env bash
# A render streams its audio: five minutes of stereo at 44100 Hz take no more memory than a few seconds would. The
# host's peak resident memory must stay under 100 MB (holding the input and output whole took over 400 MB); the
# figure is printed.
#
# Usage: host-memory-test.sh HOST PLUGIN [RUNNER ...] [-- HOST OPTIONS ...]
set -uo pipefail
hostprog=$1 plugin=$2
shift 2
runner=() options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do runner+=("$1"); shift; done
[ $# -gt 0 ] && shift && options=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/host-memory-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 - "$work/in.wav" <<'PY'
import math, struct, sys, wave
rate, seconds = 44100, 300
second = struct.pack('<%dh' % (2 * rate), *(int(12000 * math.sin(0.05 * i + c)) for i in range(rate) for c in range(2)))
w = wave.open(sys.argv[1], 'wb')
w.setnchannels(2); w.setsampwidth(2); w.setframerate(rate)
for _ in range(seconds):
    w.writeframes(second)
w.close()
PY
python3 - "$work" "${runner[@]}" "$hostprog" render "$plugin" "$work/in.wav" "$work/out.wav" "${options[@]}" <<'PY'
import resource, subprocess, sys
work, command = sys.argv[1], sys.argv[2:]
result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
print(result.stdout.strip())
if result.returncode != 0:
    print('FAILED: the render exited %d: %s' % (result.returncode, result.stderr.strip()))
    sys.exit(1)
if 'rendered 13230000 frames' not in result.stdout:
    print('FAILED: not five minutes rendered')
    sys.exit(1)
print('peak memory of a five-minute stereo render: %.1f MB' % peak)
if peak >= 100:
    print('FAILED: at %.1f MB the render does not stream its audio' % peak)
    sys.exit(1)
PY
