#!/usr/bin/env bash
# A keystroke already queued when the promo starts ends it at the first test: the graphics mode is
# set and the palette loaded, nothing is drawn (the picture is the host's after 0 steps), the exit
# code is 0, and the keystroke, that one only, is still queued for the program run next.
# Usage: stuffed_key.sh PROMO_CAPTURE DOS_BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/dosbox_session.sh"
host_capture=$1
dos_build=$2

require_tools dosbox
new_drive "$dos_build"/{promo,promocap,keystuff,keyread}.com
"$host_capture" --steps 0 --raw "$drive/host.raw"
mapfile -t promo < <(batch_exit_code promo exit1.txt)
mapfile -t capture < <(batch_exit_code "promocap dos.raw" exit2.txt)
write_batch keystuff "${promo[@]}" "keyread > key1.txt" keyread "keyread > key2.txt" \
  keystuff "${capture[@]}" "keyread > key3.txt" "keyread > key4.txt"
run_dosbox

status=0
expect() {
  local file=$1 expected=$2 what=$3
  if [ "$(dos_file "$file")" != "$expected" ]; then
    echo "FAIL: $what: '$(dos_file "$file")', expected '$expected'" >&2
    status=1
  fi
}
expect exit1.txt 0 "promo.com exit code"
expect key1.txt "KEY 3920" "the BIOS buffer after promo.com"
expect key2.txt NONE "the BIOS buffer after its keystroke was read"
expect exit2.txt 0 "promocap.com exit code"
expect key3.txt "KEY 3920" "the BIOS buffer after promocap.com"
expect key4.txt NONE "the BIOS buffer after its keystroke was read"
if ! cmp -s "$drive/host.raw" "$drive/DOS.RAW"; then
  echo "FAIL: with a keystroke queued before the start, the picture is not the host's after 0 steps" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "a keystroke queued before the start: nothing drawn, exit code 0, keystroke left queued"
exit "$status"
