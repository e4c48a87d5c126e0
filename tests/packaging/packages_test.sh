#!/usr/bin/env bash
# What ships, checked as a user gets it: the host program installed into a temporary prefix,
# the Debian package unpacked with dpkg-deb -x and the .tar.gz unpacked, each run headless
# from another directory and its first frame compared with the checkout's; the validators of
# each ecosystem; and the Windows zip unpacked and its quorrel.exe run under Wine from its
# folder (the caller provides the Wine session). Nothing goes into the system's folders.
#   packages_test.sh DIST_DIR HOST_BUILD_DIR SOURCE_DIR
# One line per check, PASS: or FAIL:, and a non-zero exit when any failed.
set -uo pipefail
dist=$(realpath "$1") host_build=$(realpath "$2") source_dir=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

deb=$(ls "$dist"/quorrel_*_amd64.deb 2>/dev/null | head -n 1)
tarball=$(ls "$dist"/quorrel-*-Linux.tar.gz 2>/dev/null | head -n 1)
zip=$(ls "$dist"/quorrel-*-win32.zip 2>/dev/null | head -n 1)
[ -n "$deb" ] && [ -n "$tarball" ] && [ -n "$zip" ] || { fail "dist holds a .deb, a .tar.gz and a .zip"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)

# Frame 1 of a headless run of PROGRAM from DIRECTORY, into OUT.
first_frame() {
  local program=$1 directory=$2 out=$3
  mkdir -p "$out"
  printf '1 keydown 27\n' >"$work/input.txt"
  (cd "$directory" && QUORREL_VIDEO=headless QUORREL_INPUT="$work/input.txt" QUORREL_CAPTURE="$out" \
    QUORREL_CAPTURE_FRAMES=1 "$program") >"$out.log" 2>&1 && [ -f "$out/frame-000001.bmp" ]
}
first_frame "$host_build/quorrel" "$source_dir" "$work/reference" || { fail "the checkout's program runs"; exit 1; }

# An install tree (PREFIX holds bin/ and share/): run from elsewhere, and its shared files;
# with `desktop`, also the desktop integration (the .tar.gz holds none of it).
check_tree() {
  local name=$1 prefix=$2 parts=$3
  local elsewhere="$work/$name-elsewhere"
  mkdir -p "$elsewhere"
  if first_frame "$prefix/bin/quorrel" "$elsewhere" "$work/$name-frames" &&
     cmp -s "$work/reference/frame-000001.bmp" "$work/$name-frames/frame-000001.bmp"; then
    pass "$name: started from another directory, the first frame is the checkout's"
  else
    fail "$name: the first frame from another directory differs or is missing: $(cat "$work/$name-frames.log")"
  fi

  local share=$prefix/share
  local files=(bin/quorrel share/quorrel/game/{a,b,c,bg,face}.bmp
               share/man/man6/quorrel.6.gz share/doc/quorrel/README.md share/doc/quorrel/LICENSE)
  local missing=()
  for f in "${files[@]}"; do [ -f "$prefix/$f" ] || missing+=("$f"); done
  [ ${#missing[@]} -eq 0 ] && pass "$name: program, data, man page and documents installed" ||
    fail "$name: missing ${missing[*]}"
  local out
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man6/quorrel.6.gz" 2>&1 >/dev/null)
  [ -z "$out" ] && zcat "$share/man/man6/quorrel.6.gz" | grep -q '^\.SH EXIT STATUS' &&
    pass "$name: man page renders without warnings" || fail "$name: man page: $out"

  local desktop_files=(share/applications share/metainfo share/icons share/lintian)
  if [ "$parts" != desktop ]; then
    local present=()
    for f in "${desktop_files[@]}"; do [ -e "$prefix/$f" ] && present+=("$f"); done
    [ ${#present[@]} -eq 0 ] && pass "$name: no desktop entry, icons, AppStream metadata or lintian overrides" ||
      fail "$name: holds ${present[*]}"
    return
  fi

  local size wrong=()
  for size in 16 32 48 64 128 256; do
    local icon=$share/icons/hicolor/${size}x${size}/apps/quorrel.png
    [ "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" = "PNG ${size}x${size}" ] || wrong+=("$size")
  done
  [ ${#wrong[@]} -eq 0 ] && pass "$name: hicolor icons at 16 to 256 pixels" || fail "$name: icon sizes ${wrong[*]}"

  out=$(desktop-file-validate "$share/applications/quorrel.desktop" 2>&1) &&
    grep -qx 'Icon=quorrel' "$share/applications/quorrel.desktop" &&
    pass "$name: desktop-file-validate" || fail "$name: desktop entry: $out"
  # Validated as with the network: nothing in it points at a page or picture to fetch.
  local metainfo=("$share"/metainfo/*.metainfo.xml)
  out=$(appstreamcli validate "${metainfo[@]}" 2>&1) &&
    ! grep -q '<url\|<screenshot' "${metainfo[@]}" &&
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "${metainfo[@]}" &&
    pass "$name: appstreamcli validate, no links, the release $version" || fail "$name: AppStream metadata: $out"
}

if cmake --install "$host_build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  check_tree "cmake --install" "$work/prefix" desktop
else
  fail "cmake --install into a temporary prefix: $(cat "$work/install.log")"
fi

mkdir -p "$work/deb"
if dpkg-deb -x "$deb" "$work/deb"; then check_tree "the .deb" "$work/deb/usr" desktop; else fail "dpkg-deb -x"; fi
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libsdl2-2.0-0* && $depends == *libc6* ]] && pass "the .deb depends on what dpkg-shlibdeps found: $depends" ||
  fail "the .deb's dependencies: $depends"
if lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
  pass "lintian: no errors or warnings"
else
  fail "lintian: $(cat "$work/lintian.log")"
fi

mkdir -p "$work/tarball"
if tar -xzf "$tarball" -C "$work/tarball"; then
  check_tree "the .tar.gz" "$(ls -d "$work"/tarball/quorrel-*)" program
else
  fail "tar -xzf"
fi

# The zip: one folder of the program, its data, a readme and the licence.
top=$(basename "$zip" .zip)
expected=$(printf '%s\n' "$top/LICENSE.txt" "$top/README.txt" "$top/quorrel.exe" "$top"/game/{a,b,bg,c,face}.bmp | sort)
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$listed" = "$expected" ] && pass "the zip lists the program, game/, README.txt and LICENSE.txt" ||
  fail "the zip lists: $listed"
unzip -q "$zip" -d "$work/zip"
exe=$work/zip/$top/quorrel.exe
sections=$(i686-w64-mingw32-objdump -h "$exe" | grep -c '\.debug_')
[ "$sections" -eq 0 ] && pass "quorrel.exe is stripped ($(stat -c %s "$exe") bytes)" ||
  fail "quorrel.exe keeps $sections debug sections"
strings -el "$exe" | grep -qx "$version" && pass "quorrel.exe's version resource says $version" ||
  fail "quorrel.exe carries no version $version"
if QUORREL_HOST_PROGRAM="$host_build/quorrel" bash "$source_dir/tests/game/screen_session_test.sh" wine \
     "$exe" "$work/zip/$top" >"$work/wine.log" 2>&1; then
  pass "the zip's quorrel.exe under Wine, from its folder, shows the host's first frame"
else
  fail "the zip's quorrel.exe under Wine: $(cat "$work/wine.log")"
fi

[ "$failures" -eq 0 ]
