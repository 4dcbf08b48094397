#!/usr/bin/env bash
# install-deps-test.sh INSTALL_DEPS_SCRIPT
# tools/install-deps.sh against a stand-in apt that talks as much as the real
# one: a table of cases, each with the packages the machine lacks, the apt
# step that fails (if any), the exit code, the lines the terminal must show
# and the ones it must not. apt's own lines go to out/install-deps.log only.
set -uo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root/tools" "$work/bin"
cp "$script" "$work/root/tools/install-deps.sh"

# dpkg-query: everything is installed but $MISSING (space-separated).
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
name="${*: -1}"
case " $MISSING " in *" $name "*) exit 1 ;; esac
printf 'install ok installed'
STUB
# apt-get: a simulated install plans each missing package, one dependency
# and one upgrade; the real steps print many progress lines, and $FAILS
# ("update" or "install") fails with a last line of its own.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
step="" simulate=0
for a in "$@"; do
  case "$a" in update|install) step="$a" ;; -s) simulate=1 ;; esac
done
echo "apt-get $*" >>"$CALLS"
if [ $simulate -eq 1 ]; then
  for p in $MISSING; do echo "Inst $p (1.0 Debian:12/stable [amd64])"; done
  echo "Inst libdep1 (2.0 Debian:12/stable [amd64])"
  echo "Inst libold1 [1.0] (1.1 Debian:12/stable [amd64])"
  exit 0
fi
for i in $(seq 1 300); do echo "Unpacking apt-noise-$step-$i ..."; done
if [ "$FAILS" = "$step" ]; then echo "E: the $step step broke here"; exit 100; fi
exit 0
STUB
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

fails=0 passes=0
# name | missing | failing step | rc | shown (~-separated) | not shown (~-separated)
while IFS='|' read -r name missing failing rc shown hidden; do
  [ -z "$name" ] && continue
  rm -rf "$work/root/out" "$work/calls"
  out=$(env PATH="$work/bin:$PATH" MISSING="$missing" FAILS="$failing" CALLS="$work/calls" \
        bash "$work/root/tools/install-deps.sh" 2>&1)
  got=$?
  problem=""
  [ "$got" = "$rc" ] || problem+=" exit $got, not $rc;"
  IFS='~' read -ra want <<<"$shown"
  for w in "${want[@]}"; do grep -qF -- "$w" <<<"$out" || problem+=" did not show \"$w\";"; done
  IFS='~' read -ra unwanted <<<"$hidden"
  for w in "${unwanted[@]}"; do ! grep -qF -- "$w" <<<"$out" || problem+=" showed \"$w\";"; done
  lines=$(wc -l <<<"$out")
  [ "$failing" != "" ] || [ "$lines" -le 2 ] || problem+=" $lines lines, not at most 2;"
  if [ -n "$missing" ]; then
    grep -q "apt-noise" "$work/root/out/install-deps.log" 2>/dev/null || problem+=" apt's output is not in out/install-deps.log;"
  else
    [ ! -e "$work/calls" ] || problem+=" apt was called: $(cat "$work/calls");"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"; echo "$out" | sed 's/^/    /'; fails=$((fails + 1))
  else
    echo "ok   $name"; passes=$((passes + 1))
  fi
done <<'CASES'
all-present|||0|all packages present|installing
two-missing|cmake sox||0|installing 4 packages (the 2 missing and what they need; 1 of them upgrades of installed ones); apt's output: out/install-deps.log~install-deps: done|apt-noise
install-fails|cmake|install|1|apt-get install failed (exit 100); the end of out/install-deps.log~E: the install step broke here~apt-noise-install-300|apt-noise-install-200~install-deps: done
update-fails|cmake|update|1|apt-get update failed (exit 100)~E: the update step broke here|installing~apt-noise-update-200
CASES
echo "$passes passed, $fails failed"
[ $fails -eq 0 ]
