#!/usr/bin/env bash
# On a machine without a VGA, promo.com refuses to start: exit code 1, and the display left alone.
# Usage: no_vga.sh DOS_BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/dosbox_session.sh"
dos_build=$1

require_tools dosbox
new_drive "$dos_build"/{promo,keyread}.com
mapfile -t promo < <(batch_exit_code promo exit.txt)
write_batch "${promo[@]}" "keyread > key.txt"
write_config max ega
run_dosbox

if [ "$(dos_file exit.txt)" != 1 ]; then
  echo "FAIL: promo.com on an EGA: exit code '$(dos_file exit.txt)', expected 1" >&2
  exit 1
fi
echo "on an EGA: exit code 1"
