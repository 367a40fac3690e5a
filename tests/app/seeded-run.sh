#!/bin/sh
# A seeded headless race repeats exactly (trace, analytics, stored preferences) and records every bird's end;
# without a seed two runs differ. Usage: seeded-run.sh PATH_TO_SKYVANE
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # run NAME [OPTIONS...]
    name="$1"; shift
    "$game" --headless --autopilot --frames 4000 --data-dir "$work/$name" --trace "$work/$name.jsonl" "$@" 2>"$work/$name.err" ||
        { echo "run $name failed:"; cat "$work/$name.err"; exit 1; }
    if grep -q '"type":"error"' "$work/$name.jsonl"; then echo "run $name logged an error:"; grep '"type":"error"' "$work/$name.jsonl"; exit 1; fi
}
run a --seed 42
run b --seed 42
cmp "$work/a.jsonl" "$work/b.jsonl" || { echo "the same seed gave two traces"; exit 1; }
cmp "$work/a/analytics.jsonl" "$work/b/analytics.jsonl" || { echo "the same seed gave two analytics files"; exit 1; }
cmp "$work/a/prefs.json" "$work/b/prefs.json" || { echo "the same seed stored different preferences"; exit 1; }
for bird in player bot1 bot2; do
    grep -q "\"type\":\"finish\",\"bird\":\"$bird\",\"time\":" "$work/a.jsonl" || { echo "no finish line for $bird"; exit 1; }
done
if grep -q '"type":"death"' "$work/a.jsonl"; then echo "a bird died:"; grep '"type":"death"' "$work/a.jsonl"; exit 1; fi
run c
run d
if cmp -s "$work/c.jsonl" "$work/d.jsonl"; then echo "two unseeded runs gave the same race"; exit 1; fi
echo "seeded runs repeat; unseeded runs differ"
