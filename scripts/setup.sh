#!/usr/bin/env bash
# Installs every Debian package Quilra needs to build, test and benchmark,
# and the Czech locale the tests run the programs under.
# Safe to run again: packages and the locale already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libqscintilla2-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xclip x11-utils imagemagick
  fonts-dejavu-core
  pwgen hyperfine time
  python3 file dpkg-dev man-db groff-base desktop-file-utils appstream lintian
  clang-14 libclang-rt-14-dev
  gettext locales
  util-linux # unshare and setpriv: the test command runs the fast tests in time namespaces
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Enabled in /etc/locale.gen, so that a later locale-gen keeps it.
locale=cs_CZ.UTF-8
if locale -a | grep -qx 'cs_CZ\.utf8'; then
  echo "setup: locale $locale present"
else
  echo "setup: generating locale $locale"
  if grep -q "^# *$locale UTF-8" /etc/locale.gen; then
    $sudo sed -i "s/^# *$locale UTF-8/$locale UTF-8/" /etc/locale.gen
  elif ! grep -q "^$locale UTF-8" /etc/locale.gen; then
    echo "$locale UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen
fi
