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
# Temporaries that killed writes left (the cache's, an icon's, one of a
# unique name) are removed at start; a folder of such a name is not ours.
for f in ads.data.tmp PonyStables.png.tmp settings.txt.tmp.a1B2c3; do head -c 4096 /dev/zero >"$work/data/$f"; done
mkdir -p "$work/data/Folder.png.tmp"
# The Java VM notes where each class came from (the java program reads
# JDK_JAVA_OPTIONS), to see that the launcher starts on the build's archive.
vm_options=()
[ "$mode" = java ] && vm_options=("JDK_JAVA_OPTIONS=-Xlog:class+load=info:file=$work/classes.log")
env "${vm_options[@]}" "$launcher" "${extra[@]}" --headless --frames 30 --shots "$work/shots" \
  --data-dir "$work/data" --gallery="$work/gallery" --unpaced >"$log" 2>&1
rc=$?
cat "$log"
[ $rc -eq 0 ] || { echo "FAIL: the launcher exited with $rc"; exit 1; }
grep -q "host: 30 frames run" "$log" || { echo "FAIL: 30 frames did not run"; exit 1; }
[ -s "$work/shots/frame-000030.png" ] || { echo "FAIL: no shot of the last frame"; exit 1; }
[ -s "$work/shots/frame-000001.png" ] || { echo "FAIL: no shot of the first scene"; exit 1; }
left=$(cd "$work/data" && ls -d ./*.tmp* 2>/dev/null | tr '\n' ' ')
[ "$left" = "./Folder.png.tmp " ] || { echo "FAIL: stale temporaries left: $left"; exit 1; }
if [ "$mode" = java ]; then
  # The Java side was attached: its analytics file is in the data folder.
  [ -s "$work/data/analytics.jsonl" ] || { echo "FAIL: no analytics from the Java side"; exit 1; }
  grep -q "org.pelmora.engine.PelActivity source: shared objects file" "$work/classes.log" \
    || { echo "FAIL: the launcher did not start on the class-data archive"; exit 1; }
fi
# Command lines that are refused with the usage line and a non-zero exit,
# before any frame runs.
refused=("--frame 16384x16384" "--frame abc" "--frame 0x0" "--frame -5x100" "--frames -1"
         "--fram 720x1280" "--no-such-option")
for bad in "${refused[@]}"; do
  # shellcheck disable=SC2086
  "$launcher" "${extra[@]}" --headless --data-dir "$work/data" $bad >"$work/refused.log" 2>&1
  rc=$?
  [ $rc -ne 0 ] || { cat "$work/refused.log"; echo "FAIL: \"$bad\" was accepted"; exit 1; }
  grep -q "Usage: pelmora" "$work/refused.log" || { cat "$work/refused.log"; echo "FAIL: \"$bad\": no usage line"; exit 1; }
  if grep -q "frames run" "$work/refused.log"; then cat "$work/refused.log"; echo "FAIL: \"$bad\" ran frames"; exit 1; fi
done
# A script that is a folder is refused.
"$launcher" "${extra[@]}" --headless --frames 5 --data-dir "$work/data" --script "$work" >"$work/refused.log" 2>&1
rc=$?
[ $rc -ne 0 ] && grep -q "is a folder" "$work/refused.log" \
  || { cat "$work/refused.log"; echo "FAIL: a folder as --script was not refused (exit $rc)"; exit 1; }
# Folders that cannot hold what the session writes, and a script over its
# bound, are refused at start with a non-zero exit and a line saying why.
echo "not a folder" >"$work/a-file"
truncate -s 9M "$work/huge-script.txt"
while IFS='|' read -r what options said; do
  [ -z "$what" ] && continue
  # shellcheck disable=SC2086
  "$launcher" "${extra[@]}" --headless --frames 5 $options >"$work/refused.log" 2>&1
  rc=$?
  if [ $rc -eq 0 ] || ! grep -qF "$said" "$work/refused.log" || grep -q "frames run" "$work/refused.log"; then
    cat "$work/refused.log"; echo "FAIL: $what was not refused (exit $rc)"; exit 1
  fi
done <<TABLE
a file as --data-dir|--data-dir $work/a-file|host: --data-dir $work/a-file is not a usable folder: it is not a folder
a file as --shots|--data-dir $work/data --shots $work/a-file|host: --shots $work/a-file is not a usable folder: it is not a folder
a folder under a file as --shots|--data-dir $work/data --shots $work/a-file/shots|host: --shots $work/a-file/shots is not a usable folder: it cannot be made
a script over its bound|--data-dir $work/data --script $work/huge-script.txt|is larger than 8 MiB (kMaxScriptBytes)
TABLE
# A storm of script events (fingers down, moves, lifts, points off the frame,
# back, menu, background and foreground) plays to its end.
if [ "$mode" = native ]; then
  RANDOM=15880
  {
    echo "# pelmora input script, frame 768x1024"
    for ((i = 0; i < 4000; i++)); do
      f=$((2 + i / 8)) x=$((RANDOM % 1200 - 200)) y=$((RANDOM % 1500 - 250))
      case $((RANDOM % 20)) in
        0|1|2|3|4) echo "$f down $x $y" ;;
        5|6|7|8|9|10|11) echo "$f move $x $y" ;;
        12|13|14|15) echo "$f up $x $y" ;;
        16) echo "$f menu" ;;
        17) echo "$f back" ;;
        18) echo "$f background"; echo "$f foreground" ;;
        *) echo "$f move 1e40 1e40" ;;
      esac
    done
  } >"$work/storm.txt"
  "$launcher" "${extra[@]}" --headless --unpaced --frames 520 --data-dir "$work/data" --script "$work/storm.txt" \
    >"$work/storm.log" 2>&1
  rc=$?
  [ $rc -eq 0 ] && grep -q "host: 520 frames run" "$work/storm.log" \
    || { tail -40 "$work/storm.log"; echo "FAIL: the storm script did not play through (exit $rc)"; exit 1; }
fi
echo "PASS: $(ls "$work/shots" | wc -l) shots; ${#refused[@]} bad command lines, a folder script, unusable folders and a script over its bound refused"
