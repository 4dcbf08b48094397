#!/usr/bin/env bash
# Installs everything Pelmora needs to build, run and test, from Debian packages.
# Safe to run again; it only asks apt for what is missing.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake pkg-config git
  # engine: drawing, images, fonts, sound, HTTP
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libjansson-dev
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
export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
