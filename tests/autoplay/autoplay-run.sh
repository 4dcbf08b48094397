#!/usr/bin/env bash
# autoplay-run.sh PELMORA_SCRIPT WORKDIR
# Plays two rounds of the game with ./pelmora --autoplay 2 (the Java launch
# when it is built, else the native host), headless and unpaced, and checks
# the exit status, one screenshot per step and, through the Java side, one
# real PNG in the gallery per end-scene visit and no address opened without
# a right answer of the parental gate before it, and both dresses in the
# album. Then a run cut short by a
# frame limit must fail and name its step. Exit 77 (skipped) when nothing is
# built.
set -uo pipefail
launcher="$1" work="$2"
build="${PELMORA_BUILD:?}"
extra=()
java=1
if [ ! -f "$build/lib/pelmora-desktop.jar" ] || [ ! -f "$build/lib/libpelmora.so" ]; then
  [ -x "$build/bin/pelmora-host" ] || { echo "SKIP: neither the Java launch nor pelmora-host is built"; exit 77; }
  extra=(--no-java)
  java=0
fi
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }

rm -rf "$work"
mkdir -p "$work"
log="$work/run.log"
"$launcher" "${extra[@]}" --headless --unpaced --autoplay 2 --shots "$work/shots" --data-dir "$work/data" \
  --gallery="$work/gallery" --opener=none >"$log" 2>&1
rc=$?
grep -E "autoplay|photo|host: .* frames run" "$log"
[ $rc -eq 0 ] || { tail -40 "$log"; echo "FAIL: two rounds of autoplay exited with $rc"; exit 1; }

steps=(menu princess cloth spray iron chalk cut sew decorate tryroom end replay album)
want=()
for r in 01 02; do
  n=1
  for s in "${steps[@]}"; do want+=("$(printf 'r%s-%02d-%s.png' "$r" "$n" "$s")"); n=$((n + 1)); done
done
for f in "${want[@]}"; do
  [ -s "$work/shots/$f" ] && is_png "$work/shots/$f" || { ls "$work/shots"; echo "FAIL: no screenshot $f"; exit 1; }
done
got=$(find "$work/shots" -name '*.png' | wc -l)
[ "$got" -eq "${#want[@]}" ] || { ls "$work/shots"; echo "FAIL: $got screenshots, not ${#want[@]}"; exit 1; }

# Each round's dress is in the album, the newest first, with its pictures.
dresses=$(grep -c '"id"' "$work/data/album/index.json" 2>/dev/null)
[ "$dresses" = 2 ] || { cat "$work/data/album/index.json" 2>/dev/null; echo "FAIL: $dresses dresses in the album, not 2"; exit 1; }
grep -q "autoplay: round 2, the album shows its dress first (2 dresses)" "$log" \
  || { echo "FAIL: round 2 did not find its dress first in the album"; exit 1; }
for p in "$work/data/album"/dress-*.png; do is_png "$p" || { echo "FAIL: $p is not a PNG"; exit 1; }; done

if [ $java -eq 1 ]; then
  photos=$(find "$work/gallery" -name 'pelmora-*.png' 2>/dev/null | wc -l)
  [ "$photos" -eq 2 ] || { ls -l "$work/gallery" 2>/dev/null; echo "FAIL: $photos gallery photos, not 2 (one per end scene)"; exit 1; }
  for p in "$work/gallery"/pelmora-*.png; do is_png "$p" || { echo "FAIL: $p is not a PNG"; exit 1; }; done
fi

# Nothing leaves the app without a grown-up: every address the Java side
# opens ("open ..." / "opening ...") follows a right answer of the parental
# gate that no other opening used. The rate prompt of round 2 is answered,
# so the Java launch opens the store once.
if [ $java -eq 1 ]; then
  awk '/Verification Successful!/ { right++ }
       /\[java\] open(ing)? / { opened++; if (right > 0) right--; else { print "FAIL: opened with no right answer before it: " $0; bad = 1 } }
       END { if (opened == 0) { print "FAIL: nothing was opened after the grown-up answer"; bad = 1 }
             if (!bad) print "opened " opened " time(s), each after a right answer"; exit bad }' "$log" \
    || { grep -n -E "Verification|open|link out" "$log"; exit 1; }
fi

# A run that ends before its round is over fails and says where it was.
"$launcher" "${extra[@]}" --headless --unpaced --autoplay 1 --frames 200 --data-dir "$work/data" \
  --shots "$work/short" >"$work/short.log" 2>&1
rc=$?
[ $rc -eq 4 ] && grep -q 'autoplay: the game ended at step "[a-z]*" of round 1' "$work/short.log" \
  || { tail -20 "$work/short.log"; echo "FAIL: a run cut short exited with $rc without naming its step"; exit 1; }
echo "PASS: ${#want[@]} screenshots$([ $java -eq 1 ] && echo ", 2 gallery photos"), a cut-short run named its step"
