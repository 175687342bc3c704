#!/usr/bin/env bash
# Installs what is missing, builds and starts Quillmark, on the given record
# or on the sample record the project ships.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

quill_install_deps --optional $QUILL_RUN_PACKAGES
BUILD="$QUILL_ROOT/build/run"
quill_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=OFF

if [ ! -x "$BUILD/quill" ]; then
    echo "Built the libraries; the program quill does not exist yet."
    exit 0
fi
record="${1:-}"
if [ -z "$record" ]; then
    record="$(ls "$QUILL_ROOT"/samples/*.DAT 2>/dev/null | head -n 1 || true)"
fi
cd "$BUILD"
if [ -n "$record" ]; then
    exec ./quill "$(realpath "$record")"
fi
exec ./quill
