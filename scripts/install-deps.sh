#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only those missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config clang-format git binutils
    qt6-base-dev libgl-dev
    libjpeg62-turbo-dev libzip-dev libxlsxwriter-dev zipcmp zipmerge ziptool
    libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
    xvfb xauth imagemagick unzip shared-mime-info desktop-file-utils
)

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
