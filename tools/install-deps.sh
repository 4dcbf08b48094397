#!/usr/bin/env bash
# Installs everything Pelmora needs to build, run and test, from Debian packages.
# Safe to run again; it only asks apt for what is missing. apt's output is
# kept in out/install-deps.log.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake pkg-config git
  # engine: drawing, images, fonts, sound, HTTP
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpng-dev libcurl4-openssl-dev libjansson-dev
  # JNI and the desktop Java side
  default-jdk-headless
  # tests
  libgtest-dev xvfb xauth python3
  # fuzzing (tools/run-fuzzers): clang with libFuzzer
  clang libfuzzer-14-dev
  # trying the window by hand under Xvfb: clicks and screenshots
  xdotool
  # asset tools
  librsvg2-bin sox imagemagick
  # the spoken prompts: festival with an HTS voice (female, US English)
  festival festvox-us-slt-hts
  fonts-roboto-unhinted fonts-dejavu-core
  fonts-comfortaa fonts-quicksand
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
# apt's and dpkg's own output (hundreds of progress lines) goes to a log; the
# terminal gets one line, and the log's end only when apt fails.
root="$(cd "$(dirname "$0")/.." && pwd)"
log="$root/out/install-deps.log"
mkdir -p "$root/out"
echo "install-deps: missing ${missing[*]}" >"$log"
run_apt() {
  echo "== apt-get $*" >>"$log"
  local rc=0
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o Dpkg::Progress-Fancy=0 "$@" >>"$log" 2>&1 </dev/null || rc=$?
  if [ $rc -ne 0 ]; then
    echo "install-deps: apt-get $1 failed (exit $rc); the end of ${log#"$root"/}:" >&2
    tail -n 25 "$log" | sed 's/^/  /' >&2
    exit 1
  fi
}
run_apt update
# What the install brings: the missing packages and what they need, some of
# them newer versions of packages the machine has ("Inst NAME [OLD] (NEW ...)").
plan=$(apt-get install -s --no-install-recommends "${missing[@]}" 2>>"$log" || true)
total=$(grep -c '^Inst ' <<<"$plan" || true)
upgrades=$(grep -c '^Inst [^ ]* \[' <<<"$plan" || true)
echo "install-deps: installing $total packages (the ${#missing[@]} missing and what they need;" \
  "$upgrades of them upgrades of installed ones); apt's output: ${log#"$root"/}"
run_apt install -y -q --no-install-recommends "${missing[@]}"
echo "install-deps: done"
