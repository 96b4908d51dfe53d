#!/bin/sh
# CPU a windowed run takes, in per cent of one core, on the main menu, in a fight and paused in a
# fight. Needs an X display (Xvfb works: `Xvfb :77 -screen 0 1280x720x24 &`) and xdotool for the
# pause. Every case runs in a fresh data directory whose consent is answered and tutorial seen.
#
#   DISPLAY=:77 bench/window_cpu.sh [GAME] [SECONDS] [CASES...]
#
# GAME defaults to build/release/brawlmere, SECONDS to 10, CASES to "menu fight pause".
# GAME_ARGS adds options (e.g. GAME_ARGS="--seed 3": the same arenas for every binary), and
# SETTLE_SECONDS (6) is how long the game runs before it is measured.
set -eu

game=${1:-build/release/brawlmere}
seconds=${2:-10}
[ $# -ge 2 ] && shift 2 || shift $#
cases=${*:-menu fight pause}
: "${DISPLAY:?set DISPLAY to an X display (Xvfb :77 -screen 0 1280x720x24 &)}"
ticks=$(getconf CLK_TCK)
settle=${SETTLE_SECONDS:-6}

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    # The command name may hold spaces: read past its closing parenthesis.
    sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

run_case() {
    name=$1
    dir=$(mktemp -d)
    printf '{"int": {"result_gdpr": 1, "result_gdpr_sdk": 0, "Saw Tutorial": 1}, "float": {}, "string": {}}\n' \
        >"$dir/prefs.json"
    play=
    [ "$name" = menu ] || play=--play
    # shellcheck disable=SC2086
    "$game" --data-dir "$dir" $play ${GAME_ARGS:-} >"$dir/log" 2>&1 &
    pid=$!
    sleep "$settle"
    if [ "$name" = pause ]; then
        window=$(xdotool search --sync --pid "$pid" | head -n 1)
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window" || true
        xdotool key --window "$window" Escape
        sleep 1
    fi
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$name $(((after - before) * 100 / ticks / seconds)) % of a core"
    rm -rf "$dir"
}

for c in $cases; do run_case "$c"; done
