#!/usr/bin/env bash
# java-start-test.sh JAVA ARGS_FILE WORKDIR
# The Java launch's argument file (the command line ./pelmora and bench/start
# use) starts the game on the build's class-data archive; and when the archive
# cannot be used (missing, damaged, made for another jar) the game still starts,
# with not one line of the VM's in its output. A table of cases, each with the
# archive and jar the argument file names and whether the launch's classes
# must come from the archive. Exit 77 (skipped) when the build has no VM run.
set -uo pipefail
java="$1" argsfile="$2" work="$3"
[ "${PELMORA_TEST_NO_JVM:-0}" = 1 ] && { echo "SKIP: no JVM in this configuration"; exit 77; }
[ -f "$argsfile" ] || { echo "FAIL: the argument file $argsfile is missing"; exit 1; }
archive=$(sed -n 's/^"-XX:SharedArchiveFile=\(.*\)"$/\1/p' "$argsfile")
jar=$(sed -n '/^"-cp"$/{n;s/^"\(.*\)"$/\1/p;}' "$argsfile")
[ -n "$archive" ] || { cat "$argsfile"; echo "FAIL: the argument file names no class-data archive"; exit 1; }
[ -f "$jar" ] || { cat "$argsfile"; echo "FAIL: the argument file's jar ($jar) is missing"; exit 1; }

rm -rf "$work"
mkdir -p "$work/other"
head -c 65536 /dev/urandom >"$work/damaged.jsa"
cp "$jar" "$work/other/pelmora-desktop.jar"

fails=0 passes=0
# name | archive | jar | classes from the archive (yes/no)
while IFS='|' read -r name use_archive use_jar shared; do
  [ -z "$name" ] && continue
  args="$work/$name.args"
  sed -e "s|^\"-XX:SharedArchiveFile=.*\"$|\"-XX:SharedArchiveFile=$use_archive\"|" \
      -e "s|^\"$jar\"$|\"$use_jar\"|" "$argsfile" >"$args"
  log="$work/$name.log" classes="$work/$name.classes"
  "$java" -Xlog:class+load=info:file="$classes" @"$args" --headless --frames=1 \
    --data-dir="$work/data-$name" --gallery="$work/photos-$name" >"$log" 2>&1
  rc=$?
  problem=""
  [ $rc -eq 0 ] || problem+=" exit $rc;"
  grep -q "host: 1 frames run" "$log" || problem+=" no frame ran;"
  # The VM's log lines ("[0.012s][warning][cds] ...") never reach the player.
  if grep -qE '^\[[0-9.]+s\]|\[(warning|error)\]' "$log"; then problem+=" the VM wrote to the output;"; fi
  from_archive=no
  grep -q "org.pelmora.engine.PelActivity source: shared objects file" "$classes" && from_archive=yes
  [ "$from_archive" = "$shared" ] || problem+=" classes from the archive: $from_archive, not $shared;"
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"; cat "$log"; fails=$((fails + 1))
  else
    passes=$((passes + 1))
  fi
done <<EOF
archive|$archive|$jar|yes
missing|$work/none.jsa|$jar|no
damaged|$work/damaged.jsa|$jar|no
other-jar|$archive|$work/other/pelmora-desktop.jar|no
EOF
echo "java start: $passes passed, $fails failed"
[ $fails -eq 0 ]
