#!/usr/bin/env bash
# What scripts/common.sh's quill_install_deps does for a user who is not
# root, with and without sudo, when required or optional packages are
# missing. dpkg-query, id, apt-get and sudo are stand-ins on a PATH of their
# own, which records what was run.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0

# make_path with_sudo: a folder of stand-ins and the few tools the
# function uses, and nothing else.
make_path() {
    local bin="$WORK/bin"
    rm -rf "$bin"
    mkdir -p "$bin"
    local tool
    for tool in grep dirname cat; do
        ln -s "$(type -P "$tool")" "$bin/$tool"
    done
    cat >"$bin/dpkg-query" <<'STUB'
#!/bin/bash
# Installed: every package not named in $MISSING.
for p in "$@"; do :; done
case " $MISSING " in *" $p "*) exit 1 ;; esac
printf 'install ok installed'
STUB
    cat >"$bin/id" <<'STUB'
#!/bin/bash
echo 1000
STUB
    cat >"$bin/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$LOG"
STUB
    if [ "$1" = with_sudo ]; then
        cat >"$bin/sudo" <<'STUB'
#!/bin/bash
echo "sudo $1" >>"$LOG"
exec "$@"
STUB
    fi
    chmod +x "$bin"/*
    echo "$bin"
}

# run_case name with_sudo missing expected_status expected_text...: runs
# quill_install_deps with the given packages missing; checks its exit
# status and that its output holds each expected text ("!text": lacks it).
run_case() {
    local name="$1" sudo="$2" missing="$3" expected="$4"
    shift 4
    local bin
    bin="$(make_path "$sudo")"
    : >"$WORK/log"
    local out status
    out="$(MISSING="$missing" LOG="$WORK/log" PATH="$bin" /bin/bash -c \
        'source "$1/scripts/common.sh"; quill_install_deps --optional fonts-wqy-microhei; echo "went on"' \
        _ "$ROOT" 2>&1)"
    status=$?
    out="$out
$(cat "$WORK/log")"
    local ok=1
    [ "$status" -eq "$expected" ] || ok=0
    local text
    for text in "$@"; do
        if [ "${text#!}" != "$text" ]; then
            case "$out" in *"${text#!}"*) ok=0 ;; esac
        else
            case "$out" in *"$text"*) ;; *) ok=0 ;; esac
        fi
    done
    if [ "$ok" -eq 1 ]; then
        echo "PASS: $name"
    else
        echo "FAIL: $name (exit $status, expected $expected)"
        echo "$out" | sed 's/^/    /'
        failures=$((failures + 1))
    fi
}

run_case "nothing missing, no sudo" no "" 0 "went on" "!apt-get" "!command not found"
run_case "optional missing, no sudo: says what and how, goes on" no \
    "qttranslations5-l10n fonts-wqy-microhei" 0 \
    "Optional packages missing: qttranslations5-l10n fonts-wqy-microhei" \
    "apt-get install qttranslations5-l10n fonts-wqy-microhei" "went on" "!command not found" \
    "!apt-get update"
run_case "required missing, no sudo: says what and how, stops" no "qtbase5-dev fonts-wqy-microhei" 1 \
    "Required packages missing: qtbase5-dev" "apt-get install qtbase5-dev" \
    "Optional packages missing: fonts-wqy-microhei" "!went on" "!command not found" \
    "!apt-get update"
run_case "missing with sudo: installed through it" with_sudo "qtbase5-dev fonts-wqy-microhei" 0 \
    "sudo apt-get" "apt-get install -y -qq --no-install-recommends qtbase5-dev" \
    "apt-get install -y -qq --no-install-recommends fonts-wqy-microhei" "went on"

[ "$failures" -eq 0 ]
