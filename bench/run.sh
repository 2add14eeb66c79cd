#!/usr/bin/env bash
# Runs every benchmark of a Windows build under Wine and prints its figures;
# with "update-check" after the build folder, only the update check.
set -euo pipefail
build=${1:?usage: bench/run.sh <build folder> [update-check]}
only=${2:-}
case "$only" in "" | update-check) ;; *) echo "usage: bench/run.sh <build folder> [update-check]" >&2; exit 2 ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
# The engine as publishers ship it (./nb dist copies these bytes).
engine_bytes=$(stat -c %s "$build/bin/novabridge.exe")
awk -v b="$engine_bytes" 'BEGIN { printf "engine size: novabridge.exe %.2f MB (%d bytes) (goal <= 1.50 MB)\n", b / 1e6, b }'
if [ -z "$only" ]; then
    "$root/scripts/wine-run" "$build/bench/script_host_bench.exe"
    "$root/scripts/wine-run" "$build/bench/file_copy_bench.exe"
    "$root/scripts/wine-run" "$build/bench/screen_switch_bench.exe"
fi
# The transfer benchmark downloads from the loopback test server.
servers="$build/bench-servers"
"$root/tests/servers/start.sh" "$servers" >/dev/null
trap '"$root/tests/servers/stop.sh" "$servers"' EXIT
[ -n "$only" ] || "$root/scripts/wine-run" "$build/bench/http_download_bench.exe" "Z:$servers/servers.txt"

# The update check: the engine beside a data file whose Client Script fetches
# the server file from the loopback HTTP server and runs its Server Script.
http_port=$(sed -n 's/^http=//p' "$servers/servers.txt")
served_root=$(sed -n 's/^root=//p' "$servers/servers.txt")
check="$build/bench-update-check"
rm -rf "$check"
mkdir -p "$check"
cp -r "$root/bench/update_check/project" "$check/project"
sed -i "s/port=\"0\"/port=\"$http_port\"/" "$check/project/project.xml"
"$root/build/native/tools/nbpack/nbpack" build "$check/project" -o "$check/novabridge.dat" >/dev/null
"$root/build/native/tools/nbpack/nbpack" server "$root/bench/update_check/server" --key demo-server-key \
    -o "$served_root/Update.nb1" >/dev/null
# The engine is built as it ships, stripped; the two programs it is measured
# against lose the debug sections their static libraries bring, which Wine
# would read in at every start.
cp "$build/bin/novabridge.exe" "$check/novabridge.exe"
i686-w64-mingw32-strip --strip-debug -o "$check/wininet_get.exe" "$build/bench/wininet_get.exe"
i686-w64-mingw32-strip --strip-debug -o "$check/wininet_get_gui.exe" "$build/bench/wininet_get_gui.exe"
# The same engine and project with an empty Client Script: what starting and
# ending the engine costs on its own.
idle="$check/startup-only"
mkdir -p "$idle"
cp -r "$check/project" "$idle/project"
echo "-- Client Script: nothing to do." >"$idle/project/scripts/Client Script.lua"
"$root/build/native/tools/nbpack/nbpack" build "$idle/project" -o "$idle/novabridge.dat" >/dev/null
cp "$check/novabridge.exe" "$idle/novabridge.exe"
# Xvfb has no window manager, yet Wine waits up to 2 s for one to withdraw a
# window it managed. For this measurement Wine manages the windows itself, as
# it would with a window manager that answers at once.
. "$root/scripts/wine-env.sh"
x11_key='HKCU\Software\Wine\X11 Driver'
"$NB_WINE" reg add "$x11_key" /v Managed /d N /f >/dev/null 2>&1
trap '"$NB_WINE" reg delete "$x11_key" /v Managed /f >/dev/null 2>&1; "$root/tests/servers/stop.sh" "$servers"' EXIT
"$root/scripts/wine-run" "$build/bench/update_check_bench.exe" "Z:${check//\//\\}\\novabridge.exe" \
    "Z:${check//\//\\}\\wininet_get.exe" "http://127.0.0.1:$http_port/Update.nb1" \
    "Z:${check//\//\\}\\wininet_get_gui.exe" "Z:${idle//\//\\}\\novabridge.exe"
[ -n "$only" ] || "$root/build/native/bench/data_file_bench"
