#!/usr/bin/env bash
# What all three command-line hosts must do alike, run as a user runs them: usage on --help, the same refusals of
# malformed values (exit 2) and the same reading of numbers and program names, state files refused for what they
# are, no output written over an input however it is spelt, no exception for a folder given as a file, output in
# the format its name asks for, a warning for a cut-short file, and the same render summary.
#
# Usage: host-cli-tests.sh KIND HOST PLUGIN [RUNNER ...]
#   KIND: vst2, aax or rtas; RUNNER: what runs the host's programs (Wine, qemu), if anything.
# rtas runs in the folder where the kit, the plug-in and the effect meet.
set -uo pipefail
kind=$1 hostprog=$2 plugin=$3
shift 3
runner=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/host-cli-tests.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The plug-ins' stored defaults (on Linux under XDG_CONFIG_HOME) are this run's own, not those other runs leave.
export XDG_CONFIG_HOME=$work/config
failures=0
windows=false
[[ $hostprog == *.exe ]] && windows=true
name=$(basename "$hostprog" .exe)
source "$(dirname "$0")/host-test-lib.sh"

# A failure says so in one line that names the host, and the line says what is wrong.
expect_failure() { # pattern description
  expect_status 1 "$2"
  { [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^$name: " "$work/err"; } ||
    fail "$2: not one line: $(cat "$work/err")"
  grep -q -- "$1" "$work/err" || fail "$2: no '$1' in: $(cat "$work/err")"
}
expect_malformed() { # pattern description
  expect_status 2 "$2"
  grep -q -- "$1" "$work/err" || fail "$2: no '$1' in: $(head -n 1 "$work/err")"
}

# Audio files: a sine in every channel. wav FILE CHANNELS FRAMES [RATE]: 16-bit PCM; raw FILE CHANNELS FRAMES:
# little-endian 32-bit floats.
make_audio() { # format file channels frames [rate]
  python3 - "$@" <<'PY'
import math, struct, sys, wave
form, path, channels, frames = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
rate = int(sys.argv[5]) if len(sys.argv) > 5 else 44100
samples = [0.5 * math.sin(0.05 * i + c) for i in range(frames) for c in range(channels)]
if form == 'raw':
    open(path, 'wb').write(struct.pack('<%df' % len(samples), *samples))
else:
    w = wave.open(path, 'wb')
    w.setnchannels(channels); w.setsampwidth(2); w.setframerate(rate)
    w.writeframes(struct.pack('<%dh' % len(samples), *(int(s * 32767) for s in samples)))
    w.close()
PY
}
# The number of frames a WAV file's data chunk holds.
wav_frames() { # file
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
at, channels, width = 12, 0, 0
while at + 8 <= len(data):
    tag, size = data[at:at + 4], struct.unpack_from('<I', data, at + 4)[0]
    if tag == b'fmt ':
        channels, width = struct.unpack_from('<H', data, at + 10)[0], struct.unpack_from('<H', data, at + 22)[0] // 8
    if tag == b'data':
        print(min(size, len(data) - at - 8) // (channels * width)); break
    at += 8 + size + (size & 1)
PY
}

# The bytes of a WAV file's data chunk.
wav_data() { # file
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = 12
while at + 8 <= len(data):
    tag, size = data[at:at + 4], struct.unpack_from('<I', data, at + 4)[0]
    if tag == b'data':
        sys.stdout.buffer.write(data[at + 8:at + 8 + size]); break
    at += 8 + size + (size & 1)
PY
}

# The host's commands, in each host's own words.
# makeup: the identifier of the effect's makeup gain.
case $kind in
vst2)
  ext=wav setting=--param id=8 makeup=10 save=save-chunk load=load-chunk info=info raw=() ;;
aax)
  ext=wav setting=--param id=8 makeup=10 save=save-state load=load-state info=describe raw=() ;;
rtas)
  ext=wav setting=--control id=10 makeup=12 save=save-state load=load-state info=info raw=() ;;
*)
  echo "unknown kind $kind"; exit 2 ;;
esac
# The bridges' hosts read audio files and raw ones.
[ "$kind" != vst2 ] && raw=(--raw)
if [ "$ext" = wav ]; then make_audio wav "$work/in.wav" 2 2000; else make_audio raw "$work/in.raw" 2 2000; fi
in=$work/in.$ext
cp "$in" "$work/original"

# --help and -h, alone or after a command: the usage on the standard output, exit 0.
for line in "--help" "-h" "render --help" "$save -h"; do
  host $line
  expect_status 0 "$line"
  grep -q '^usage:' "$work/out" || fail "$line: no usage in: $(head -n 2 "$work/out")"
done

# Values every host refuses alike: a normalised value must be a finite number from 0 to 1; a program is named.
for value in 2 -1 1.0001 nan NaN inf -inf 1e999 "" 0.5x " "; do
  host render "$plugin" "$in" "$work/out.$ext" "$setting" "$id=$value"
  expect_malformed "$setting" "$setting $id='$value'"
  host "$save" "$plugin" "$work/state" "$setting=$id=$value"
  expect_malformed "$setting" "$save $setting=$id='$value'"
done
host render "$plugin" "$in" "$work/out.$ext" --program ""
expect_malformed "--program needs a name or a number" "--program ''"
host "$save" "$plugin" "$work/state" --program=
expect_malformed "--program needs a name or a number" "$save --program="
# The ends of the range are values.
host "$save" "$plugin" "$work/state" "$setting" "$id=0" "$setting" "$id=1"
expect_status 0 "$save with values 0 and 1"
# Numbers are decimal, in a value and in an index alike: hexadecimal is refused, never read as its value.
for text in "$id=0x1" "$id=0X.8" "$id=0x0" "0x$id=0.5" "0X$id=0.5" "$id=1e" "$id=.e1"; do
  host "$save" "$plugin" "$work/state" "$setting" "$text"
  expect_malformed "$setting" "$save $setting '$text'"
done
# Blanks around a number count for nothing, before it and after it alike, and so do other decimal spellings: the
# state saved equals the one of the plain number.
host "$save" "$plugin" "$work/plain" "$setting" "$id=0.25"
expect_status 0 "$save $setting $id=0.25"
for text in "$id= 0.25" "$id=0.25 " "$id= 0.25 " " $id =0.25" "$id=$(printf '\t')0.25$(printf '\t')" "$id=+0.25" \
  "$id=2.5e-1" "$id=.25"; do
  host "$save" "$plugin" "$work/spaced" "$setting" "$text"
  expect_status 0 "$save $setting '$text'"
  cmp -s "$work/plain" "$work/spaced" || fail "$save $setting '$text': not the state of $id=0.25"
done

# Where several programs share a name (the bank's unused places are all "Init"), every host takes the first of
# them, program 18; a number may have blanks around it like any other.
host "$save" "$plugin" "$work/program-18" --program 18
expect_status 0 "$save --program 18"
host "$save" "$plugin" "$work/program-47" --program 47
cmp -s "$work/program-18" "$work/program-47" && fail "$save: programs 18 and 47 give the same state"
for text in Init " 18" "18 " "+18"; do
  host "$save" "$plugin" "$work/program" --program "$text"
  expect_status 0 "$save --program '$text'"
  cmp -s "$work/program-18" "$work/program" || fail "$save --program '$text': not program 18"
done
host "$save" "$plugin" "$work/program" --program 0x12
expect_failure "no program '0x12'" "$save --program 0x12"

# A state file the plug-in or the host refuses is named for what it is, in the users' words, in one line that
# ends with the reason (the plug-in's code where it gave one). The files are made from this host's own state.
host "$save" "$plugin" "$work/own-state"
expect_status 0 "$save"
python3 - "$kind" "$work/own-state" "$work" <<'PY'
import struct, sys
kind, own, folder = sys.argv[1], open(sys.argv[2], 'rb').read(), sys.argv[3]
header_size, trailer = 56, struct.pack('>II', 0x3000, 0x3000)
def rtas_state(body):
    # As rtashost writes it: the size word, version, manufacturer 'Qora', product, type, chunk 'All ', flags, name.
    return struct.pack('<iiIIII', header_size + len(body), 1, 0x516F7261, 0x514B7670, 0x4B767373, 0x416C6C20) + \
        bytes(header_size - 24) + body
chunk = {'vst2': own, 'aax': own[:-8], 'rtas': own[header_size:-8]}[kind]
files = {'effect-chunk': chunk, 'aax-state': chunk + trailer, 'rtas-state': rtas_state(chunk + trailer),
         'aax-controls': bytes([1, 1, 1, 1]) + b'l_0\0' + bytes(4), 'text': b'threshold = 0.3\n', 'empty': b''}
for name, content in files.items():
    open(folder + '/' + name, 'wb').write(content)
PY
case $kind in
vst2)
  refusals=("rtas-state:an RTAS host state:reply" "aax-controls:an AAX controls state:reply" \
    "text:no saved state at all:reply" "empty:an empty file:reply") ;;
aax)
  refusals=("effect-chunk:a VST 2 effect chunk:(-20008)" "rtas-state:an RTAS host state:(-20008)" \
    "text:no saved state at all:(-20008)" "empty:an empty file:(-20008)") ;;
rtas)
  refusals=("effect-chunk:a VST 2 effect chunk:size word" "aax-state:an AAX plug-in state:size word" \
    "text:no saved state at all:shorter than its header" "empty:an empty file:shorter than its header") ;;
esac
for refusal in "${refusals[@]}"; do
  IFS=: read -r file what reason <<<"$refusal"
  host "$load" "$plugin" "$work/$file"
  expect_failure "cannot load '.*$file': it is $what.*$reason" "$load of the file $file"
done

# An output that is an input, however it is spelt, is refused and the input stays as it was.
mkdir -p "$work/sub"
ln -s "$in" "$work/link.$ext"
ln "$in" "$work/hard.$ext"
for output in "$in" "./in.$ext" "sub/../in.$ext" "$work/link.$ext" "$work/hard.$ext"; do
  (cd "$work" && host render "$plugin" "$in" "$output"; echo "$status" >"$work/status")
  status=$(cat "$work/status")
  expect_failure "is the input" "render over the input as '$output'"
  cmp -s "$work/original" "$in" || fail "render over the input as '$output': the input changed"
done
cp "$plugin" "$work/plugin-copy"
host "$save" "$work/plugin-copy" "$work/plugin-copy"
expect_failure "is the input" "$save over the plug-in"
cmp -s "$plugin" "$work/plugin-copy" || fail "$save over the plug-in: the plug-in changed"

# A folder where a file belongs: one line, exit 1, never an exception.
host "$load" "$plugin" "$work/sub"
expect_failure "folder" "$load of a folder"
host render "$plugin" "$work/sub" "$work/out.$ext"
expect_failure "folder" "render of a folder"
if [ ${#raw[@]} -gt 0 ]; then
  host render "$plugin" "$work/sub" "$work/out.raw" "${raw[@]}"
  expect_failure "folder" "render of a folder as a raw file"
fi

# Every host says what it rendered in the same words.
host render "$plugin" "$in" "$work/out.$ext"
expect_status 0 "render"
grep -qE "^rendered 2000 frames, 2 in, 2 out, at 44100 Hz \(.*\) -> .*out\.$ext$" "$work/out" ||
  fail "render: no summary in: $(cat "$work/out")"

# A write that fails part way (here at a file-size limit) leaves the old file as it was, and nothing beside it.
mkdir -p "$work/limited"
for what in render save; do
  rm -f "$work/limited/"* "$work/limited/".[!.]*
  if [ $what = render ]; then
    printf 'old output' >"$work/limited/out.$ext"
    (trap '' XFSZ; ulimit -f 8; host render "$plugin" "$in" "$work/limited/out.$ext"; echo "$status" >"$work/status")
  else
    printf 'old output' >"$work/limited/out.$ext"
    (trap '' XFSZ; ulimit -f 1; host "$save" "$plugin" "$work/limited/out.$ext"; echo "$status" >"$work/status")
  fi
  status=$(cat "$work/status")
  expect_failure "left as it was" "$what at a file-size limit"
  [ "$(cat "$work/limited/out.$ext")" = 'old output' ] || fail "$what at a file-size limit: the old file was replaced"
  [ "$(ls -A "$work/limited" | wc -l)" -eq 1 ] || fail "$what at a file-size limit: left $(ls -A "$work/limited")"
done

# No arguments at all: the reason and the usage, as for any malformed command line.
host
expect_malformed "no command given" "no arguments"
grep -q '^usage:' "$work/err" || fail "no arguments: no usage in: $(cat "$work/err")"
# A save says which file it wrote.
host "$save" "$plugin" "$work/named-state"
expect_status 0 "$save"
grep -qF "$work/named-state" "$work/out" || fail "$save: does not name the file it wrote: $(cat "$work/out")"
# edit writes its screenshot as a PNG image: a name that says otherwise is refused before a window opens.
if [ "$kind" != rtas ]; then
  host edit "$plugin" --screenshot "$work/shot.jpg"
  expect_malformed "ends in .png" "edit --screenshot shot.jpg"
  [ -e "$work/shot.jpg" ] && fail "edit --screenshot shot.jpg: a file was written"
fi

# Devices, FIFOs and sockets exist only as Linux knows them (Wine's programs see them otherwise).
if ! $windows; then
  # An output that names a FIFO, a device or a socket goes straight into it, or is refused in one line; the node is
  # never replaced by a file. The FIFO's reader gets what a file would hold.
  mkdir -p "$work/nodes"
  # In the background, whatever comes through the FIFO into a file.
  start_reader() { # fifo file
    timeout 300 cat "$1" >"$2" &
    reader=$!
  }
  # Once the host is done, a reader that got nothing is let go (end of file); one whose FIFO was replaced waits on a
  # node nobody can open any more, and is stopped.
  finish_reader() { # fifo
    if [ -p "$1" ]; then { :; } 4<>"$1"; else kill "$reader" 2>/dev/null; fi
    wait "$reader" 2>/dev/null
  }
  fifo=$work/nodes/fifo.au
  mkfifo "$fifo"
  start_reader "$fifo" "$work/through-fifo"
  host "$save" "$plugin" "$fifo"
  finish_reader "$fifo"
  expect_status 0 "$save into a FIFO"
  [ -p "$fifo" ] || fail "$save into a FIFO: the FIFO was replaced"
  cmp -s "$work/through-fifo" "$work/own-state" || fail "$save into a FIFO: its reader did not get the state"
  # A format that streams, into the FIFO; its samples are those of a render to a file (a pipe's header leaves the
  # length open, so only the samples are compared).
  host render "$plugin" "$in" "$work/to-file.au"
  start_reader "$fifo" "$work/through-fifo"
  host render "$plugin" "$in" "$fifo"
  finish_reader "$fifo"
  expect_status 0 "render .au into a FIFO"
  [ -p "$fifo" ] || fail "render .au into a FIFO: the FIFO was replaced"
  cmp -s <(tail -c 16000 "$work/through-fifo") <(tail -c 16000 "$work/to-file.au") ||
    fail "render .au into a FIFO: its reader did not get the render"
  # Raw floats into the FIFO: what a file gets, byte for byte.
  if [ ${#raw[@]} -gt 0 ]; then
    make_audio raw "$work/in-floats.raw" 2 2000
    host render "$plugin" "$work/in-floats.raw" "$work/to-file.raw" "${raw[@]}"
    start_reader "$fifo" "$work/through-fifo"
    host render "$plugin" "$work/in-floats.raw" "$fifo" "${raw[@]}"
    finish_reader "$fifo"
    expect_status 0 "render --raw into a FIFO"
    cmp -s "$work/through-fifo" "$work/to-file.raw" || fail "render --raw into a FIFO: its reader did not get the render"
  fi
  # WAV finishes its header last, by going back to it: refused into a FIFO, in one line.
  mkfifo "$work/nodes/fifo.wav"
  start_reader "$work/nodes/fifo.wav" "$work/through-fifo"
  host render "$plugin" "$in" "$work/nodes/fifo.wav"
  finish_reader "$work/nodes/fifo.wav"
  expect_failure "pipe" "render .wav into a FIFO"
  [ -p "$work/nodes/fifo.wav" ] || fail "render .wav into a FIFO: the FIFO was replaced"
  # A socket cannot be opened as a file: refused, and left a socket.
  python3 -c "import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])" "$work/nodes/listening"
  host "$save" "$plugin" "$work/nodes/listening"
  expect_failure "cannot write" "$save into a socket"
  [ -S "$work/nodes/listening" ] || fail "$save into a socket: the socket was replaced"
  # A private null device (not the machine's): written into, and still a device. Only root may make one.
  if mknod "$work/nodes/null.wav" c 1 3 2>/dev/null; then
    host "$save" "$plugin" "$work/nodes/null.wav"
    expect_status 0 "$save into a device"
    host render "$plugin" "$in" "$work/nodes/null.wav"
    expect_status 0 "render into a device"
    [ -c "$work/nodes/null.wav" ] || fail "outputs into a device: the device was replaced"
  else
    echo "$name: skipped the outputs into a device: mknod is not permitted here"
  fi
  [ "$(ls -A "$work/nodes" | grep -c '\.part$')" -eq 0 ] || fail "outputs into nodes: left $(ls -A "$work/nodes")"

  # A render stopped by SIGINT, SIGTERM or SIGHUP keeps the old output, leaves nothing beside it, and ends as the
  # signal ends a program. Its input is a FIFO that never ends (its header claims more than is sent), so the render
  # is still waiting for audio when it is stopped.
  mkdir -p "$work/stopped"
  mkfifo "$work/stopped/in.wav"
  for signal in INT TERM HUP; do
    printf 'old output' >"$work/stopped/out.wav"
    (
      exec 3<>"$work/stopped/in.wav"
      python3 -c "
import math, os, struct
frames = 8192
header = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 0x7FFFFFF0, b'WAVE', b'fmt ', 16, 1, 2, 44100, 44100 * 4, 4, 16,
                     b'data', 0x7FFFFFC0)
data = struct.pack('<%dh' % (2 * frames), *(int(16000 * math.sin(0.05 * (i // 2))) for i in range(2 * frames)))
os.write(3, header + data)"
      # A job of its own, so that it takes SIGINT as it would from a terminal (a script's background job ignores it).
      set -m
      "${runner[@]}" "$hostprog" render "$plugin" "$work/stopped/in.wav" "$work/stopped/out.wav" \
        >/dev/null 2>"$work/err" </dev/null &
      pid=$!
      for _ in $(seq 600); do
        part=$(ls -A "$work/stopped" | grep '\.part$' | head -n 1)
        [ -n "$part" ] && [ -s "$work/stopped/$part" ] && break
        sleep 0.1
      done
      kill -s "$signal" "$pid"
      wait "$pid"
      echo $? >"$work/status"
    ) 2>/dev/null
    status=$(cat "$work/status")
    expect_status $((128 + $(kill -l "$signal"))) "render stopped by SIG$signal"
    [ "$(cat "$work/stopped/out.wav")" = 'old output' ] || fail "render stopped by SIG$signal: the old output was replaced"
    [ "$(ls -A "$work/stopped" | grep -c '\.part$')" -eq 0 ] ||
      fail "render stopped by SIG$signal: left $(ls -A "$work/stopped")"
    rm -f "$work/stopped/".*.part
  done
fi

if [ "$ext" = wav ]; then
  # Audio above full scale in a format of integers: clipped to full scale, the file written whole, and one warning
  # line with the count. FLAC where the build's libsndfile has it; VOC holds 16-bit integers on every build.
  for clipped in clip.flac clip.voc; do
    host render "$plugin" "$in" "$work/$clipped" "$setting" "$makeup=1"
    [ "$clipped" = clip.flac ] && [ "$status" -eq 1 ] && grep -q "audio format" "$work/err" && continue
    expect_status 0 "render above full scale to $clipped"
    [ "$(grep -c "warning: [0-9]* samples were above full scale and clipped" "$work/err")" -eq 1 ] &&
      [ "$(wc -l <"$work/err")" -eq 1 ] || fail "render above full scale to $clipped: not one warning: $(cat "$work/err")"
    host render "$plugin" "$work/$clipped" "$work/clip-back.wav"
    grep -q "^rendered 2000 frames" "$work/out" || fail "render above full scale to $clipped: not whole: $(cat "$work/out" "$work/err")"
  done
  # Within full scale nothing is clipped, and nothing is said.
  host render "$plugin" "$in" "$work/quiet.voc" "$setting" "$makeup=0"
  expect_status 0 "render within full scale to quiet.voc"
  [ -s "$work/err" ] && fail "render within full scale to quiet.voc: $(cat "$work/err")"

  # The output's extension names its format; where libsndfile writes none under it, the name is refused.
  for bad in out.txt rendered; do
    host render "$plugin" "$in" "$work/$bad"
    expect_failure "audio format" "render to $bad"
    [ -e "$work/$bad" ] && fail "render to $bad: a file was written"
  done
  host render "$plugin" "$in" "$work/out.aiff"
  expect_status 0 "render to out.aiff"
  [ "$(head -c 4 "$work/out.aiff")" = FORM ] || fail "render to out.aiff: not an AIFF file"
  # FLAC where the build's libsndfile has it (the Windows builds' has not): never a WAV under its name.
  host render "$plugin" "$in" "$work/out.flac"
  if [ "$status" -eq 0 ]; then
    [ "$(head -c 4 "$work/out.flac")" = fLaC ] || fail "render to out.flac: not a FLAC file"
  else
    expect_failure "audio format" "render to out.flac"
  fi

  # A file cut short renders what it holds, with a warning.
  head -c $((44 + 2 * 2 * 1500 + 3)) "$in" >"$work/cut.wav"
  host render "$plugin" "$work/cut.wav" "$work/cut-out.wav"
  expect_status 0 "render of a cut-short file"
  grep -q "^$name: warning: .*ends before" "$work/err" || fail "render of a cut-short file: no warning: $(cat "$work/err")"
  [ "$(wav_frames "$work/cut-out.wav")" = 1500 ] || fail "render of a cut-short file: not the 1500 frames it holds"

  # A header that names no rate: what is wrong, in a user's words.
  python3 -c "import sys; d = bytearray(open(sys.argv[1], 'rb').read()); d[24:28] = bytes(4); open(sys.argv[2], 'wb').write(d)" \
    "$in" "$work/rate0.wav"
  host render "$plugin" "$work/rate0.wav" "$work/out.wav"
  expect_failure "sample rate or a channel count of 0" "render of a file whose rate is 0"

  # More than two channels are refused.
  make_audio wav "$work/three.wav" 3 100
  host render "$plugin" "$work/three.wav" "$work/out.wav"
  expect_failure "3 channels" "render of three channels"

  # Names outside the ANSI code page, on Windows through the wide calls.
  cp "$in" "$work/音.wav"
  host render "$plugin" "$work/音.wav" "$work/音-out.wav"
  expect_status 0 "render of 音.wav to 音-out.wav"
  [ -s "$work/音-out.wav" ] || fail "render of 音.wav: no 音-out.wav"
fi

case $kind in
vst2)
  host info "$plugin"
  expect_status 0 "info"
  grep -qx 'programs        1 (the host sees 1 program; the bank holds 48)' "$work/out" ||
    fail "info: programs line: $(grep '^programs' "$work/out")"
  # A plug-in at a path outside the ANSI code page.
  mkdir -p "$work/音"
  cp "$plugin" "$work/音/"
  host info "$work/音/$(basename "$plugin")"
  expect_status 0 "info of a plug-in in the folder 音"
  ;;
aax)
  effect_file="Qor Kalvenor.so"
  $windows && effect_file="Qor Kalvenor.dll"
  make_audio wav "$work/in48.wav" 2 3000 48000
  # The same samples as raw floats, as libsndfile scales 16-bit ones.
  python3 -c "
import struct, sys, wave
w = wave.open(sys.argv[1]); d = w.readframes(w.getnframes()); n = len(d) // 2
open(sys.argv[2], 'wb').write(struct.pack('<%df' % n, *(v / 32768.0 for v in struct.unpack('<%dh' % n, d))))" \
    "$work/in48.wav" "$work/in48.raw"
  # The plug-in is told the audio's own rate (the file's, or --rate for a raw one): at 48000 Hz its render equals
  # vst2host's of the same samples, bit for bit.
  if [ -n "${QOR_VST2HOST:-}" ]; then
    host render "$plugin" "$work/in48.wav" "$work/aax48.wav"
    expect_status 0 "render at 48000 Hz"
    grep -q "at 48000 Hz" "$work/out" || fail "render at 48000 Hz: $(cat "$work/out")"
    aaxhost=$hostprog hostprog=$QOR_VST2HOST
    host render "$(dirname "$plugin")/$effect_file" "$work/in48.wav" "$work/vst48.wav" --block 512
    hostprog=$aaxhost
    expect_status 0 "vst2host render at 48000 Hz"
    # The samples, not the headers: a float WAV's PEAK chunk carries the time it was written.
    wav_data "$work/aax48.wav" >"$work/aax48.data"
    wav_data "$work/vst48.wav" >"$work/vst48.raw"
    cmp -s "$work/aax48.data" "$work/vst48.raw" || fail "render at 48000 Hz: differs from vst2host's"
    host render "$plugin" "$work/in48.raw" "$work/aax48.raw" --raw --rate 48000
    expect_status 0 "render --raw --rate 48000"
    cmp -s "$work/aax48.raw" "$work/vst48.raw" || fail "render --raw --rate 48000: differs from vst2host's"
  fi

  # No output may replace what the run loads: the effect inside the plug-in's bundle (a copy of it here).
  bundle=$work/bundle.aaxplugin
  cp -r "$(dirname "$(dirname "$(dirname "$plugin")")")" "$bundle"
  bundled=$bundle/Contents/x64/$(basename "$plugin")
  effect=$bundle/Contents/x64/$effect_file
  cp "$effect" "$work/effect-copy"
  host save-state "$bundled" "$effect"
  expect_failure "this run loads" "save-state onto the bundle's effect"
  host render "$bundled" "$work/in48.raw" "$effect" --raw
  expect_failure "this run loads" "render onto the bundle's effect"
  cmp -s "$effect" "$work/effect-copy" || fail "an output onto the bundle's effect: the effect changed"

  # Without its effect the plug-in lives on (exit 0) and the audio passes unprocessed; the user reads why in one line
  # that names the effect file. Under Wine the plug-in shows a message box, which the host must close, not wait on.
  rm "$effect"
  runner=(timeout 300 "${runner[@]}")
  for command in "describe" "render"; do
    if [ $command = render ]; then host render "$bundled" "$work/in48.raw" "$work/dry.raw" --raw; else host describe "$bundled"; fi
    expect_status 0 "$command without the effect"
    { [ "$(wc -l <"$work/err")" -eq 1 ] &&
      grep -q "^aaxhost: warning: the plug-in could not load its effect '.*$effect_file' .*the audio passes through unprocessed" "$work/err"; } ||
      fail "$command without the effect: not one line that says so: $(cat "$work/err")"
  done
  cmp -s "$work/in48.raw" "$work/dry.raw" || fail "render without the effect: the audio did not pass unprocessed"
  runner=("${runner[@]:2}")

  host render "$plugin" "$in" "$work/out.wav" --rate 48000
  expect_malformed "--rate is for --raw files" "--rate without --raw"
  # A stereo file to a configuration that takes one channel in.
  for config in 0 1; do
    host render "$plugin" "$in" "$work/out.wav" --config $config
    expect_failure "is stereo" "stereo file to --config $config"
  done
  make_audio wav "$work/mono.wav" 1 500
  host render "$plugin" "$work/mono.wav" "$work/mono-out.wav" --config 1
  expect_status 0 "mono file to --config 1"
  grep -q '^rendered 500 frames, 1 in, 2 out,' "$work/out" || fail "mono to --config 1: $(cat "$work/out")"
  # A program chosen for the controls-state chunk is in it.
  host save-state "$plugin" "$work/elck-default" --chunk elck
  host save-state "$plugin" "$work/elck-program" --chunk elck --program 3
  expect_status 0 "save-state --chunk elck --program 3"
  cmp -s "$work/elck-default" "$work/elck-program" && fail "save-state --chunk elck --program 3: the default state"
  # A controls state that ends inside its last entry is refused as cut short: the plug-in would take the entries
  # before the cut and leave the rest at their defaults. Cut inside a name, inside a value, one byte short; then
  # states made by hand: a text value whole and cut, and an entry of a type whose size nobody knows, which ends the
  # reading and is no cut.
  [ "$(stat -c %s "$work/elck-default")" -eq 204 ] || fail "save-state --chunk elck: not 204 bytes"
  for length in 6 8 102 203; do
    head -c $length "$work/elck-default" >"$work/elck-cut"
    host load-state "$plugin" "$work/elck-cut" --chunk elck
    expect_failure "cannot load '.*elck-cut': it is cut short: its last entry runs past the end" \
      "load-state --chunk elck of its first $length bytes"
  done
  python3 - "$work" <<'PY'
import sys
magic = bytes([1, 1, 1, 1])
for name, content in (('text-whole', magic + b'r_x\0abc\0'), ('text-cut', magic + b'r_x\0abc'),
                      ('untyped', magic + b'x_1\0' + b'd_8\0' + bytes(8))):
    open(sys.argv[1] + '/elck-' + name, 'wb').write(content)
PY
  for made in text-whole:0 text-cut:1 untyped:0; do
    host load-state "$plugin" "$work/elck-${made%:*}" --chunk elck
    if [ "${made#*:}" = 1 ]; then
      expect_failure "it is cut short" "load-state --chunk elck of elck-${made%:*}"
    else
      expect_status 0 "load-state --chunk elck of elck-${made%:*}"
    fi
  done
  host load-state "$plugin" "$work/elck-default" --chunk elck
  expect_status 0 "load-state --chunk elck of a whole controls state"
  # The editor session applies --program and --param; a screenshot it cannot write fails it with exit 1, and so does
  # a session that ends before the screenshot is due (--after ms). All sessions run under one X server, each with its
  # files: xvfb-run now and then fails its own clean-up (exit 5) after a short-lived program.
  if ! $windows && command -v xvfb-run >/dev/null; then
    # Under LeakSanitizer: the caches fontconfig and cairo keep for the life of the process are no leak of ours.
    suppressions=$(cd "$(dirname "$0")/../../.." && pwd)/tests/gui/lsan.supp
    mkfifo "$work/nodes/shot.png"
    start_reader "$work/nodes/shot.png" "$work/shot-through-fifo"
    LSAN_OPTIONS="suppressions=$suppressions:fast_unwind_on_malloc=0:print_suppressions=0" \
      xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        hostprog=$0 plugin=$1 work=$2
        edit() { # name options...
          local name=$1; shift
          "$hostprog" edit "$plugin" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
          echo $? >"$work/$name.status"
        }
        edit unwritable --param 8=0.1 --duration 1500 --screenshot "$work/no/such/folder/shot.png"
        edit early --screenshot "$work/early.png" --after 100 --duration 800
        edit late --screenshot "$work/late.png" --after 1000 --duration 300
        edit fifo --screenshot "$work/nodes/shot.png" --after 100 --duration 800' "$hostprog" "$plugin" "$work" </dev/null
    finish_reader "$work/nodes/shot.png"
    session() { # name: its output, errors and exit code as host() leaves them
      cp "$work/$1.out" "$work/out" 2>/dev/null
      cp "$work/$1.err" "$work/err" 2>/dev/null
      status=$(cat "$work/$1.status" 2>/dev/null || echo 99)
    }
    session unwritable
    expect_failure "screenshot" "edit with a screenshot it cannot write"
    grep '^parameter 8 ' "$work/out" >"$work/edited"
    host describe "$plugin"
    grep -q '^parameter 8 ' "$work/edited" && ! grep -qxFf "$work/edited" "$work/out" ||
      fail "edit --param 8=0.1: the threshold left as it was: $(cat "$work/edited")"
    session early
    expect_status 0 "edit --after 100 --duration 800"
    [ -s "$work/early.png" ] || fail "edit --after 100 --duration 800: no screenshot"
    session late
    expect_failure "closed before the screenshot was due" "edit --after 1000 --duration 300"
    [ -e "$work/late.png" ] && fail "edit --after 1000 --duration 300: a screenshot was written"
    session fifo
    expect_status 0 "edit --screenshot into a FIFO"
    [ -p "$work/nodes/shot.png" ] || fail "edit --screenshot into a FIFO: the FIFO was replaced"
    [ "$(head -c 4 "$work/shot-through-fifo" | tail -c 3)" = PNG ] ||
      fail "edit --screenshot into a FIFO: its reader got no PNG image"
  fi
  ;;
rtas)
  host render "$plugin" "$in" "$work/out.wav" --rate 48000
  expect_malformed "--rate is for --raw files" "--rate without --raw"
  # A stereo file to a type that takes one channel in.
  for type in Kvmm Kvas; do
    host render "$plugin" "$in" "$work/out.wav" --type $type
    expect_failure "is stereo" "stereo file to --type $type"
  done
  make_audio wav "$work/mono.wav" 1 500
  host render "$plugin" "$work/mono.wav" "$work/mono-out.wav" --type Kvms
  expect_status 0 "mono file to --type Kvms"
  grep -q '^rendered 500 frames, 1 in, 2 out,' "$work/out" || fail "mono to --type Kvms: $(cat "$work/out")"
  # The plug-in is told the audio's own rate (the file's, or --rate for a raw one): the same samples at 48000 Hz
  # render otherwise than at 44100 Hz, and alike from a file and from raw floats.
  make_audio wav "$work/in48.wav" 2 3000 48000
  make_audio wav "$work/in44.wav" 2 3000 44100
  python3 -c "
import struct, sys, wave
w = wave.open(sys.argv[1]); d = w.readframes(w.getnframes()); n = len(d) // 2
open(sys.argv[2], 'wb').write(struct.pack('<%df' % n, *(v / 32768.0 for v in struct.unpack('<%dh' % n, d))))" \
    "$work/in48.wav" "$work/in48.raw"
  for rate in 48 44; do
    host render "$plugin" "$work/in$rate.wav" "$work/out$rate.wav"
    expect_status 0 "render at ${rate}xxx Hz"
    wav_data "$work/out$rate.wav" >"$work/out$rate.data"
  done
  grep -q "at 44100 Hz" "$work/out" || fail "render at 44100 Hz: $(cat "$work/out")"
  cmp -s "$work/out48.data" "$work/out44.data" && fail "render at 48000 Hz: the same as at 44100 Hz"
  host render "$plugin" "$work/in48.raw" "$work/out48.raw" --raw --rate 48000
  expect_status 0 "render --raw --rate 48000"
  grep -q "at 48000 Hz" "$work/out" || fail "render --raw --rate 48000: $(cat "$work/out")"
  cmp -s "$work/out48.raw" "$work/out48.data" || fail "render --raw --rate 48000: not the render of the 48000 Hz file"
  # The raw files' channels are the type's.
  make_audio raw "$work/mono.raw" 1 500
  host render "$plugin" "$work/mono.raw" "$work/kvms.raw" --type Kvms --raw
  expect_status 0 "render Kvms --raw"
  grep -q '^rendered 500 frames, 1 in, 2 out,' "$work/out" || fail "render Kvms --raw: $(cat "$work/out")"
  [ "$(stat -c %s "$work/kvms.raw")" -eq 4000 ] || fail "render Kvms --raw: not 500 stereo frames"
  cp "$work/mono.raw" "$work/音.raw"
  host render "$plugin" "$work/音.raw" "$work/音-out.raw" --type Kvas --raw
  expect_status 0 "render of 音.raw"
  [ -s "$work/音-out.raw" ] || fail "render of 音.raw: no 音-out.raw"
  ;;
esac

# The bridges' compressor runs at the audio's own rate from 32000 to 200000 Hz only (the plug-ins tell it 44100 Hz
# outside 15000 to 200000, and it takes 44100 below 32000 itself): outside, one warning line says so, and the audio
# is rendered all the same at its rate.
if [ "$kind" != vst2 ]; then
  make_audio raw "$work/rates.raw" 2 300
  for rate in 8000:1 22050:1 31999:1 32000:0 96000:0 200000:0 200001:1 384000:1; do
    host render "$plugin" "$work/rates.raw" "$work/rates-out.raw" --raw --rate "${rate%:*}"
    expect_status 0 "render --raw --rate ${rate%:*}"
    grep -q "^rendered 300 frames, 2 in, 2 out, at ${rate%:*} Hz" "$work/out" ||
      fail "render --raw --rate ${rate%:*}: $(cat "$work/out")"
    warning="^$name: warning: the plug-in takes 32000 to 200000 Hz; audio at ${rate%:*} Hz is compressed as if at 44100 Hz"
    if [ "${rate#*:}" = 1 ]; then
      { [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "$warning" "$work/err"; } ||
        fail "render --raw --rate ${rate%:*}: not one warning line: $(cat "$work/err")"
    else
      [ -s "$work/err" ] && fail "render --raw --rate ${rate%:*}: $(cat "$work/err")"
    fi
  done
fi

[ "$failures" -eq 0 ] || exit 1
echo "$name: all checks passed"
