#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test offscreen.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

quill_install_deps
BUILD="$QUILL_ROOT/build/test"
quill_build "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DQUILL_SANITIZE=ON -DQUILL_BUILD_TESTS=ON -DQUILL_BUILD_BENCH=ON

export QT_QPA_PLATFORM=offscreen
# Qt keeps process-wide singletons alive until exit, so leak reports are noise.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)"
