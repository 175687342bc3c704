#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test offscreen; then runs them
# again in Chinese and in a zone with daylight saving, as on a Chinese
# developer's machine, where that locale can be had.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# locales makes the Chinese locale; libc-l10n holds the system's own
# messages (the reasons of failed file operations) in Chinese.
quill_install_deps --optional locales libc-l10n
BUILD="$QUILL_ROOT/build/test"
# The build checks that every header compiles on its own and that the fuzz
# targets compile and link; the benchmarks are not built (they are not run
# here).
quill_build "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DQUILL_SANITIZE=ON -DQUILL_BUILD_TESTS=ON -DQUILL_BUILD_BENCH=OFF

export QT_QPA_PLATFORM=offscreen
# Qt keeps process-wide singletons alive until exit, so leak reports are noise.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The tests' temporary files go to a folder of the run's own, which they
# must leave empty; the toolkit's runtime folder (made in the temporary
# folder when none is set) is one of the run's own too.
export TMPDIR="$BUILD/tmp"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$BUILD/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
fi
cd "$BUILD"

run_tests() {
    rm -rf "$TMPDIR"
    mkdir -p "$TMPDIR"
    ctest --output-on-failure -j "$(nproc)"
    local left
    left="$(ls -A "$TMPDIR")"
    if [ -n "$left" ]; then
        echo "The tests left temporary files in $TMPDIR:" >&2
        echo "$left" >&2
        exit 1
    fi
}

run_tests

if quill_make_locale zh_CN.UTF-8; then
    echo "Again with LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 TZ=America/New_York:"
    LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 TZ=America/New_York run_tests
else
    echo "The run in Chinese is skipped: the zh_CN.UTF-8 locale is not there and cannot be" \
         "made here (as root, with the locales package: localedef -i zh_CN -f UTF-8 zh_CN.UTF-8)." >&2
fi
