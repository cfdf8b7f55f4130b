#!/bin/sh
# The autopilot's share of won rides per mission, over seeds 1..N, ridden from the command line
# on fresh data folders (a measurement, not a test; about a second of wall time per ride).
#   tools/mission_wins.sh [seeds] [missions...]     after ./dev build; JOBS=n rides at once
set -eu
seeds=${1:-20}
[ $# -gt 0 ] && shift
missions=${*:-$(seq 1 15)}
bin=$(cd "$(dirname "$0")/.." && pwd)/build/lanesplit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait-for Nextbuttonclicked within 400\nquit\n' >"$work/ride.txt"
for m in $missions; do
  for s in $(seq 1 "$seeds"); do echo "$m $s"; done
done | xargs -P "${JOBS:-4}" -n 2 sh -c '
  d="$0/m$2-s$3"; mkdir -p "$d"
  "$1" --headless --ride "mission $2" --autopilot ${SHIELDED:+--shielded} --seed "$3" --data-dir "$d" --script "$0/ride.txt" \
    --max-seconds 600 --report "$d/r.json" >/dev/null 2>&1 || true' "$work" "$bin"
for m in $missions; do
  won=$(cat "$work"/m"$m"-s*/r.json 2>/dev/null | grep -c '"mission_result":"won"' || true)
  jumps=$(cat "$work"/m"$m"-s*/r.json 2>/dev/null | grep -o '"jumps":[0-9]*' | cut -d: -f2 | paste -sd+ | bc)
  echo "mission $m: won $won of $seeds (jumps in all: ${jumps:-0})"
done
