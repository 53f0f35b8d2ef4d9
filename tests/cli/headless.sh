#!/usr/bin/env bash
# The executable as a tester drives it: exit codes, and byte-identical runs for the same
# seed and script.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --help | grep -q -- '--headless' || fail "--help does not list the options"
"$bin" --version | grep -q '^cinco-carriles ' || fail "--version"
"$bin" --no-such-option 2>"$work/err"; [ $? -eq 2 ] || fail "a bad option must exit with 2"
grep -q "unknown option" "$work/err" || fail "a bad option needs a clear message"
"$bin" --headless 2>/dev/null; [ $? -eq 2 ] || fail "--headless without a script must exit with 2"
"$bin" --headless --script "$work/missing.txt" 2>/dev/null; [ $? -eq 2 ] || fail "a missing script must exit with 2"

cat > "$work/script.txt" <<'SCRIPT'
dump
frames 120
press NoSuchOperation
bad command here
dump
call Camera NoSuchOperation
seconds 1.5
dump
SCRIPT
for run in 1 2; do
  rm -rf "$work/profile"  # each run starts as a first launch
  "$bin" --headless --seed 42 --data-dir "$work/profile" --script "$work/script.txt" >"$work/out$run" 2>/dev/null ||
    fail "run $run exited with $?"
done
cmp -s "$work/out1" "$work/out2" || fail "the same seed and script gave different output"
[ "$(wc -l <"$work/out1")" -eq 6 ] || fail "expected 6 output lines, got $(wc -l <"$work/out1")"
grep -q '"scene":"Menu"' "$work/out1" || fail "the game does not open on the Menu scene"
"$bin" --headless --seed 1 --data-dir "$work/p" --script - <<<'dump' | grep -q '"frame":0' || fail "--script - reads standard input"
echo "headless driver: ok"
