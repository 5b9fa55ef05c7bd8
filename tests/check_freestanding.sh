#!/usr/bin/env bash
# The program's own files must build freestanding, as they do for DOS: no exceptions, no RTTI, no
# floating-point registers, and nothing from outside but the platform's services (and the memory
# helpers a compiler may call on its own).
# Usage: check_freestanding.sh COMPILER SOURCE_DIR
set -euo pipefail
compiler=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for source in "$source_dir"/promo/*.cpp "$source_dir"/promo/data/*.cpp; do
  "$compiler" -std=c++20 -I"$source_dir" -ffreestanding -fno-exceptions -fno-rtti \
    -fno-asynchronous-unwind-tables -mno-sse -mno-mmx -O2 \
    -c "$source" -o "$work/$(basename "$source" .cpp).o"
done
ld -r "$work"/*.o -o "$work/promo.o"
foreign=$(nm -C -u "$work/promo.o" | awk '{ $1 = ""; print substr($0, 2) }' |
  grep -v -E '^(platform::|memcpy$|memmove$|memset$)' || true)
if [ -n "$foreign" ]; then
  echo "promo/ needs more than the platform gives it:" >&2
  echo "$foreign" >&2
  exit 1
fi
echo "promo/ builds freestanding and needs only the platform's services"
