#!/usr/bin/env bash
# Installs the Debian packages the scripts need, only those missing.
#   scripts/install-deps.sh           what building and running the program needs (./run.sh)
#   scripts/install-deps.sh --tests   that and what the tests, the benchmarks and the checks
#                                     need (./test.sh, scripts/check-sanitizers.sh, .ci/run)
set -euo pipefail

# libzip's CMake package refers to its command-line tools, so they come with libzip-dev. xvfb
# runs the program where there is no display.
packages=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev libxcb1-dev
    libjpeg62-turbo-dev libzip-dev zipcmp zipmerge ziptool libcli11-dev libxlsxwriter-dev
    xvfb xauth
)
case "${1:-}" in
    "") ;;
    --tests)
        packages+=(
            libgtest-dev libgmock-dev libbenchmark-dev
            clang-format git binutils
            imagemagick unzip shared-mime-info desktop-file-utils
            # lupdate and Qt's CMake functions for it: the translations source (kolvui_lupdate)
            qt6-tools-dev qt6-l10n-tools
        )
        ;;
    *)
        echo "usage: $0 [--tests]" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
