#!/usr/bin/env bash
# launcher-help-test.sh PELMORA_SCRIPT HELP_FILE [HOST]
# ./pelmora --help on a tree that was never built prints the host's help
# (HELP_FILE, as it is) and the launcher's own options, and installs, makes
# and builds nothing: every tool it could start for that is a stand-in that
# writes down that it was called, and the tree must be as it was. Then the
# host, when given, prints the same text.
set -uo pipefail
launcher="$1" help="$2" host="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A fresh tree: the launcher, the help file, and stand-ins for the project's
# install and asset scripts.
root="$work/root"
mkdir -p "$root/desktop/host" "$root/tools" "$work/bin" "$work/calls"
cp "$launcher" "$root/pelmora"
cp "$help" "$root/desktop/host/help.txt"
stand_in() {
  printf '#!/usr/bin/env bash\necho "$0 $*" >>"%s/calls/%s"\n' "$work" "$(basename "$1")" >"$1"
  chmod +x "$1"
}
stand_in "$root/tools/install-deps.sh"
stand_in "$root/tools/make-assets"
for tool in cmake make ninja c++ g++ apt-get apt sudo dpkg dpkg-query pkg-config java javac xvfb-run nproc; do
  stand_in "$work/bin/$tool"
done
for tool in bash env cat dirname mkdir rm find sed tee awk; do ln -sf "$(command -v "$tool")" "$work/bin/$tool"; done
before=$(cd "$root" && find . | sort)

out=$(cd "$root" && env -i PATH="$work/bin" HOME="$work" bash ./pelmora --help 2>&1)
rc=$?
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
[ $rc -eq 0 ] || fail "--help exited with $rc"
[ "$(head -c "$(wc -c <"$help")" <<<"$out")" = "$(cat "$help")" ] || fail "the output does not open with the host's help"
grep -qF -- "Launcher options (./pelmora only):" <<<"$out" || fail "the launcher's options are missing"
grep -qF -- "--rebuild" <<<"$out" || fail "--rebuild is not listed"
called=$(cat "$work"/calls/* 2>/dev/null)
[ -z "$called" ] || fail "it started: $called"
[ "$(cd "$root" && find . | sort)" = "$before" ] || fail "the tree changed: $(cd "$root" && find . | sort | diff <(echo "$before") - | tr '\n' ' ')"
if [ -n "$host" ] && [ -x "$host" ]; then
  "$host" --help | cmp -s - "$help" || fail "the host's --help differs from $help"
fi
[ $fails -eq 0 ] || { echo "$out" | sed 's/^/    /'; exit 1; }
echo "PASS: --help printed the host's text and the launcher's options; nothing was installed or built"
