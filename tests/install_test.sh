#!/usr/bin/env bash
# Installs a finished build into a scratch prefix and runs what was installed; then has CPack make
# the .deb, looks inside it, installs it into a scratch root with dpkg and runs it from there.
#   install_test.sh BUILD_DIR SOURCE_DIR HAS_PROMO    (HAS_PROMO 1 where the build has the window program)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
has_promo=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

# The picture files the installed tool writes start as they should.
check_outputs() {
  local tool=$1
  "$tool" --help | grep -q '^usage: promo-capture' || fail "$tool --help"
  "$tool" --from 100 --steps 20 --gif "$scratch/a.gif" --png "$scratch/a.png" --scale 2 ||
    fail "$tool did not run"
  [ "$(head -c 6 "$scratch/a.gif")" = GIF89a ] || fail "$tool wrote no GIF"
  [ "$(head -c 8 "$scratch/a.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "$tool wrote no PNG"
  rm -f "$scratch/a.gif" "$scratch/a.png"
}

# A man page renders with no warning from man or groff.
check_man_page() {
  local page=$1 text
  text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$scratch/man-errors") || fail "man cannot show $page"
  [ ! -s "$scratch/man-errors" ] || fail "$page: $(cat "$scratch/man-errors")"
  grep -q '^NAME' <<<"$text" || fail "$page has no NAME section"
}

# The pages as written, whether or not this build installs them.
for page in "$source"/packaging/*.1; do check_man_page "$page"; done
desktop-file-validate "$source/packaging/promo.desktop" || fail "promo.desktop is not valid"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/promo-capture" ] || fail "promo-capture is not installed"
check_outputs "$prefix/bin/promo-capture"
check_man_page "$prefix/share/man/man1/promo-capture.1.gz"

# The window program and what comes with it, where this build has it.
if [ "$has_promo" = 1 ]; then
  [ -x "$prefix/bin/promo" ] || fail "promo is built but not installed"
  check_man_page "$prefix/share/man/man1/promo.1.gz"
  desktop-file-validate "$prefix/share/applications/promo.desktop" || fail "installed promo.desktop"
  for size in 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/promo.png
    # Width and height are the two big-endian words at byte 16 of a PNG.
    [ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')" = "0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ] ||
      fail "$icon is not a $size x $size PNG"
  done
  # With no display and no terminal it must say so in one line and fail: it loaded and ran.
  if env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/promo" </dev/null >/dev/null 2>"$scratch/promo-errors"; then
    fail "promo without a display or a terminal exited 0"
  fi
  [ "$(wc -l <"$scratch/promo-errors")" = 1 ] || fail "promo without a display: $(cat "$scratch/promo-errors")"
fi

# The .deb: what it holds, what it needs, and that dpkg installs it.
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null) ||
  fail "cpack failed"
deb=$(echo "$scratch"/package/promo_*.deb)
[ -f "$deb" ] || fail "cpack made no .deb"
[ "$(dpkg-deb -f "$deb" Package)" = promo ] || fail "the package is not called promo"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libgif7 libpng16-16; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/promo-capture ./usr/share/man/man1/promo-capture.1.gz; do
  grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
if [ "$has_promo" = 1 ]; then
  for file in ./usr/bin/promo ./usr/share/man/man1/promo.1.gz ./usr/share/applications/promo.desktop \
      ./usr/share/icons/hicolor/256x256/apps/promo.png; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
  done
fi

# A scratch root whose dpkg knows only the packages the .deb depends on, installed as they are on
# this machine, so that dpkg checks the versions it asks for against them.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/available"
needed=$(sed 's/([^)]*)//g; s/|[^,]*//g; s/,/ /g' <<<"$depends")
for package in $needed; do
  dpkg-query -s "$package" >>"$root/var/lib/dpkg/status" || fail "$package is not installed here"
  echo >>"$root/var/lib/dpkg/status"
  touch "$root/var/lib/dpkg/info/$(dpkg-query -W -f='${binary:Package}' "$package").list"
done
dpkg_options=(--root="$root" --force-script-chrootless)
[ "$(id -u)" = 0 ] || dpkg_options+=(--force-not-root)
dpkg "${dpkg_options[@]}" -i "$deb" >"$scratch/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$scratch/dpkg.log")"
dpkg-query --root="$root" -W -f='${Status}' promo | grep -q 'install ok installed' ||
  fail "dpkg does not hold the package installed"
check_outputs "$root/usr/bin/promo-capture"
if [ "$has_promo" = 1 ]; then
  if env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/promo" </dev/null >/dev/null 2>&1; then
    fail "the packaged promo without a display or a terminal exited 0"
  fi
fi
echo "install test: installed, packaged and ran"
