#!/usr/bin/env bash
# Builds the Windows release on this Linux machine:
#   build-windows/package/PelmoraTools-<version>-win64-setup.exe  (NSIS installer)
#   build-windows/package/PelmoraTools-<version>-win64.zip        (portable folder)
#
# Steps: the cross tools from apt; Qt for Windows built once into a cache
# outside the work tree (reused while its sources, patches and settings are
# unchanged); pelmora-tools.exe and the console program pelmora-cli.exe
# cross-built with warnings as errors; the deployment folder with only the
# DLLs and plug-ins the programs load, stripped, and their licences; the
# installer and the zip.
#
# Options:
#   --qt-from-source   build qtbase and Qt Charts from the source archives
#                      (about 40 minutes on 2 cores) instead of unpacking the
#                      prebuilt qt-6.4.2-win64-mingw.tar.xz
#   --with-tests       also cross-build the tests that tools/windows/test.sh runs
# Environment:
#   PELMORA_QT_SOURCES  folder of the Qt archives and SHA256SUMS
#                       (default: ../shared/deps/qt-6.4.2 beside the work tree)
#   PELMORA_QT_CACHE    the Qt for Windows cache
#                       (default: ~/.cache/pelmora-tools/qt-6.4.2-win64)
# Prints the installer's path last.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
here=$root/tools/windows

from_source=
with_tests=
for arg in "$@"; do
  case $arg in
    --qt-from-source) from_source=1 ;;
    --with-tests) with_tests=1 ;;
    *) echo "usage: $0 [--qt-from-source] [--with-tests]" >&2; exit 2 ;;
  esac
done

qt_version=6.4.2
sources=${PELMORA_QT_SOURCES:-$root/../shared/deps/qt-$qt_version}
cache=${PELMORA_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmora-tools/qt-$qt_version-win64}
triple=x86_64-w64-mingw32
host_qt=(-DQT_HOST_PATH=/usr -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

log() { printf '== %s\n' "$*" >&2; }

# --- the cross tools --------------------------------------------------------
packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n xz-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# --- Qt for Windows ---------------------------------------------------------
# The archive's checksum must match SHA256SUMS beside it.
checked() {
  (cd "$sources" && grep " $1\$" SHA256SUMS | sha256sum --check --quiet -) \
    || { echo "$sources/$1: missing or its checksum does not match SHA256SUMS" >&2; exit 1; }
  echo "$sources/$1"
}

# What the cache is built from; a different stamp rebuilds it.
stamp() {
  {
    if [ -n "$from_source" ]; then
      grep -E "qtbase|qtcharts" "$sources/SHA256SUMS"
      sed -n '/^build_qtbase()/,/^}/p' "$0"
    else
      grep "qt-$qt_version-win64-mingw" "$sources/SHA256SUMS"
    fi
    grep qtserialport "$sources/SHA256SUMS"
    cat "$here"/qt-patches/*.patch "$here/mingw64.toolchain.cmake"
  } | sha256sum | cut -d' ' -f1
}

build_qtbase() {
  local work=$1 prefix=$2
  tar -xJf "$(checked qtbase-everywhere-src-$qt_version+dfsg.tar.xz)" -C "$work"
  # The pen-tablet headers are not in Debian's archive, and the program has
  # no use for pen tablets.
  cmake -S "$work"/qtbase-everywhere-src-$qt_version -B "$work/build-base" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw64.toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${host_qt[@]}" \
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_gui=ON -DFEATURE_widgets=ON -DINPUT_opengl=no -DFEATURE_opengl=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_tabletevent=OFF
  cmake --build "$work/build-base"
  cmake --install "$work/build-base" --strip
  tar -xJf "$(checked qtcharts-everywhere-src-$qt_version.tar.xz)" -C "$work"
  "$prefix/bin/qt-cmake" -S "$work"/qtcharts-everywhere-src-$qt_version -B "$work/build-charts" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DQT_CHAINLOAD_TOOLCHAIN_FILE="$prefix/mingw64.toolchain.cmake" \
    "${host_qt[@]}"
  cmake --build "$work/build-charts"
  cmake --install "$work/build-charts" --strip
}

build_qt_cache() {
  local work prefix=$cache.new
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  rm -rf "$prefix"
  mkdir -p "$prefix"
  # Qt's installed toolchain file names this one by its path: it lives in the cache.
  cp "$here/mingw64.toolchain.cmake" "$prefix/"
  if [ -n "$from_source" ]; then
    build_qtbase "$work" "$prefix"
  else
    tar -xJf "$(checked qt-$qt_version-win64-mingw.tar.xz)" -C "$prefix" --strip-components=1
  fi
  tar -xJf "$(checked qtserialport-everywhere-src-$qt_version.tar.xz)" -C "$work"
  for patch in "$here"/qt-patches/qtserialport-*.patch; do
    patch -d "$work/qtserialport-everywhere-src-$qt_version" -p1 --quiet <"$patch"
  done
  "$prefix/bin/qt-cmake" -S "$work/qtserialport-everywhere-src-$qt_version" -B "$work/build-serial" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DQT_CHAINLOAD_TOOLCHAIN_FILE="$prefix/mingw64.toolchain.cmake" \
    "${host_qt[@]}" >"$work/serial-configure.log" 2>&1
  cmake --build "$work/build-serial" >"$work/serial-build.log"
  cmake --install "$work/build-serial" --strip >/dev/null 2>&1
  # The licences of the Qt modules, shipped beside the DLLs.
  mkdir -p "$prefix/licences"
  for archive in qtbase-everywhere-src-$qt_version+dfsg qtserialport-everywhere-src-$qt_version \
    qtcharts-everywhere-src-$qt_version; do
    module=${archive%%-*}
    mkdir -p "$prefix/licences/$module"
    tar -xJf "$(checked $archive.tar.xz)" -C "$prefix/licences/$module" --strip-components=2 \
      --wildcards "*/LICENSES/*"
  done
  stamp >"$prefix/pelmora-stamp"
  rm -rf "$cache"
  mv "$prefix" "$cache"
}

if [ "$(cat "$cache/pelmora-stamp" 2>/dev/null)" != "$(stamp)" ]; then
  log "building Qt for Windows into $cache"
  start=$(date +%s)
  build_qt_cache
  log "Qt for Windows ready in $(($(date +%s) - start)) s, $(du -sh "$cache" | cut -f1)"
fi

# --- the program ------------------------------------------------------------
build=$root/build-windows
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-$(command -v ccache || true)}
"$cache/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$cache/mingw64.toolchain.cmake" "${host_qt[@]}" \
  -DPELMORA_WERROR=ON -DBUILD_TESTING="$([ -n "$with_tests" ] && echo ON || echo OFF)" >/dev/null
cmake --build "$build" --target pelmora-tools pelmora-cli ${with_tests:+windows-tests}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=PelmoraTools-$version-win64
out=$build/package
deploy=$out/$name
rm -rf "$deploy" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$deploy"

# --- the deployment folder --------------------------------------------------
# The DLLs that a file imports, found among Qt's and the compiler's own;
# Windows' system DLLs are not ours to ship.
dll_path=("$cache/bin" "$(dirname "$($triple-g++-posix -print-libgcc-file-name)")"
  "/usr/$triple/lib")
imports() { $triple-objdump -p "$1" | sed -n 's/^\tDLL Name: //p'; }
find_dll() {
  local d
  for d in "${dll_path[@]}"; do
    [ -f "$d/$1" ] && { echo "$d/$1"; return; }
  done
  return 0  # one of Windows' own
}
deploy_with_imports() {
  local file=$1 dll found
  for dll in $(imports "$file"); do
    [ -f "$deploy/$dll" ] && continue
    found=$(find_dll "$dll")
    [ -n "$found" ] || continue
    cp "$found" "$deploy/"
    deploy_with_imports "$deploy/$dll"
  done
}
cp "$build/pelmora-tools.exe" "$build/pelmora-cli.exe" "$deploy/"
# The plug-ins Qt loads for this program: the Windows platform, the native
# style, and the icon format of its window icon.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qico.dll; do
  mkdir -p "$deploy/$(dirname "$plugin")"
  cp "$cache/plugins/$plugin" "$deploy/$plugin"
done
for file in "$deploy"/*.exe "$deploy"/*/*.dll; do
  deploy_with_imports "$file"
done
find "$deploy" -name '*.dll' -o -name '*.exe' | xargs $triple-strip --strip-unneeded
# Qt's own texts in Polish (its dialogs' buttons), beside the program, where
# it looks for them; Debian's are of the same Qt 6.4.2.
mkdir -p "$deploy/translations"
cp /usr/share/qt6/translations/qtbase_pl.qm "$deploy/translations/"
# The licences: the program's, Qt's modules', and the compiler runtime's.
mkdir -p "$deploy/licences"
cp LICENSE "$deploy/LICENSE.txt"
cp -r "$cache/licences/." "$deploy/licences/"
mkdir -p "$deploy/licences/mingw-w64-runtime"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$deploy/licences/mingw-w64-runtime/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$deploy/licences/mingw-w64-runtime/winpthreads.txt"
# Nothing of this machine's paths goes out.
if grep -rlF -e "$root" -e "$cache" "$deploy" >/dev/null; then
  echo "build paths found in: $(grep -rlF -e "$root" -e "$cache" "$deploy")" >&2
  exit 1
fi

# --- the zip and the installer ----------------------------------------------
(cd "$out" && cmake -E tar cf "$name.zip" --format=zip "$name")
# The installer's file lists: each file installed, and removed again.
files=$(cd "$deploy" && find . -type f | sed 's#^\./##' | sort)
dirs=$(cd "$deploy" && find . -mindepth 1 -type d | sed 's#^\./##' | sort -r)
{
  while read -r f; do
    d=$(dirname "$f")
    [ "$d" = . ] && d= || d=\\${d//\//\\}
    echo "SetOutPath \"\$INSTDIR$d\""
    echo "File \"$deploy/$f\""
  done <<<"$files"
} >"$out/install-files.nsh"
{
  while read -r f; do echo "Delete \"\$INSTDIR\\${f//\//\\}\""; done <<<"$files"
  while read -r d; do [ -n "$d" ] && echo "RMDir \"\$INSTDIR\\${d//\//\\}\""; done <<<"$dirs"
} >"$out/uninstall-files.nsh"
size_kb=$(du -sk --apparent-size "$deploy" | cut -f1)
makensis -V2 -NOCD -DVERSION="$version" -DFILES_DIR="$out" -DLICENCE="$root/LICENSE" \
  -DICON="$root/dist/windows/pelmora-tools.ico" -DSIZE_KB="$size_kb" \
  -DOUTFILE="$out/$name-setup.exe" "$here/installer.nsi"
ls -l "$out/$name.zip" >&2
echo "$out/$name-setup.exe"
