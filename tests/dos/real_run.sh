#!/usr/bin/env bash
# The plain promo.com, really run: DOSBox in a window on a private X server shows it, a key typed
# with xdotool while the graphics are up ends it, the exit code seen inside DOS is 0, and the
# program run next reads that very keystroke out of the BIOS buffer.
# Usage: real_run.sh DOS_BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/dosbox_session.sh"
dos_build=$1

require_tools dosbox Xvfb xdotool xdpyinfo
new_drive "$dos_build"/{promo,keyread}.com
mapfile -t promo < <(batch_exit_code promo exit.txt)
write_batch "${promo[@]}" "keyread > key.txt"
write_config max
start_xvfb
SDL_VIDEODRIVER=x11 dosbox_session 60 &
session=$!
background_pids+=("$session")

# DOSBox names the running program in its window title. (The window is 640 x 400 in text mode and
# in the 320 x 200 mode alike, and is made anew at a mode change.)
window=
for attempt in $(seq 200); do
  window=$(xdotool search --name 'Program: +PROMO$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAIL: DOSBox never ran promo.com; its log:" >&2
  cat "$drive/dosbox.log" >&2
  exit 1
fi
# At full speed the promo has drawn thousands of steps by then: the key comes while it draws.
sleep 0.5
window=$(xdotool search --name 'Program: +PROMO$' | head -n 1)
xdotool windowfocus --sync "$window" key a
if ! wait "$session"; then
  echo "FAIL: the DOSBox session did not end after the key; its log:" >&2
  cat "$drive/dosbox.log" >&2
  exit 1
fi

status=0
if [ "$(dos_file exit.txt)" != 0 ]; then
  echo "FAIL: promo.com exit code: '$(dos_file exit.txt)', expected 0" >&2
  status=1
fi
if [ "$(dos_file key.txt)" != "KEY 1E61" ]; then
  echo "FAIL: read after promo.com: '$(dos_file key.txt)', expected the key typed, 'KEY 1E61' (a)" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "typed a while promo.com drew: exit code 0, the keystroke left for keyread.com"
exit "$status"
