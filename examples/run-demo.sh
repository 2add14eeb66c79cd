#!/usr/bin/env bash
# The sample update: builds examples/demo into a data file with nbpack, puts it
# beside a copy of the engine, runs the engine under Wine (the dialog watcher
# answers any message box) and shows what the session did.
set -euo pipefail
build=${1:?usage: examples/run-demo.sh <Windows build folder>}
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/.cache/demo"
rm -rf "$work"
mkdir -p "$work"

"$root/build/native/tools/nbpack/nbpack" check "$root/examples/demo" || true
"$root/build/native/tools/nbpack/nbpack" build "$root/examples/demo" -o "$work/novabridge.dat"
cp "$build/bin/novabridge.exe" "$work/novabridge.exe"

echo "== running the engine"
status=0
"$root/scripts/wine-run" "$build/tests/tools/nbwatch.exe" --timeout 60000 -- "Z:${work//\//\\}\\novabridge.exe" || status=$?
echo "== the engine returned $status"
for file in "$work/Demo Update Log.txt" "$work/demo-output.txt"; do
    [ -f "$file" ] || continue
    echo "== $(basename "$file")"
    tr -d '\r' <"$file"
done
exit "$status"
