#!/usr/bin/env bash
# Installs Quilra into a temporary prefix and checks what lands there: the
# list of files, each file against its format's validator, the icons' sizes,
# the manual pages' rendering, quilra-gen running from the prefix, and the
# uninstall taking back all the install made and nothing more.
#   check-install.sh BUILD_DIR        exit 0 passed, 1 failed, 77 skipped
set -uo pipefail
build=$1

source "$(dirname "$0")/check-helpers.sh"
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need man man-db
need file file

prefix=$(mktemp -d)
room=$(mktemp -d)
trap 'rm -rf "$prefix" "$room"' EXIT
# The default component by name, so the user's install_manifest.txt stays.
cmake --install "$build" --prefix "$prefix" --component Unspecified >/dev/null || exit 1

expected=(
  bin/quilra
  bin/quilra-gen
  share/applications/org.example.quilra.desktop
  share/doc/quilra/LICENSE
  share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/quilra.png
  share/icons/hicolor/scalable/apps/quilra.svg
  share/locale/cs/LC_MESSAGES/quilra-gen.mo
  share/man/cs/man1/quilra-gen.1
  share/man/cs/man1/quilra.1
  share/man/man1/quilra-gen.1
  share/man/man1/quilra.1
  share/metainfo/org.example.quilra.metainfo.xml
)
if ! diff <(printf '%s\n' "${expected[@]}" | LC_ALL=C sort) \
          <(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort); then
  fail "the installed files (>) differ from the expected ones (<)"
fi

# A validator passes only when it has nothing at all to say.
validate() {
  local output
  if ! output=$("$@" 2>&1) || [ -n "$output" ]; then
    fail "$*"
    echo "$output"
  fi
}
desktop=$prefix/share/applications/org.example.quilra.desktop
# Security comes with a hint to add Settings or System beside it; a second
# main category would list Quilra twice in the menus, so that hint alone is
# let pass.
if ! output=$(desktop-file-validate "$desktop" 2>&1) ||
   { [ -n "$output" ] && grep -qv 'hint: value item "Security" in key "Categories" .* Settings, or System$' <<<"$output"; }; then
  fail "desktop-file-validate $desktop"
  echo "$output"
fi
categories=$(sed -n 's/^Categories=//p' "$desktop")
[ "$categories" = "Utility;Security;Qt;" ] || fail "the menu entry's categories: $categories"
# appstreamcli reports success in words; --strict fails on warnings too.
output=$(appstreamcli validate --no-net --strict --pedantic "$prefix/share/metainfo/org.example.quilra.metainfo.xml" 2>&1) \
  || fail "appstreamcli validate: $output"

# Each page is UTF-8 and renders without a warning, its text whole: in UTF-8
# locales, and in the C locale, where the terminal has ASCII only and the
# Czech letters come out as their base letters.
locales=(C C.UTF-8)
locale -a | grep -qx 'cs_CZ\.utf8' && locales+=(cs_CZ.UTF-8)
while IFS='|' read -r page phrase ascii; do
  iconv -f UTF-8 -t UTF-8 "$prefix/share/man/$page" >/dev/null 2>&1 || fail "$page is not UTF-8"
  for locale in "${locales[@]}"; do
    output=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$prefix/share/man/$page" 2>"$prefix/warnings")
    [ -s "$prefix/warnings" ] && fail "man --warnings $page under $locale:" && cat "$prefix/warnings"
    want=$phrase
    [ "$locale" = C ] && want=$ascii
    grep -qF "$want" <<<"$output" || fail "$page under $locale does not read '$want'"
  done
done <<'PAGES'
man1/quilra.1|Šablona hesla|Sablona hesla
man1/quilra-gen.1|quilra-gen - print random passwords|quilra-gen - print random passwords
cs/man1/quilra.1|quilra - generátor hesel|quilra - generator hesel
cs/man1/quilra-gen.1|quilra-gen - vypíše náhodná hesla|quilra-gen - vypise nahodna hesla
PAGES

for png in "$prefix"/share/icons/hicolor/*x*/apps/quilra.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," || fail "$png is not a ${size} PNG: $(file -b "$png")"
done
file -b "$prefix/share/icons/hicolor/scalable/apps/quilra.svg" | grep -q '^SVG' || fail "quilra.svg is not an SVG"

[ "$("$prefix/bin/quilra-gen" --seed 1 -n 1 -l 3 -c lower)" = fxi ] || fail "the installed quilra-gen does not print fxi"
# Its catalog is found beside it, in whatever prefix it went to.
if locale -a | grep -qx 'cs_CZ\.utf8'; then
  said=$(LC_ALL=cs_CZ.UTF-8 LANGUAGE= "$prefix/bin/quilra-gen" -n 0 2>&1)
  [ "$said" = "quilra-gen: -n: Zadejte počet hesel pro vygenerování" ] || fail "the installed quilra-gen says in Czech: $said"
else
  echo "note: no cs_CZ.UTF-8 locale, the installed catalog was not tried (scripts/setup.sh makes it)"
fi

# Uninstalling takes back what the install made and nothing else: from a
# prefix that did not exist (installed twice, as an update does), and from
# one where the user has folders of their own, one of them empty.
mkdir -p "$room/own/share/applications" "$room/own/bin"
echo mine >"$room/own/bin/mine"
for target in "$room/new/prefix" "$room/own"; do
  before=$(cd "$room" && find . | LC_ALL=C sort)
  installs=1
  [ "$target" = "$room/new/prefix" ] && installs=2
  for ((i = 0; i < installs; ++i)); do
    cmake --install "$build" --prefix "$target" --component Unspecified >/dev/null || fail "install into $target"
  done
  bash "$(dirname "$0")/../scripts/uninstall.sh" "$build/install_manifest_Unspecified.txt" ||
    fail "uninstall from $target"
  diff <(echo "$before") <(cd "$room" && find . | LC_ALL=C sort) ||
    fail "uninstalling from $target left (>) or took (<) these"
done

finish "installed files, validators, manual pages, quilra-gen and the uninstall: all as expected"
