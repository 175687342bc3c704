#!/usr/bin/env bash
# Builds every libFuzzer target with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for the given time.
#
#   scripts/fuzz.sh [-t seconds] [-j parallel] [target...]
#
# -t: time per target (default 600); -j: targets run at once (default 1),
# each on one core; targets: names such as record or formula (default:
# every target). Each target's inputs grow in build/fuzz/corpus/<name> from
# the seeds in tests/fuzz/seeds/<name>; a finding is written as
# build/fuzz/findings/<name>/crash-* and replays with
# build/fuzz/tests/fuzz/fuzz_<name> <file>. The last lines of each run
# (runs, coverage) are in build/fuzz/logs/<name>.log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds=600
parallel=1
while getopts "t:j:" option; do
    case "$option" in
        t) seconds="$OPTARG" ;;
        j) parallel="$OPTARG" ;;
        *) echo "usage: $0 [-t seconds] [-j parallel] [target...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

BUILD="$QUILL_ROOT/build/fuzz"
quill_install_deps clang libclang-rt-dev
quill_ccache_env
cmake -S "$QUILL_ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_SANITIZE=ON -DQUILL_BUILD_FUZZ=ON \
    -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target fuzz_all -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for seeds in "$QUILL_ROOT"/tests/fuzz/seeds/*/; do
        targets+=("$(basename "$seeds")")
    done
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$BUILD/logs"

run_target() {
    local name="$1"
    local corpus="$BUILD/corpus/$name"
    local findings="$BUILD/findings/$name"
    mkdir -p "$corpus" "$findings"
    local status=0
    "$BUILD/tests/fuzz/fuzz_$name" -max_len=8192 -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "$QUILL_ROOT/tests/fuzz/seeds/$name" >"$BUILD/logs/$name.log" 2>&1 || status=$?
    local line
    line="$(grep -E '^#[0-9]+' "$BUILD/logs/$name.log" | tail -n 1 || true)"
    if [ $status -eq 0 ]; then
        echo "$name: no finding; ${line}"
    else
        echo "$name: FINDING (exit $status), see $BUILD/logs/$name.log and $findings"
    fi
    return $status
}

failed=0
running=0
for name in "${targets[@]}"; do
    run_target "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
