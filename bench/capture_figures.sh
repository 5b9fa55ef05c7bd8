#!/usr/bin/env bash
# Figures for promo-capture's GIFs: how long a recording takes and how big the file is, best of
# three runs each. The whole message once round is 4,095 column steps.
#   bench/capture_figures.sh [PROMO_CAPTURE]    (default: the default preset's build)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/default/tools/promo-capture}
[ -x "$tool" ] || { echo "capture_figures: no $tool; build first (cmake --build --preset default)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Prints the best wall time of three runs of the tool with these arguments, in milliseconds.
best_ms() {
  local best=
  for _ in 1 2 3; do
    local start end
    start=$(date +%s%N)
    "$tool" "$@" 2>/dev/null
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

row() {
  local what=$1 file=$2
  shift 2
  local ms
  ms=$(best_ms "$@")
  local bytes=-
  [ -n "$file" ] && bytes=$(stat -c %s "$file")
  printf '%-44s %8s ms %12s bytes\n' "$what" "$ms" "$bytes"
}

echo "promo-capture: $("$tool" --help | head -1 | cut -c1-60)..."
row "4,095 steps run, last frame only (--raw)" "$scratch/pass.raw" --steps 4095 --raw "$scratch/pass.raw"
row "4,095 steps as a GIF (scale 1)" "$scratch/pass.gif" --steps 4095 --gif "$scratch/pass.gif"
row "4,095 steps as a GIF, --scale 2" "$scratch/pass2.gif" --steps 4095 --scale 2 --gif "$scratch/pass2.gif"
row "4,095 steps as a GIF, --scale 2 --aspect" "$scratch/pass2a.gif" --steps 4095 --scale 2 --aspect \
  --gif "$scratch/pass2a.gif"
row "the README's 3 s: --from 1300 --steps 210" "$scratch/readme.gif" --from 1300 --steps 210 \
  --gif "$scratch/readme.gif"
