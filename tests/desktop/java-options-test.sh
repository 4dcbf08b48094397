#!/usr/bin/env bash
# java-options-test.sh JAVA ARGS_FILE WORKDIR
# The Java launch reads every option's value in both forms, "--opt VALUE" and
# "--opt=VALUE", as the native host does: an autoplay round with the data
# folder given each way writes its settings, analytics and photos inside that
# folder (or the --gallery folder) and nothing anywhere else - the home folder
# the run sees (HOME, XDG_DATA_HOME and the VM's user.home) stays empty.
# Exit 77 (skipped) when the build has no VM run.
set -uo pipefail
java="$1" argsfile="$2" work="$3"
[ "${PELMORA_TEST_NO_JVM:-0}" = 1 ] && { echo "SKIP: no JVM in this configuration"; exit 77; }
[ -f "$argsfile" ] || { echo "FAIL: the argument file $argsfile is missing"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
fails=0
# name | options (word-split) | data folder | photo folder
while IFS='|' read -r name options data photos; do
  [ -z "$name" ] && continue
  home="$work/home-$name"
  mkdir -p "$home"
  log="$work/$name.log"
  # shellcheck disable=SC2086
  HOME="$home" XDG_DATA_HOME="$home/.local/share" "$java" -Duser.home="$home" @"$argsfile" \
    --headless --unpaced --autoplay 1 --frames 20000 $options >"$log" 2>&1
  rc=$?
  problem=""
  [ $rc -eq 0 ] || problem+=" exit $rc;"
  [ -s "$data/analytics.jsonl" ] || problem+=" no analytics in $data;"
  [ -s "$data/settings.txt" ] || problem+=" no settings in $data;"
  ls "$photos"/*.png >/dev/null 2>&1 || problem+=" no photo in $photos;"
  outside=$(find "$home" -mindepth 1 -not -type d)
  [ -z "$outside" ] || problem+=" written outside the folders named: $outside;"
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"; tail -30 "$log"; fails=$((fails + 1))
  fi
done <<TABLE
space|--data-dir $work/data-space|$work/data-space|$work/data-space/photos
equals|--data-dir=$work/data-equals --gallery $work/photos-equals|$work/data-equals|$work/photos-equals
TABLE
[ $fails -eq 0 ] || exit 1
echo "PASS: both option forms keep the Java launch inside the folders named"
