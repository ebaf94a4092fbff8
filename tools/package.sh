#!/usr/bin/env bash
# Builds the Debian package build/package/pelmora-tools_<version>_<arch>.deb
# and checks the desktop entry, the metadata and the manual pages that go
# into it. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${SKIP_SETUP:-}" ] || tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target pelmora-tools pelmora-sim pelmora-cli

desktop-file-validate dist/org.example.PelmoraTools.desktop
appstreamcli validate --no-net build/org.example.PelmoraTools.metainfo.xml
for page in build/pelmora-tools.1 build/pelmora-sim.1 build/pelmora-cli.1; do
  # groff's warnings go to standard error; any of them fails the check.
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings" >&2; exit 1; }
done
# Every option of the simulator and of the command line is in its manual page.
for program in build/tools/pelmora-sim build/pelmora-cli; do
  name=$(basename "$program")
  manual=$(MANWIDTH=200 man -l "build/$name.1")
  for option in $("$program" --help | grep -oE -- '^ +(-[a-zA-Z?], )?--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+'); do
    grep -q -- "$option" <<<"$manual" || { echo "$name.1 lacks $option" >&2; exit 1; }
  done
done

rm -f build/package/pelmora-tools_*.deb
(cd build && cpack -G DEB >/dev/null)
# The package carries its licence where Debian's tools look for it.
deb=$(ls build/package/pelmora-tools_*.deb)
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/pelmora-tools/copyright)
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' <<<"$copyright" \
  && grep -q '^License: GPL-3+$' <<<"$copyright" \
  || { echo "$deb: no machine-readable copyright file" >&2; exit 1; }
echo "$deb"
