#!/usr/bin/env bash
# The sample update. Installs version 1.0 of a small application, starts a
# local HTTP server (127.0.0.1 only) holding a server file made by nbpack and
# version 1.1 of the application, and runs the engine on examples/demo beside
# the installed application: the Client Script fetches the server file, the
# Server Script compares versions and shows the wizard: a welcome screen,
# a progress screen that downloads and installs 1.1, a finish screen. The
# dialog watcher answers any message box and walks the screens with Next,
# photographing each (into the folder given, as PNG). Prints the log and the installed
# version before and after.
set -euo pipefail
build=${1:?usage: examples/run-demo.sh <Windows build folder> [folder for the screenshots]}
shots=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
nbpack="$root/build/native/tools/nbpack/nbpack"
work="$root/.cache/demo"
rm -rf "$work"
mkdir -p "$work/app" "$work/server" "$work/project" "$work/screens"

# The fixed file version of a program, read from its version resource.
installed_version() {
    /usr/bin/python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(struct.pack("<I", 0xFEEF04BD))
if at < 0:
    print("none")
else:
    ms, ls = struct.unpack_from("<II", data, at + 8)
    print("%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF))
PY
}

port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# The project as published, with the port of this run's server.
cp -r "$root/examples/demo/." "$work/project/"
sed -i "s/port=\"0\"/port=\"$port\"/" "$work/project/project.xml"
# The demo signs its server files: a key pair made for this run, its public
# half in the data file (docs/SIGNING.md).
"$nbpack" keygen -o "$work/keys/demo"
"$nbpack" build "$work/project" --public-key "$work/keys/demo.pub.pem" --project-id com.example.novabridge-demo \
    -o "$work/novabridge.dat"
cp "$build/bin/novabridge.exe" "$work/novabridge.exe"
cp "$build/bin/sample-1.0/SampleApp.exe" "$work/app/SampleApp.exe"

# The update server's folder: the server file with its signature, which
# lists the new application's size and SHA-256, and the new application.
cp "$build/bin/sample-1.1/SampleApp.exe" "$work/server/SampleApp.exe"
"$nbpack" server "$root/examples/demo-server" --key demo-server-key --dat "$work/novabridge.dat" \
    --sign "$work/keys/demo.key.pem" --payload "$work/server/SampleApp.exe" -o "$work/server/Update.nb1"
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/server" >"$work/http.log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done

echo "== installed version before: $(installed_version "$work/app/SampleApp.exe")"
echo "== running the engine (update server on 127.0.0.1:$port)"
status=0
"$root/scripts/wine-run" "$build/tests/tools/nbwatch.exe" --timeout 60000 \
    --screens "Z:${work//\//\\}\\screens" -- \
    "Z:${work//\//\\}\\novabridge.exe" "/demoport:$port" || status=$?
echo "== the engine returned $status"
if [ -f "$work/Demo Update Log.txt" ]; then
    echo "== Demo Update Log.txt"
    tr -d '\r' <"$work/Demo Update Log.txt"
fi
echo "== installed version after: $(installed_version "$work/app/SampleApp.exe")"
# The screens as the user saw them (./nb demo keeps them for the README).
echo "== screens walked: $(ls "$work"/screens/screen-*.bmp 2>/dev/null | wc -l)"
if [ -n "$shots" ]; then
    mkdir -p "$shots"
    for shot in "$work"/screens/screen-*.bmp; do
        [ -f "$shot" ] || continue
        name=$(basename "$shot" .bmp)
        "$root/scripts/bmp-to-png.py" "$shot" "$shots/$name.png"
        echo "== screenshot $shots/$name.png"
    done
fi
exit "$status"
