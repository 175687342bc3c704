# Shared by run.sh and test.sh: installs what is missing and sets up ccache.
# Sourced, not run.

QUILL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# qttranslations5-l10n: the toolkit's own texts (message box buttons,
# standard dialogs) in Chinese; the program runs without it, with those
# texts in English, and the tests that read them skip.
QUILL_PACKAGES="cmake g++ ninja-build ccache pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools
libbenchmark-dev fonts-dejavu-core qttranslations5-l10n"
# Only the running program needs these: a font that covers Chinese, so the
# Chinese interface and translated texts show their glyphs, not boxes.
QUILL_RUN_PACKAGES="fonts-wqy-microhei"

# quill_install_deps [more packages...]: QUILL_PACKAGES and the ones given.
quill_install_deps() {
    local missing=()
    local p
    for p in $QUILL_PACKAGES "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

quill_ccache_env() {
    export CCACHE_BASEDIR="$QUILL_ROOT"
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_NOHASHDIR=1
}

# quill_build <build dir> [cmake options...]
quill_build() {
    local dir="$1"; shift
    quill_ccache_env
    cmake -S "$QUILL_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}
