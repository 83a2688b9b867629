#!/usr/bin/env bash
# Builds the Debian packages of the app and the demo server, unpacks them into a scratch
# folder (no root, nothing installed), checks what they hold and declare, runs the kiosk
# session's restart loop with a stand-in app, runs lintian on the app's package when lintian
# is installed, and starts the unpacked app offscreen: it must draw its first frame, keep
# an owner-only support log and end cleanly on SIGTERM.
# Usage: test_package.sh CPACK BUILD_DIR SCRATCH_DIR
set -euo pipefail
cpack=$1 build=$2 scratch=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }

app_deb=$(ls "$scratch"/out/zadirav-ave_*.deb)
demo_deb=$(ls "$scratch"/out/zadirav-ave-demo-server_*.deb)
root=$scratch/root
dpkg-deb -x "$app_deb" "$root"
dpkg-deb -x "$demo_deb" "$root"

for file in usr/bin/zadirav-ave usr/bin/restaurant-demo-server; do
  [ -x "$root/$file" ] || fail "$file missing or not executable"
done
desktop=$root/usr/share/applications/zadirav-ave.desktop
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=zadirav-ave' "$desktop" || fail "desktop entry does not start zadirav-ave"
grep -qx 'Icon=zadirav-ave' "$desktop" || fail "desktop entry names another icon"
icon=$root/usr/share/icons/hicolor/256x256/apps/zadirav-ave.png
# A PNG's width and height are the two big-endian words at byte 16.
[ -f "$icon" ] && [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = 0000010000000100 ] ||
  fail "no 256x256 icon"

# What the app loads at run time has to be declared; the libraries come from dpkg-shlibdeps.
depends=$(dpkg-deb -f "$app_deb" Depends)
for package in libqt6qml6 libqt6gui6 libqt6sql6 qml6-module-qtquick-controls qml6-module-qtquick-layouts \
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript \
  qml6-module-qtquick-virtualkeyboard qt6-virtualkeyboard-plugin qml6-module-qt-labs-folderlistmodel \
  libqt6sql6-sqlite fonts-noto-core fonts-noto-color-emoji; do
  grep -qE "(^|[ ,|])$package( |,|$)" <<<"$depends" || fail "app does not depend on $package: $depends"
done
grep -q libsqlite3 <<<"$(dpkg-deb -f "$demo_deb" Depends)" || fail "demo server lacks its libraries"

# What Debian asks of a package: copyright, a changelog whose newest entry is this version,
# a Maintainer with an address, a manual page.
doc=$root/usr/share/doc/zadirav-ave
[ -f "$doc/copyright" ] && grep -q '^Files: \*' "$doc/copyright" || fail "no copyright file"
version=$(dpkg-deb -f "$app_deb" Version)
[ "$(zcat "$doc/changelog.gz" | head -1)" = "zadirav-ave ($version) stable; urgency=medium" ] ||
  fail "changelog does not start with version $version"
grep -qE '^.+ <[^@ ]+@[^@ ]+>$' <<<"$(dpkg-deb -f "$app_deb" Maintainer)" || fail "Maintainer without address"
zcat "$root/usr/share/man/man1/zadirav-ave.1.gz" | grep -q '^\.TH ZADIRAV-AVE 1' || fail "no manual page"

# The kiosk session runs only the app, and starts it again whenever it ends.
session=$root/usr/share/xsessions/zadirav-ave-kiosk.desktop
[ -f "$session" ] || fail "no kiosk X session"
exec_line=$(sed -n 's/^Exec=//p' "$session")
[ -x "$root$exec_line" ] || fail "kiosk session runs $exec_line, which the package lacks"
grep -q '/usr/bin/zadirav-ave' "$root$exec_line" || fail "kiosk session does not start the app"
# A stand-in app that ends at once, the first time by crashing; the pause cut to nothing.
fake=$scratch/fake-app starts=$scratch/starts
printf '#!/bin/sh\necho x >>"%s"\n[ "$(wc -l <"%s")" -gt 1 ] || kill -SEGV $$\n' "$starts" "$starts" >"$fake"
chmod +x "$fake"
sed -e "s|/usr/bin/zadirav-ave|$fake|" -e 's/^pause=.*/pause=0/' "$root$exec_line" >"$scratch/kiosk"
sh "$scratch/kiosk" &
kiosk=$!
for _ in $(seq 1 100); do
  [ -f "$starts" ] && [ "$(wc -l <"$starts")" -ge 3 ] && break
  sleep 0.05
done
kill "$kiosk" 2>/dev/null || true
wait "$kiosk" 2>/dev/null || true
[ "$(wc -l <"$starts")" -ge 3 ] || fail "kiosk session did not start the app again after it ended"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$app_deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian found errors or warnings"; }
fi

# The unpacked app, offscreen, on a fresh device: wait for its first frame, then stop it.
export XDG_DATA_HOME=$scratch/home/share XDG_CACHE_HOME=$scratch/home/cache
export XDG_CONFIG_HOME=$scratch/home/config XDG_RUNTIME_DIR=$scratch/run
export XDG_STATE_HOME=$scratch/home/state
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
log=$scratch/app.log
QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" "$root/usr/bin/zadirav-ave" >"$log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
  grep -q 'Frame rendered' "$log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -q 'Frame rendered' "$log" || { kill -KILL "$pid" 2>/dev/null; cat "$log" >&2; fail "no frame drawn"; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
# 143: ended by the SIGTERM itself; 0: the app quit on it. Anything else is a crash or an error.
[ "$status" -eq 143 ] || [ "$status" -eq 0 ] || { cat "$log" >&2; fail "app ended with $status"; }
if grep -E 'is not installed|module .* not found|Cannot load library|qrc:.*Error' "$log" >&2; then
  fail "app reported a loading problem"
fi
# The support log is there from the start, for its owner only.
support=$XDG_STATE_HOME/radavoz/zadirav-ave
[ "$(stat -c %a "$support")" = 700 ] && [ "$(stat -c %a "$support/support.log")" = 600 ] ||
  fail "no owner-only support log in $support"
echo "package ok: $(basename "$app_deb") $(basename "$demo_deb")"
