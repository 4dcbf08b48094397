#!/usr/bin/env bash
# java-start-test.sh JAVA ARGS_FILE WORKDIR CMAKE MAKE_ARCHIVE_SCRIPT
# The Java launch's argument file (the command line ./pelmora and bench/start
# use) starts the game on the build's class-data archive; and when the archive
# cannot be used (missing, damaged, made for another jar) the game still starts,
# with not one line of the VM's in its output. A table of cases, each with the
# archive and jar the argument file names and whether the launch's classes
# must come from the archive. Then the build's training script: a run that
# fails leaves no archive (the VM writes one even then), one that succeeds
# leaves a usable one, neither a partial file. Exit 77 (skipped) when the build
# has no VM run.
set -uo pipefail
java="$1" argsfile="$2" work="$3" cmake="$4" make_archive="$5"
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

# The training script, on the argument file's launch without its archive
# options; "fails" names a library that does not exist.
launch=()
while IFS= read -r arg; do
  case "$arg" in -XX:SharedArchiveFile=*|-Xshare:*|-Xlog:cds*) ;; *) launch+=("$arg") ;; esac
done < <(sed -n 's/^"\(.*\)"$/\1/p' "$argsfile")
# name | extra VM option | archive left (yes/no)
while IFS='|' read -r name option kept; do
  [ -z "$name" ] && continue
  made="$work/trained-$name.jsa"
  echo stale >"$made"  # an archive of an earlier build is never kept
  "$cmake" -DJAVA="$java" -DARCHIVE="$made" "-DLAUNCH=$option;$(IFS=';'; echo "${launch[*]}")" \
    -DWORK="$work/training-$name" -DASSETS="${PEL_ASSET_ROOT:-}" -P "$make_archive" >"$work/training-$name.out" 2>&1
  problem=""
  left=no
  [ -s "$made" ] && left=yes
  [ "$left" = "$kept" ] || problem+=" archive left: $left, not $kept;"
  [ ! -e "$made.partial" ] || problem+=" a partial archive was left;"
  if [ "$kept" = yes ]; then
    "$java" -XX:SharedArchiveFile="$made" -Xlog:class+load=info:file="$work/trained-$name.classes" "${launch[@]}" \
      --headless --frames=1 --data-dir="$work/data-trained" >"$work/trained-$name.log" 2>&1 \
      || problem+=" the launch on it failed;"
    grep -q "org.pelmora.engine.PelActivity source: shared objects file" "$work/trained-$name.classes" \
      || problem+=" the launch did not use it;"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL training $name:$problem"; cat "$work/training-$name.out"; fails=$((fails + 1))
  else
    passes=$((passes + 1))
  fi
done <<EOF
succeeds|-Dpelmora.unused=1|yes
fails|-Dpelmora.library=$work/no-such-library.so|no
EOF
echo "java start: $passes passed, $fails failed"
[ $fails -eq 0 ]
