#!/usr/bin/env bash
# Kills a save at random moments and looks at what is left on disk (1000 rounds by default).
#
# The driver kolv-kill-save saves two large documents A and B over one file in turn, through the
# program's own save path, and is killed with SIGKILL after a random delay each round.
#  - Writable folder: the file must always be exactly A or B. A kill between naming the new file
#    and renaming it over the target can leave a temporary file ("." + name + "." + process id +
#    ".XXXXXX") beside it; those rounds are counted, and the next save must remove it.
#  - Read-only folder with a writable file: no save can be atomic there, so the rounds that leave
#    a cut file are counted, and `kolvware-cli check` must report every cut file as damaged.
# Exits 0 when every round passed. Run it after building (scripts/build.sh).
set -euo pipefail
rounds="${1:-1000}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KOLV_BUILD_DIR:-$root/build}"
cmake --build "$build" --target kolv-kill-save kolvware-cli >/dev/null
driver="$build/bin/kolv-kill-save"
cli="$build/bin/kolvware-cli"

work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/refs" "$work/rw" "$work/ro"
"$driver" --refs "$work/refs"
cp "$work/refs/a" "$work/rw/data.kv5"
cp "$work/refs/a" "$work/ro/data.kv5"

# Root may write into any folder: the read-only round runs as an ordinary user.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chown 65534:65534 "$work/ro/data.kv5"
fi
chmod 555 "$work/ro"
chmod 666 "$work/ro/data.kv5"

kill_one_save() {  # kill_one_save TARGET [COMMAND PREFIX...]
    local target="$1"
    shift
    "$@" "$driver" "$target" 2>/dev/null &
    local pid=$!
    sleep "0.$((200 + RANDOM % 400))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

same_as_a_or_b() { cmp -s "$1" "$work/refs/a" || cmp -s "$1" "$work/refs/b"; }

temporaries() { find "$work/rw" -name '.data.kv5.*' | wc -l; }

failures=0
mixed=0
leftovers=0
kept=0
for ((i = 1; i <= rounds; i++)); do
    kill_one_save "$work/rw/data.kv5"
    if ! same_as_a_or_b "$work/rw/data.kv5"; then
        mixed=$((mixed + 1))
        cp "$work/refs/a" "$work/rw/data.kv5"
    fi
    if [ "$(temporaries)" -gt 0 ]; then
        leftovers=$((leftovers + 1))
        # The next save, by another process, removes what the killed one left.
        if ! "$driver" --once "$work/rw/data.kv5" || [ "$(temporaries)" -gt 0 ]; then
            kept=$((kept + 1))
            find "$work/rw" -name '.data.kv5.*' -delete
        fi
    fi
done
echo "writable folder: $rounds rounds, $mixed left a file that is neither document," \
    "$leftovers left a temporary file, $kept of them still there after the next save"
[ "$mixed" -eq 0 ] && [ "$kept" -eq 0 ] || failures=$((failures + 1))

cut=0
unreported=0
for ((i = 1; i <= rounds; i++)); do
    kill_one_save "$work/ro/data.kv5" "${as_user[@]}"
    if ! same_as_a_or_b "$work/ro/data.kv5"; then
        cut=$((cut + 1))
        status=0
        "$cli" check "$work/ro/data.kv5" >/dev/null 2>&1 || status=$?
        [ "$status" -eq 3 ] || unreported=$((unreported + 1))
        cat "$work/refs/a" >"$work/ro/data.kv5"
    fi
done
echo "read-only folder: $rounds rounds, $cut left a cut file, $unreported of them not reported" \
    "as damaged by kolvware-cli check"
[ "$unreported" -eq 0 ] || failures=$((failures + 1))
exit $((failures > 0))
