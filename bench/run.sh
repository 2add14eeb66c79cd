#!/usr/bin/env bash
# Runs every benchmark of a Windows build under Wine and prints its figures.
set -euo pipefail
build=${1:?usage: bench/run.sh <build folder>}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/wine-run" "$build/bench/script_host_bench.exe"
"$root/scripts/wine-run" "$build/bench/file_copy_bench.exe"
# The transfer benchmark downloads from the loopback test server.
servers="$build/bench-servers"
"$root/tests/servers/start.sh" "$servers" >/dev/null
trap '"$root/tests/servers/stop.sh" "$servers"' EXIT
"$root/scripts/wine-run" "$build/bench/http_download_bench.exe" "Z:$servers/servers.txt"
"$root/build/native/bench/data_file_bench"
