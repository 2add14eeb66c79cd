#!/usr/bin/env bash
# Runs every benchmark of a Windows build under Wine and prints its figures.
set -euo pipefail
build=${1:?usage: bench/run.sh <build folder>}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/wine-run" "$build/bench/script_host_bench.exe"
"$root/scripts/wine-run" "$build/bench/file_copy_bench.exe"
"$root/build/native/bench/data_file_bench"
