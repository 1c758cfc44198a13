#!/usr/bin/env bash
# Installs what is missing, builds and starts KOLVWARE, opening the data file if one is given.
# It builds the program alone, without the tests and their libraries.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target kolvware

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "KOLVWARE needs a graphical display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
    echo "To run it without a screen, start it under a virtual one:" >&2
    echo "    xvfb-run -a -s '-screen 0 1600x1000x24' ./run.sh $*" >&2
    exit 1
fi
exec "$root/build/bin/kolvware" "$@"
