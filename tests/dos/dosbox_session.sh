# Sourced by the DOS tests and the DOS benchmark: runs a batch file of DOS commands in one unattended
# DOSBox session, on a private drive C: in a temporary folder. DOSBox itself always exits 0, so what
# happened comes back through files the DOS side writes there.

# Exit code that CTest counts as a skip.
readonly kSkipped=77

# require_tools TOOL...: skips the test when a tool is missing here, fails when it is missing on CI,
# where scripts/install-deps has put it in place.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null && continue
    if [ -n "${CI:-}" ]; then
      echo "FAIL: $tool is not installed (scripts/install-deps installs it)" >&2
      exit 1
    fi
    echo "SKIPPED: $tool is not installed; scripts/install-deps installs it" >&2
    exit "$kSkipped"
  done
}

# new_drive FILE...: makes the folder that DOSBox mounts as C: in $drive, with the files in it, and
# removes it (and anything started with it) when the script ends.
new_drive() {
  drive=$(mktemp -d)
  background_pids=()
  trap 'for pid in "${background_pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$drive"' EXIT
  cp "$@" "$drive"/
}

# write_batch LINE...: C:\RUN.BAT with those lines (CR LF, as DOS wants them), then the end of the
# session.
write_batch() {
  local line
  : >"$drive/RUN.BAT"
  for line in "$@" exit; do printf '%s\r\n' "$line" >>"$drive/RUN.BAT"; done
}

# write_config CYCLES [MACHINE]: a private configuration, all sound off.
write_config() {
  cat >"$drive/dosbox.conf" <<CONF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=${2:-svga_s3}
memsize=16
[cpu]
core=auto
cycles=$1
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[joystick]
joysticktype=none
[autoexec]
CONF
}

# dosbox_session TIMEOUT_SECONDS: runs C:\RUN.BAT, at full speed unless write_config was called
# first, in a window on $DISPLAY if the caller has set SDL_VIDEODRIVER=x11, else with no display.
dosbox_session() {
  [ -f "$drive/dosbox.conf" ] || write_config max
  HOME="$drive" SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER=dummy timeout "$1" \
    dosbox -conf "$drive/dosbox.conf" -c "mount c \"$drive\"" -c "c:" -c "run" >"$drive/dosbox.log" 2>&1
}

# run_dosbox [TIMEOUT_SECONDS]: dosbox_session, failing the test if it does not end by itself.
run_dosbox() {
  if ! dosbox_session "${1:-240}"; then
    echo "FAIL: the DOSBox session did not end by itself; its log:" >&2
    cat "$drive/dosbox.log" >&2
    exit 1
  fi
}

# batch_exit_code PROGRAM FILE: batch lines that run PROGRAM and write its exit code, 0 or 1 or
# "2 or more", to FILE (if errorlevel N is true for N and above; a redirection on an if line would
# create the file whatever the test says).
batch_exit_code() {
  local label=${2%%.*}
  printf '%s\n' "$1" \
    "if errorlevel 2 goto ${label}2" "if errorlevel 1 goto ${label}1" \
    "echo 0 > $2" "goto ${label}end" \
    ":${label}1" "echo 1 > $2" "goto ${label}end" \
    ":${label}2" "echo 2 or more > $2" \
    ":${label}end"
}

# dos_file NAME: what the DOS side wrote to C:\NAME, with DOS's line ends and trailing spaces
# taken off; empty if the file is not there. DOS writes names in capitals.
dos_file() {
  local path="$drive/${1^^}"
  [ -f "$path" ] || return 0
  tr -d '\r' <"$path" | sed 's/ *$//'
}

# start_xvfb: a private X server for a session that needs a real window; sets DISPLAY.
start_xvfb() {
  local display
  for display in $(shuf -i 200-899 -n 20); do
    [ -e "/tmp/.X$display-lock" ] && continue
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$drive/xvfb.log" 2>&1 &
    local pid=$!
    local attempt
    for attempt in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      if DISPLAY=":$display" xdpyinfo >/dev/null 2>&1; then
        background_pids+=("$pid")
        export DISPLAY=":$display"
        return 0
      fi
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
  done
  echo "FAIL: could not start Xvfb" >&2
  exit 1
}
