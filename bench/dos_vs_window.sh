#!/usr/bin/env bash
# Prints figures for promo.com: its size, and side by side in one run on one private X server,
# DOSBox (its default cycles) running promo.com in its window against the window host `promo`:
# CPU time per 10 s of running, peak resident memory, start to first frame, key to exit.
# Usage: bench/dos_vs_window.sh [PROMO_WINDOW_BINARY]
#   promo.com comes from build/dos (cmake --preset dos && cmake --build --preset dos). Without a
#   window binary only the DOS side is measured.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/dos/dosbox_session.sh

promo_com=build/dos/promo.com
window_promo=${1:-}
[ -f "$promo_com" ] || { echo "dos_vs_window: no $promo_com; build the dos preset first" >&2; exit 1; }
if [ -n "$window_promo" ] && [ ! -x "$window_promo" ]; then
  echo "dos_vs_window: $window_promo is not an executable" >&2
  exit 1
fi
for tool in dosbox Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "dos_vs_window: needs $tool (scripts/install-deps)" >&2; exit 1; }
done
readonly kRunSeconds=10

now() { date +%s.%N; }
elapsed_ms() { awk -v from="$1" -v to="$2" 'BEGIN { printf "%.0f", (to - from) * 1000 }'; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_rss_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; fails after SECONDS.
wait_until() {
  local deadline
  deadline=$(awk -v now="$(now)" -v limit="$1" 'BEGIN { printf "%.3f", now + limit }')
  shift
  until "$@"; do
    if awk -v now="$(now)" -v deadline="$deadline" 'BEGIN { exit !(now > deadline) }'; then return 1; fi
    sleep 0.005
  done
}

# DOSBox names the running program in its window title, at once when it starts; the promo's first
# frame follows within one emulated frame. (The window is 640 x 400 in text mode too.)
dosbox_runs_promo() { xdotool search --name 'Program: +PROMO$' >/dev/null 2>&1; }
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# measure NAME PID START_TIME FIRST_FRAME_TEST: the first three figures of one side.
declare -A figure
measure() {
  local name=$1 pid=$2 started=$3 first_frame_test=$4
  wait_until 30 "$first_frame_test" || { echo "dos_vs_window: $name showed no frame" >&2; exit 1; }
  figure[$name,first_frame]="$(elapsed_ms "$started" "$(now)") ms"
  local ticks_before
  ticks_before=$(cpu_ticks "$pid")
  sleep "$kRunSeconds"
  local ticks_after
  ticks_after=$(cpu_ticks "$pid")
  figure[$name,cpu]=$(awk -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f s", ticks / hz }')
  figure[$name,rss]="$(( $(peak_rss_kib "$pid") / 1024 )) MiB"
}

new_drive "$promo_com"
start_xvfb

# DOSBox: the batch file runs promo.com, notes on the drive that it has ended, and ends the session.
write_batch promo "echo ended > ended.txt"
write_config auto
started=$(now)
HOME="$drive" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  dosbox -conf "$drive/dosbox.conf" -c "mount c \"$drive\"" -c "c:" -c "run" >"$drive/dosbox.log" 2>&1 &
dosbox_pid=$!
background_pids+=("$dosbox_pid")
measure dosbox "$dosbox_pid" "$started" dosbox_runs_promo
# The window is made anew at a mode change: found again here, after the promo's.
xdotool windowfocus --sync "$(xdotool search --name 'Program: +PROMO$' | head -n 1)"
key_sent=$(now)
xdotool key a
promo_com_ended() { [ -e "$drive/ENDED.TXT" ]; }
wait_until 30 promo_com_ended || { echo "dos_vs_window: promo.com did not end on the key" >&2; exit 1; }
figure[dosbox,key_to_exit]="$(elapsed_ms "$key_sent" "$(now)") ms"
wait_until 30 process_gone "$dosbox_pid" || { echo "dos_vs_window: DOSBox did not end" >&2; exit 1; }

if [ -n "$window_promo" ]; then
  started=$(now)
  "$window_promo" >"$drive/promo.log" 2>&1 &
  promo_pid=$!
  background_pids+=("$promo_pid")
  promo_window=
  promo_mapped() {
    promo_window=$(xdotool search --onlyvisible --pid "$promo_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$promo_window" ]
  }
  measure promo "$promo_pid" "$started" promo_mapped
  xdotool windowfocus --sync "$promo_window"
  key_sent=$(now)
  xdotool key a
  wait_until 30 process_gone "$promo_pid" || { echo "dos_vs_window: promo did not end on the key" >&2; exit 1; }
  figure[promo,key_to_exit]="$(elapsed_ms "$key_sent" "$(now)") ms"
else
  for key in first_frame cpu rss key_to_exit; do figure[promo,$key]="not measured"; done
fi

echo "promo.com: $(stat -c %s "$promo_com") bytes"
printf '%-28s %-42s %s\n' "" "DOSBox $(dosbox -version 2>/dev/null | grep -o 'version [0-9.-]*' | cut -d' ' -f2), promo.com" \
  "promo (window)${window_promo:+: $window_promo}"
printf '%-28s %-42s %s\n' "CPU time per ${kRunSeconds} s" "${figure[dosbox,cpu]}" "${figure[promo,cpu]}"
printf '%-28s %-42s %s\n' "peak resident memory" "${figure[dosbox,rss]}" "${figure[promo,rss]}"
printf '%-28s %-42s %s\n' "start to first frame" "${figure[dosbox,first_frame]}" "${figure[promo,first_frame]}"
printf '%-28s %-42s %s\n' "key to exit" "${figure[dosbox,key_to_exit]}" "${figure[promo,key_to_exit]}"
