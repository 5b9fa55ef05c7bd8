#!/usr/bin/env bash
# On a machine without a VGA, promo.com refuses to start: one line on the screen (its standard error),
# exit code 1, and the text screen left as it was (DOSBox's greeting is still on it: no mode was set).
# Usage: no_vga.sh DOS_BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/dosbox_session.sh"
dos_build=$1

require_tools dosbox
new_drive "$dos_build"/{promo,textshot}.com
mapfile -t promo < <(batch_exit_code promo exit.txt)
write_batch "@echo off" "${promo[@]}" "textshot > screen.txt"
write_config max ega
run_dosbox

if [ "$(dos_file exit.txt)" != 1 ]; then
  echo "FAIL: promo.com on an EGA: exit code '$(dos_file exit.txt)', expected 1" >&2
  exit 1
fi
message="promo: needs a VGA display adapter"
if ! dos_file screen.txt | grep -qxF "$message"; then
  echo "FAIL: the screen after promo.com on an EGA does not show '$message' on a line of its own:" >&2
  dos_file screen.txt >&2
  exit 1
fi
if ! dos_file screen.txt | grep -q "Welcome to DOSBox"; then
  echo "FAIL: promo.com on an EGA cleared the screen" >&2
  exit 1
fi
echo "on an EGA: '$message', exit code 1, screen untouched"
