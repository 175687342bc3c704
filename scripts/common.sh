# Shared by run.sh and test.sh: installs what is missing and sets up ccache.
# Sourced, not run.

QUILL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# What the build and the tests cannot do without.
QUILL_PACKAGES="cmake g++ ninja-build pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools
libuchardet-dev fonts-dejavu-core"
# What they do without, each named with what it gives when missing:
# ccache: quicker builds after the first (the build works without it);
# qttranslations5-l10n: the toolkit's own texts (message box buttons,
# standard dialogs) in Chinese; the program runs without it, with those
# texts in English, and the tests that read them skip.
QUILL_OPTIONAL_PACKAGES="ccache qttranslations5-l10n"
# Only the running program needs these: a font that covers Chinese, so the
# Chinese interface and translated texts show their glyphs, not boxes.
QUILL_RUN_PACKAGES="fonts-wqy-microhei"

# quill_missing_packages package... : prints those not installed.
quill_missing_packages() {
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            printf '%s ' "$p"
        fi
    done
}

# quill_apt_install package... : installs them, through the caller's
# ${sudo[@]} (empty as root).
quill_apt_install() {
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$@"
}

# quill_install_deps [required package...] [--optional package...]:
# QUILL_PACKAGES and the required ones given must be there: whatever is
# missing is installed (as root, or through sudo), and when it cannot be,
# the script stops saying what to install. QUILL_OPTIONAL_PACKAGES and the
# optional ones given are installed where that can be done; otherwise the
# script says what is missing and how to install it, and goes on.
quill_install_deps() {
    local required=($QUILL_PACKAGES)
    local optional=($QUILL_OPTIONAL_PACKAGES)
    local into=required
    local a
    for a in "$@"; do
        if [ "$a" = "--optional" ]; then
            into=optional
        elif [ "$into" = required ]; then
            required+=("$a")
        else
            optional+=("$a")
        fi
    done
    local missing_required missing_optional
    missing_required="$(quill_missing_packages "${required[@]}")"
    missing_optional="$(quill_missing_packages "${optional[@]}")"
    [ -z "$missing_required$missing_optional" ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            if [ -n "$missing_optional" ]; then
                echo "Optional packages missing: ${missing_optional% }. Going on without them;" \
                     "to have them, run as root: apt-get install ${missing_optional% }" >&2
            fi
            if [ -n "$missing_required" ]; then
                echo "Required packages missing: ${missing_required% }. There is no sudo to" \
                     "install them with: run as root: apt-get install ${missing_required% }" >&2
                exit 1
            fi
            return 0
        fi
    fi
    echo "Installing missing packages: $missing_required$missing_optional"
    "${sudo[@]}" apt-get update -qq || true
    # shellcheck disable=SC2086
    if [ -n "$missing_required" ] && ! quill_apt_install $missing_required; then
        echo "Required packages could not be installed: ${missing_required% }." \
             "Install them and run this again: apt-get install ${missing_required% }" >&2
        exit 1
    fi
    # shellcheck disable=SC2086
    if [ -n "$missing_optional" ] && ! quill_apt_install $missing_optional; then
        echo "Optional packages could not be installed: ${missing_optional% }. Going on" \
             "without them; to have them: apt-get install ${missing_optional% }" >&2
    fi
    return 0
}

# quill_make_locale name: true when the locale (such as zh_CN.UTF-8) is
# there, made first where it can be (as root, with localedef).
quill_make_locale() {
    local name="$1"
    local wanted
    wanted="$(printf '%s' "$name" | tr 'A-Z' 'a-z' | sed 's/-//g')"
    if locale -a 2>/dev/null | tr 'A-Z' 'a-z' | grep -qx "$wanted"; then
        return 0
    fi
    [ "$(id -u)" -eq 0 ] && command -v localedef >/dev/null 2>&1 || return 1
    localedef -i "${name%%.*}" -f "${name#*.}" "$name" >/dev/null 2>&1 || return 1
    locale -a 2>/dev/null | tr 'A-Z' 'a-z' | grep -qx "$wanted"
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
