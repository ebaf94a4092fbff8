#!/usr/bin/env bash
# The Windows check, run from Linux: builds the release and the tests
# (tools/windows/package.sh --with-tests), then under Wine, in a fresh prefix
# in a temporary folder, on its own X display (Xvfb):
#   1. the core's unit tests;
#   2. the end-to-end test against the Linux simulator on a pseudo-terminal
#      mapped to COM20 (registry HKLM\Software\Wine\Ports), which ends and
#      starts the simulator again when the test asks;
#   3. pelmora-cli.exe against the same COM20: its imports (no Qt Gui or
#      Widgets), state, a profile saved, changed and applied, and the code
#      file's access list;
#   4. the installer: silent install for the current user, the shortcut and
#      the uninstall entry, the installed program's main window (a screenshot
#      in build-windows/test/), and a silent uninstall that leaves nothing.
# Arguments: the parts to run (unit, e2e, cli, installer; default all). Results and
# logs go to build-windows/test/. Environment: PELMORA_WINE_DISPLAY (the X
# display number, default 41), SKIP_PACKAGE=1 to use the last build.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$root/build-windows/test
parts=" ${*:-unit e2e cli installer} "
want() { [[ $parts == *" $1 "* ]]; }
rm -rf "$out"
mkdir -p "$out"

# The commands used here, and the Debian packages that bring them.
missing=()
for pair in wine:wine Xvfb:xvfb xdotool:xdotool import:imagemagick bc:bc python3:python3; do
  command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

start=$(date +%s)
if [ -z "${SKIP_PACKAGE:-}" ]; then
  setup=$(tools/windows/package.sh --with-tests | tail -1)
else
  setup=$(ls build-windows/package/PelmoraTools-*-win64-setup.exe)
fi
deploy=${setup%-setup.exe}
cache=${PELMORA_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmora-tools/qt-6.4.2-win64}
# The Linux simulator.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target pelmora-sim >/dev/null
sim=$root/build/tools/pelmora-sim

tmp=$(mktemp -d)
pids=()
cleanup() {
  set +e
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -f "$tmp/sim.pid" ] && kill "$(cat "$tmp/sim.pid")" 2>/dev/null
  WINEPREFIX=$tmp/prefix wineserver -k 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

display=${PELMORA_WINE_DISPLAY:-41}
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=:$display WINEPREFIX=$tmp/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko prompts

# --- the simulator on COM20 -------------------------------------------------
# COM20 is a link that follows the simulator's pseudo-terminal; Wine opens
# what the link names whenever the program opens the port.
control=$tmp/control
mkdir -p "$control"
code=4321
echo "$code" >"$control/code"
start_sim() {
  "$sim" --no-link --code "$code" --seed 5 >"$tmp/sim.out" 2>>"$out/sim.log" &
  echo $! >"$tmp/sim.pid"
  for _ in $(seq 100); do
    [ -s "$tmp/sim.out" ] && break
    sleep 0.1
  done
  ln -sfn "$(head -1 "$tmp/sim.out")" "$tmp/com20"
}
start_sim

# Wine's background services keep any pipe open: their output goes to files.
wineboot -i >"$out/wineboot.log" 2>&1
wine reg add 'HKLM\Software\Wine\Ports' /v COM20 /d "$tmp/com20" /f >>"$out/wineboot.log" 2>&1
wineserver -k
wineserver -p >>"$out/wineboot.log" 2>&1
wineboot >>"$out/wineboot.log" 2>&1

# The test asks for a restart of the device by the file "restart": the
# simulator ends, the port is away for two seconds, then a new one runs on
# the same path.
(
  while :; do
    if [ -e "$control/restart" ]; then
      # The port goes first: its pseudo-terminal's number is free for others.
      rm -f "$tmp/com20"
      pid=$(cat "$tmp/sim.pid")
      kill "$pid"
      tail --pid="$pid" -f /dev/null
      sleep 2
      start_sim
      rm -f "$control/restart"
    fi
    sleep 0.2
  done
) &
pids+=($!)

failed=()
# Runs a Windows test program; its results go to $out/<name>.txt.
run_test() {
  local exe=$1 name
  name=$(basename "$exe" .exe)
  shift
  local began=$(date +%s.%N)
  if wine "$exe" -o "$(winepath -w "$out/$name.txt")",txt "$@" >"$out/$name.log" 2>&1; then
    printf 'PASS %-28s %5.1f s\n' "$name" "$(echo "$(date +%s.%N) - $began" | bc)"
  else
    printf 'FAIL %-28s (see %s)\n' "$name" "$out/$name.txt"
    grep -E '^(FAIL|   Loc|QWARN|QDEBUG)' "$out/$name.txt" | head -20 || true
    failed+=("$name")
  fi
}

# --- 1. and 2.: the tests, beside the DLLs that the release ships ----------
tests=$tmp/tests
cp -r "$deploy" "$tests"
cp "$cache/bin/Qt6Test.dll" "$tests/"
cp build-windows/tests/tst_*.exe "$tests/"
if want unit; then
  for exe in "$tests"/tst_core_*.exe; do
    run_test "$exe"
  done
fi
if want e2e; then
  PELMORA_SIM_CONTROL=$(winepath -w "$control") run_test "$tests/tst_windows_e2e.exe"
fi

check() {
  if eval "$2"; then echo "PASS $1"; else echo "FAIL $1"; failed+=("$1"); fi
}

# --- 3. the command line ----------------------------------------------------
if want cli; then
  # pelmora-cli.exe from the release folder; its standard error goes to
  # cli.log, its exit code to $status (124: still running after two minutes).
  cli() {
    echo "== pelmora-cli $*" >>"$out/cli.log"
    status=0
    timeout 120 wine "$deploy/pelmora-cli.exe" "$@" 2>>"$out/cli.log" || status=$?
  }
  imports=$(x86_64-w64-mingw32-objdump -p "$deploy/pelmora-cli.exe" | sed -n 's/^\tDLL Name: //p')
  check "pelmora-cli.exe imports Qt Core and no Qt Gui or Widgets" \
    'grep -qx Qt6Core.dll <<<"$imports" && ! grep -qiE "^Qt6(Gui|Widgets)" <<<"$imports"'

  cli --json ports >"$out/cli-ports.json"
  check "pelmora-cli ports --json lists COM20" '[ $status -eq 0 ] && python3 -c "
import json, sys
assert \"COM20\" in [port[\"path\"] for port in json.load(open(sys.argv[1]))]
" "$out/cli-ports.json"'

  PELMORA_CODE=$code cli --port COM20 --json state >"$out/cli-state.json"
  check "pelmora-cli state --json" '[ $status -eq 0 ] && python3 -c "
import json, sys
state = json.load(open(sys.argv[1]))
assert state[\"port\"] == \"COM20\" and len(state[\"settings\"]) == 42, state
assert len(state[\"numbers\"]) == 4 and state[\"inputs\"], state
" "$out/cli-state.json"'

  # The code file: refused while Everyone may read it, used once only its
  # owner may.
  echo "$code" >"$tmp/code"
  chmod 644 "$tmp/code"
  cli --port COM20 --code-file "$(winepath -w "$tmp/code")" state >/dev/null
  check "pelmora-cli refuses a code file that Everyone may read" \
    '[ $status -eq 2 ] && tail -2 "$out/cli.log" | grep -q "can be read by others (Everyone)"'
  chmod 600 "$tmp/code"
  cli --port COM20 --code-file "$(winepath -w "$tmp/code")" state >"$out/cli-state.txt"
  check "pelmora-cli takes an owner-only code file" '[ $status -eq 0 ] && grep -q "^Settings of COM20" "$out/cli-state.txt"'

  # A profile saved, its NAME changed, applied, then no difference left.
  profile=$(winepath -w "$tmp/profile.json")
  export PELMORA_CODE=$code
  cli --port COM20 save "$profile"
  python3 -c "
import json, sys
profile = json.load(open(sys.argv[1]))
profile['settings']['NAME'] = 'Brama 12'
json.dump(profile, open(sys.argv[1], 'w'), indent=4)
" "$tmp/profile.json"
  cli --port COM20 apply "$profile" >"$out/cli-apply.txt"
  check "pelmora-cli apply" '[ $status -eq 0 ] && grep -qx "1 of 1 changes confirmed by the device." "$out/cli-apply.txt"'
  cli --port COM20 compare "$profile" >/dev/null
  check "pelmora-cli compare after apply" '[ $status -eq 0 ]'
  unset PELMORA_CODE
fi

# --- 4. the installer -------------------------------------------------------
want installer || { [ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}" >&2; exit 1; }; exit 0; }
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
installed=$user_dir/AppData/Local/Programs/PelmoraTools
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/PelmoraTools.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\PelmoraTools'
wine "$setup" /S >"$out/setup.log" 2>&1
check "installed for the current user" '[ -f "$installed/pelmora-tools.exe" ] && [ -f "$installed/pelmora-cli.exe" ] && [ -f "$installed/platforms/qwindows.dll" ]'
check "Start-menu shortcut" '[ -f "$shortcut" ]'
wine reg query "$uninstall_key" >"$out/uninstall-entry.txt" 2>&1 || true
check "uninstall entry" 'grep -q "DisplayVersion.*$(basename "$deploy" | cut -d- -f2)" "$out/uninstall-entry.txt" && grep -q Publisher "$out/uninstall-entry.txt" && grep -q DisplayIcon "$out/uninstall-entry.txt"'

began=$(date +%s.%N)
wine "$installed/pelmora-tools.exe" >"$out/program.log" 2>&1 &
program=$!
if window=$(timeout 60 xdotool search --sync --onlyvisible --name '^PelmoraTools$' | head -1); then
  echo "window after $(echo "$(date +%s.%N) - $began" | bc | cut -c1-4) s"
  sleep 2  # let it draw
  import -window root "$out/installed-program.png"
  check "installed program shows its window" true
else
  check "installed program shows its window" false
fi
[ -n "${window:-}" ] && xdotool windowclose "$window" 2>/dev/null || true
timeout 20 tail --pid=$program -f /dev/null || kill $program 2>/dev/null || true

wine "$installed/uninstall.exe" /S >"$out/uninstall.log" 2>&1
# The uninstaller runs on from a copy of itself: wait for it (long: Wine
# starts programs slowly on a busy machine).
for _ in $(seq 600); do
  [ -e "$installed" ] || break
  sleep 0.2
done
[ ! -e "$installed" ] || find "$installed" >"$out/left-after-uninstall.txt"
check "uninstall removes the program" '[ ! -e "$installed" ]'
check "uninstall removes the shortcut" '[ ! -e "$shortcut" ]'
check "uninstall removes the entry" '! wine reg query "$uninstall_key" >/dev/null 2>&1'

echo "Windows check: $(($(date +%s) - start)) s; results in $out"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
