#!/usr/bin/env bash
# A publisher's first steps, end to end: `nbpack new`, the nbpack commands the
# new project's README names (build, server) run as written, then the real
# engine on the result under the dialog watcher. Passes when the engine
# returns 0 without a dialog and its log shows that the Server Script ran;
# then, with the server file gone, the engine must log why in words. No log
# line may show a message key (ERR_..., MSG_...) where a text belongs.
set -euo pipefail
build=${1:?usage: tests/tools_nbpack/new_project_session.sh <Windows build folder>}
root=$(cd "$(dirname "$0")/../.." && pwd)
nbpack="$root/build/native/tools/nbpack/nbpack"
work="$build/new-project-session"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

fail() {
    echo "FAIL: $*"
    exit 1
}

"$nbpack" new MyProduct --name "Sample Product"
mapfile -t commands < <(tr -d '\r' <MyProduct/README.txt | sed -n 's/^  nbpack //p')
[ "${#commands[@]}" -eq 2 ] || fail "the README names ${#commands[@]} nbpack commands, not 2"
for command in "${commands[@]}"; do
    echo "== nbpack $command"
    eval "\"\$nbpack\" $command"
done
cp "$build/bin/novabridge.exe" MyProduct-dist/novabridge.exe

run_engine() { # sets status and watch
    echo "== running the engine"
    status=0
    watch=$("$root/scripts/wine-run" "$build/tests/tools/nbwatch.exe" --timeout 60000 -- \
        "Z:${work//\//\\}\\MyProduct-dist\\novabridge.exe") || status=$?
    echo "$watch"
}
log="MyProduct-dist/Sample Product Update Log.txt"

run_engine
[ -f "$log" ] || fail "no log file \"$log\""
[ "$status" -eq 0 ] || fail "the engine returned $status"
if grep -q '^DIALOG' <<<"$watch"; then fail "the engine showed a dialog"; fi
grep -q 'Sample Product is up to date\.' "$log" || fail "the Server Script did not run"

# Without the server file the session fails and the engine's error lines use
# the project's texts.
mv MyProduct-dist/updates MyProduct-dist/updates.away
run_engine
[ "$status" -ne 0 ] || fail "the engine returned 0 without a server file"
echo "== $log"
tr -d '\r' <"$log"
grep -q 'The server file could not be downloaded\. Server ID: Local folder : The server file was not found\.' "$log" ||
    fail "no error line in words for the missing server file"
if grep -qE '\b(ERR|MSG)_[A-Z0-9_]+' "$log"; then
    fail "the log shows message keys: $(grep -oE '\b(ERR|MSG)_[A-Z0-9_]+' "$log" | sort -u | tr '\n' ' ')"
fi
echo "PASS: new project built, served and run without a missing message"
