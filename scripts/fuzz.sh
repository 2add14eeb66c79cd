#!/usr/bin/env bash
# Builds the fuzz harnesses (clang, the "fuzz" preset) and runs each for the
# given number of seconds over its kept seeds (fuzz/corpus/<name>, where there
# are any), the seeds the build makes (fuzz/seed_writer.cpp) and what earlier
# runs found (both in build/fuzz/corpus/<name>). One line per harness; fails
# when a harness finds a crash, a leak, an input that takes over 10 s or one
# that needs over 2 GB: that input is kept in build/fuzz/findings/<name>/.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-20}
jobs=$(nproc 2>/dev/null || echo 2)
# Every harness in fuzz/ runs: fuzz/<name>_fuzzer.cpp.
harnesses=()
for source in fuzz/*_fuzzer.cpp; do
    name=${source#fuzz/}
    harnesses+=("${name%_fuzzer.cpp}")
done

cmake --preset fuzz >"$root/.cache/configure-fuzz.log" 2>&1 || { cat "$root/.cache/configure-fuzz.log"; exit 1; }
cmake --build --preset fuzz -j "$jobs" >"$root/.cache/build-fuzz.log" 2>&1 || { tail -40 "$root/.cache/build-fuzz.log"; exit 1; }

status=0
for name in "${harnesses[@]}"; do
    corpus=build/fuzz/corpus/$name
    findings=build/fuzz/findings/$name
    log=build/fuzz/$name.log
    mkdir -p "$corpus" "$findings"
    dict=()
    [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
    kept=()
    [ -d "fuzz/corpus/$name" ] && kept=("fuzz/corpus/$name")
    if "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" "${dict[@]}" "$corpus" "${kept[@]}" >"$log" 2>&1; then
        echo "fuzz $name: no finding ($(grep -o 'Done [0-9]* runs' "$log" | tail -1))"
    else
        echo "fuzz $name: FINDING (input kept in $findings/)"
        grep -E 'ERROR|SUMMARY|==[0-9]+==|^ +#[0-9]' "$log" | head -30
        status=1
    fi
done
exit $status
