#!/usr/bin/env bash
# launcher-display-test.sh PELMORA_SCRIPT
# What ./pelmora does without a display, with a stand-in host and xvfb-run
# that only write down how they were called: a table of cases, each with the
# launcher's arguments, whether xvfb-run exists, the exit code, the words the
# launcher must say, and the arguments the host must (+) or must not (-) get.
set -uo pipefail
launcher="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A copy of the launcher in a root of its own, so out/shots/ is the test's.
mkdir -p "$work/root" "$work/build/bin" "$work/bin-xvfb" "$work/bin-plain"
cp "$launcher" "$work/root/pelmora"
cat >"$work/build/bin/pelmora-host" <<'HOST'
#!/usr/bin/env bash
printf '%s\n' "$@" >"$CALLS/host"
HOST
cat >"$work/bin-xvfb/xvfb-run" <<'XVFB'
#!/usr/bin/env bash
echo xvfb-run >"$CALLS/xvfb"
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do [ "$1" = -s ] && shift; shift; done
exec "$@"
XVFB
chmod +x "$work/build/bin/pelmora-host" "$work/bin-xvfb/xvfb-run"
for tool in bash env mkdir rm find wc cat dirname printf; do
  for d in bin-xvfb bin-plain; do ln -sf "$(command -v "$tool")" "$work/$d/$tool"; done
done

fails=0 passes=0
# name | launcher args | PATH dir | rc | said (one phrase; !phrase: not said) | host args: +must / -must-not, space-separated
while IFS='|' read -r name args path rc said hostargs; do
  [ -z "$name" ] && continue
  calls="$work/calls-$name"
  mkdir -p "$calls"
  # shellcheck disable=SC2086
  out=$(cd "$work" && env -i PATH="$work/$path" CALLS="$calls" PELMORA_BUILD="$work/build" PELMORA_SKIP_BUILD=1 \
        HOME="$work" bash "$work/root/pelmora" --no-java $args 2>&1)
  got=$?
  problem=""
  [ "$got" = "$rc" ] || problem+=" exit $got, not $rc;"
  if [ "${said:0:1}" = "!" ]; then
    ! grep -qF -- "${said:1}" <<<"$out" || problem+=" said \"${said:1}\";"
  else
    grep -qF -- "$said" <<<"$out" || problem+=" did not say \"$said\";"
  fi
  for a in $hostargs; do
    want="${a:1}"; want="${want//ROOT/$work/root}"
    case "$a" in
      +*) grep -qxF -- "$want" "$calls/host" 2>/dev/null || problem+=" host lacks $want;" ;;
      -*) ! grep -qxF -- "$want" "$calls/host" 2>/dev/null || problem+=" host got $want;" ;;
      xvfb) [ -f "$calls/xvfb" ] || problem+=" not run under xvfb-run;" ;;
      noxvfb) [ ! -f "$calls/xvfb" ] || problem+=" run under xvfb-run;" ;;
      nohost) [ ! -f "$calls/host" ] || problem+=" the host was started;" ;;
    esac
  done
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"; echo "$out" | sed 's/^/    /'; fails=$((fails + 1))
  else
    echo "ok   $name"; passes=$((passes + 1))
  fi
done <<'CASES'
plain|--frames 30|bin-xvfb|0|playing a headless session instead|+--headless +--frames=30 +--shots=ROOT/out/shots noxvfb
plain-default-length|--unpaced|bin-xvfb|0|600 frames, 10 s|+--headless +--shots=ROOT/out/shots
plain-own-shots|--shots /tmp/x|bin-xvfb|0|playing a headless session instead|+--headless +--shots=/tmp/x ---shots=ROOT/out/shots
window-xvfb|--window|bin-xvfb|0|a bounded session (1800 frames, 30 s)|+--frames=1800 +--shots=ROOT/out/shots --headless xvfb
window-own-frames|--window --frames 50|bin-xvfb|0|as many frames as --frames says|+--frames=50 ---frames=1800 xvfb
window-no-xvfb|--window|bin-plain|2|./pelmora --headless --frames 600 --shots out/shots|nohost
headless-asked|--headless --frames 5|bin-plain|0|!no display|+--headless ---shots=ROOT/out/shots noxvfb
CASES
echo "$passes passed, $fails failed"
[ $fails -eq 0 ]
