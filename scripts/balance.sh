#!/usr/bin/env bash
# Balance report: headless autoplay fights, every ranged weapon against the starting weapon and
# against itself, a few seeds each, run in parallel. Prints per weapon and opponent: how many fights
# were decided in time, the weapon's win rate, the median fight length in game seconds and the
# shots per fight. A tool for tuning the weapon table, not a test.
#
#   scripts/balance.sh [-s SEEDS] [-f FRAMES] [-j JOBS] [-w "Name,Name"] [-k DIR] [-b BINARY]
#
#   -s  seeds per matchup (default 6; against the starting weapon, the sides alternate by seed)
#   -f  frames per run at 60 frames a second (default 4200: a fight not decided by then is a timeout)
#   -j  fights at once (default 8)
#   -w  only these weapons (unlock names, comma separated)
#   -k  keep every run's data directory and trace under DIR (default: a temporary one, removed)
#   -b  the game (default build/release/brawlmere)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seeds=6
frames=4200
jobs=8
only=""
keep=""
game="$root/build/release/brawlmere"
while getopts "s:f:j:w:k:b:h" opt; do
    case $opt in
        s) seeds=$OPTARG ;;
        f) frames=$OPTARG ;;
        j) jobs=$OPTARG ;;
        w) only=$OPTARG ;;
        k) keep=$OPTARG ;;
        b) game=$OPTARG ;;
        *) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
for n in "$seeds" "$frames" "$jobs"; do
    [[ $n =~ ^[1-9][0-9]*$ ]] || { echo "balance: counts must be positive whole numbers" >&2; exit 2; }
done
(( jobs <= 8 )) || jobs=8
[ -x "$game" ] || { echo "balance: no game at $game (build the release preset first)" >&2; exit 2; }
command -v jq >/dev/null || { echo "balance: needs jq (scripts/setup.sh installs it)" >&2; exit 2; }

readonly dt=0.0166667
readonly starter="Pulalker"

if [ -n "$keep" ]; then
    mkdir -p "$keep"
    work=$(cd "$keep" && pwd)
else
    work=$(mktemp -d /tmp/balance.XXXXXX)
    trap 'rm -rf "$work"' EXIT
fi

# The weapons in catalogue order, name and kind (a row's first line starts with its id and name,
# its second with its numbers, kind first): a weapon's place in the list is one more than its
# place here (place 0 is no weapon at all, which has no numbers). Melee weapons are left out.
mapfile -t rows < <(awk '
    /kWeapons\[\] = \{/ { on = 1; next }
    on && /^\};/ { exit }
    on && /^    \{[0-9]+, "/ { name = $0; sub(/^    \{[0-9]+, "/, "", name); sub(/".*/, "", name); next }
    on && /^     \{[A-Za-z]+,/ { kind = $0; sub(/^     \{/, "", kind); sub(/,.*/, "", kind); print name "|" kind }
' "$root/game/content/weapon_table.cpp")
declare -A place=()
ranged=()
for i in "${!rows[@]}"; do
    name=${rows[$i]%%|*}
    kind=${rows[$i]##*|}
    place[$name]=$((i + 1))
    [ "$kind" = Melee ] && continue
    if [ -n "$only" ] && [[ ",$only," != *",$name,"* ]]; then continue; fi
    ranged+=("$name")
done
[ ${#ranged[@]} -gt 0 ] || { echo "balance: no ranged weapon matches" >&2; exit 2; }
[ -n "${place[$starter]:-}" ] || { echo "balance: the starting weapon is not in the table" >&2; exit 2; }

# One line a fight: weapon|opponent|seed|place of the player's weapon|place of the opponent's.
plan="$work/plan"
: >"$plan"
for w in "${ranged[@]}"; do
    for ((s = 1; s <= seeds; s++)); do
        echo "$w|$w|$s|${place[$w]}|${place[$w]}" >>"$plan"
        [ "$w" = "$starter" ] && continue
        if ((s % 2)); then
            echo "$w|$starter|$s|${place[$w]}|${place[$starter]}" >>"$plan"
        else
            echo "$w|$starter|$s|${place[$starter]}|${place[$w]}" >>"$plan"
        fi
    done
done

# Runs one fight and writes its result line:
# weapon|opponent|seed|decided(0/1)|seconds|winner holds the weapon(1), the opponent(0), none(-)|shots
fight() {
    IFS='|' read -r w o s mine theirs <<<"$1"
    local dir="$work/runs/${w// /_}-vs-${o// /_}-$s"
    mkdir -p "$dir"
    # Consent and tutorial answered; the opponent is the custom one, holding `theirs` in its back
    # arm; each weapon unlocked so the customization's checks leave the choice alone.
    jq -n --argjson mine "$mine" --argjson theirs "$theirs" --arg wu "Unlocked $w" --arg ou "Unlocked $o" \
        '{int: ({result_gdpr: 1, result_gdpr_sdk: 0, "Saw Tutorial": 1,
                 "Selected B Item": $mine, "Selected F Item": 0, "Selected Melee Item": 0,
                 "Opponent Setting": 1, "Selected Opponent B Item": $theirs,
                 "Selected Opponent F Item": 0, "Selected Opponent Melee Item": 0}
                + {($wu): 1, ($ou): 1}), float: {}, string: {}}' >"$dir/prefs.json"
    # No ads: an interstitial after the first minute would hold the run until it is closed.
    "$game" --headless --play --autoplay --fixed-dt "$dt" --seed "$s" --frames "$frames" \
        --ads none --trace "$dir/trace.jsonl" --data-dir "$dir" >"$dir/log" 2>&1 || true
    # The first fight of the run; a side holds the weapon under test when its back item is it
    # (against itself, that is the left side).
    jq -rs --arg w "$w" --arg o "$o" --arg s "$s" --argjson dt "$dt" '
        (map(select(.event == "fight_started")) | first) as $start
        | if $start == null then "\($w)|\($o)|\($s)|0|-|-|0" else
          ($start.characters | map(select(.items[0] == $w)) | first | .character // "left") as $side
          | (map(select(.event == "fight_decided" and .frame >= $start.frame)) | first) as $decided
          | ($decided.frame // 1e18) as $stop
          | (map(select(.event == "shot" and .frame >= $start.frame and .frame <= $stop)) | length) as $shots
          | if $decided == null then "\($w)|\($o)|\($s)|0|-|-|\($shots)"
            else "\($w)|\($o)|\($s)|1|\(($decided.frame - $start.frame) * $dt)|\(
                 if $decided.winner == null then "-" elif $decided.winner == $side then 1 else 0 end)|\($shots)"
            end
          end' "$dir/trace.jsonl" 2>/dev/null || echo "$w|$o|$s|0|-|-|0"
}
export -f fight
export work game frames dt

total=$(wc -l <"$plan")
echo "balance: $total fights of up to $frames frames, $jobs at once ($(basename "$game"), $(date -u +%H:%M:%S))" >&2
tr '\n' '\0' <"$plan" | xargs -0 -P "$jobs" -I{} bash -c 'fight "$1"' _ {} >"$work/results"

# weapon|opponent -> fights, decided, wins of the weapon, median seconds, mean shots.
printf '%-16s %-16s %6s %8s %6s %9s %8s\n' weapon against fights decided "win%" "median s" shots
sort -t'|' -k1,1 -k2,2 "$work/results" | awk -F'|' '
    function flush(   n, i, j, t, med) {
        if (key == "") return
        n = 0
        for (i = 1; i <= d; i++) v[++n] = secs[i]
        for (i = 2; i <= n; i++) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
        med = n == 0 ? "-" : sprintf("%.1f", (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2)
        split(key, k, SUBSEP)
        win = (k[1] == k[2] || judged == 0) ? "-" : sprintf("%.0f", 100 * wins / judged)
        printf "%-16s %-16s %6d %8d %6s %9s %8.1f\n", k[1], k[2], fights, d, win, med, shots / fights
    }
    { cur = $1 SUBSEP $2
      if (cur != key) { flush(); key = cur; fights = d = wins = judged = shots = 0; delete secs }
      fights++; shots += $7
      if ($4 == 1) { secs[++d] = $5; if ($6 != "-") { judged++; wins += $6 } } }
    END { flush() }'
