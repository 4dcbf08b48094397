#!/usr/bin/env bash
# launch-test.sh java|native PELMORA_SCRIPT WORKDIR
# Runs the launcher for 30 headless frames with shots and checks that frames
# ran and PNGs came out. Exit 77 (skipped) when the build lacks the pieces.
set -uo pipefail
mode="$1" launcher="$2" work="$3"
build="${PELMORA_BUILD:?}"
if [ "$mode" = java ]; then
  [ "${PELMORA_TEST_NO_JVM:-0}" = 1 ] && { echo "SKIP: no JVM in this configuration"; exit 77; }
  for f in "$build/lib/pelmora-desktop.jar" "$build/lib/libpelmora.so"; do
    [ -f "$f" ] || { echo "SKIP: $f is not built"; exit 77; }
  done
  extra=()
else
  [ -x "$build/bin/pelmora-host" ] || { echo "SKIP: pelmora-host is not built"; exit 77; }
  extra=(--no-java)
fi
rm -rf "$work"
mkdir -p "$work/shots" "$work/data"
log="$work/run.log"
"$launcher" "${extra[@]}" --headless --frames 30 --shots "$work/shots" --data-dir "$work/data" \
  --gallery="$work/gallery" --unpaced >"$log" 2>&1
rc=$?
cat "$log"
[ $rc -eq 0 ] || { echo "FAIL: the launcher exited with $rc"; exit 1; }
grep -q "host: 30 frames run" "$log" || { echo "FAIL: 30 frames did not run"; exit 1; }
[ -s "$work/shots/frame-000030.png" ] || { echo "FAIL: no shot of the last frame"; exit 1; }
[ -s "$work/shots/frame-000001.png" ] || { echo "FAIL: no shot of the first scene"; exit 1; }
if [ "$mode" = java ]; then
  # The Java side was attached: its analytics file is in the data folder.
  [ -s "$work/data/analytics.jsonl" ] || { echo "FAIL: no analytics from the Java side"; exit 1; }
fi
echo "PASS: $(ls "$work/shots" | wc -l) shots"
