#!/usr/bin/env bash
# The DOS build on DOSBox's BIOS and VGA leaves the very picture and palette that the host build
# leaves on the emulated PC, for a keystroke right after STEPS column steps: the 64,768 bytes of
# promocap.com against those of promo-capture --raw. The default palette of the host's emulated VGA
# is held to a real VGA BIOS's with them.
# Usage: capture_matches_host.sh PROMO_CAPTURE DOS_BUILD_DIR STEPS
set -euo pipefail
source "$(dirname "$0")/dosbox_session.sh"
host_capture=$1
dos_build=$2
steps=$3

require_tools dosbox
new_drive "$dos_build/promocap.com" "$dos_build/keyread.com"
"$host_capture" --steps "$steps" --raw "$drive/host.raw"
mapfile -t capture < <(batch_exit_code "promocap dos.raw $steps" exit.txt)
write_batch "${capture[@]}" "keyread > key.txt"
run_dosbox

status=0
if [ "$(dos_file exit.txt)" != 0 ]; then
  echo "FAIL: promocap exit code: $(dos_file exit.txt), expected 0" >&2
  status=1
fi
if [ "$(dos_file key.txt)" != "KEY 3920" ]; then
  echo "FAIL: the BIOS buffer after the run: '$(dos_file key.txt)', expected the scripted space bar 'KEY 3920'" >&2
  status=1
fi
if [ ! -f "$drive/DOS.RAW" ]; then
  echo "FAIL: promocap wrote no capture" >&2
  exit 1
fi
if ! cmp -s "$drive/host.raw" "$drive/DOS.RAW"; then
  differing=$( (cmp -l "$drive/host.raw" "$drive/DOS.RAW" 2>/dev/null || true) | wc -l)
  read -r first host_byte dos_byte < <(cmp -l "$drive/host.raw" "$drive/DOS.RAW" 2>/dev/null || true)
  echo "FAIL: after $steps steps the DOS capture ($(stat -c %s "$drive/DOS.RAW") bytes) differs from" \
       "the host's in $differing bytes" >&2
  if [ -n "${first:-}" ]; then
    offset=$((first - 1))
    if [ "$offset" -lt 64000 ]; then
      where="pixel x=$((offset % 320)) y=$((offset / 320))"
    else
      where="DAC entry $(((offset - 64000) / 3)) component $(((offset - 64000) % 3))"
    fi
    echo "first at $where: host $((8#$host_byte)), DOS $((8#$dos_byte))" >&2
  fi
  status=1
fi
[ "$status" -eq 0 ] && echo "after $steps steps: 64,768 bytes identical, exit code 0, keystroke left queued"
exit "$status"
