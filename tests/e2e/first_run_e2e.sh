#!/usr/bin/env bash
# End to end: the real program in a real X server (Xvfb), driven by real key presses,
# judged by the files it writes and by branchwise-cli.
#   first_run_e2e.sh BRANCHWISE BRANCHWISE_CLI ARTEFACT_DIR
# Run it under xvfb-run; without an X server or xdotool it reports a skip (exit 77).
set -euo pipefail

app=$1
cli=$2
artefacts=$3
mkdir -p "$artefacts"

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool > /dev/null; then
  echo "SKIP: needs an X display and xdotool"
  exit 77
fi

: > "$artefacts/e2e-app.log"
data=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

export BRANCHWISE_DATA_DIR=$data
export QT_QPA_PLATFORM=xcb
doc=$data/Default.bwn

fail() {
  echo "FAIL: $*"
  # The program's own output: under the sanitizers, their report.
  cat "$artefacts/e2e-app.log" 2> /dev/null || true
  import -window root "$artefacts/e2e-failure.png" 2> /dev/null || true
  exit 1
}

start_app() {
  "$app" >> "$artefacts/e2e-app.log" 2>&1 &
  app_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Default\.bwn - KELMARO - Branchwise' | head -n 1) ||
    fail "the window did not appear"
  xdotool windowfocus --sync "$window"
  sleep 1
}

# Clicks at a point given relative to the window.
click_at() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}

stop_app() {
  # Alt+F4 is the program's own Exit command; Xvfb has no window manager to take it.
  # The window is gone before the key is released, which xdotool reports as an error.
  xdotool key --window "$window" alt+F4 2> /dev/null || true
  for _ in $(seq 1 50); do
    if ! kill -0 "$app_pid" 2> /dev/null; then
      # A fault found while the window is torn down shows only in the exit status.
      status=0
      wait "$app_pid" || status=$?
      app_pid=
      [ "$status" -eq 0 ] || fail "the program exited with status $status"
      return
    fi
    sleep 0.2
  done
  fail "the program did not close"
}

setting() {
  grep -a "^$1=" "$data/settings.ini" | tr -d '\r' | cut -d= -f2-
}

# 1. The first run makes the default document.
start_app
[ -f "$doc" ] || fail "Default.bwn was not created"
[ "$("$cli" tree "$doc")" = $'0\t0\tNew Note' ] || fail "unexpected outline: $("$cli" tree "$doc")"
"$cli" show "$doc" 0 | grep -q "This is your first note!" || fail "the first note's text is missing"

# 2. Text typed into the note and Ctrl+S is stored.
geometry=$(xdotool getwindowgeometry "$window")
width=$(echo "$geometry" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
click_at $((width - 150)) 200
xdotool key ctrl+End
xdotool type --delay 20 " Typed by e2e"
xdotool key ctrl+s
sleep 1
"$cli" show "$doc" 0 | grep -q "Typed by e2e" || fail "the typed text was not saved"

# 2b. Ctrl+F finds a word: Enter in the find dialog selects it in the note, Escape closes
# the dialog, and text typed then replaces the selection, which the saved note shows.
xdotool key ctrl+Home
xdotool key ctrl+f
finder=$(timeout 10 xdotool search --sync --onlyvisible --name '^Find$' | head -n 1) ||
  fail "Ctrl+F did not open the find dialog"
xdotool windowfocus --sync "$finder"
xdotool type --delay 20 "Typed"
xdotool key Return
sleep 0.5
import -window root "$artefacts/e2e-find.png" 2> /dev/null || true
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^Find$' > /dev/null && fail "Escape did not close the find dialog"
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool type --delay 20 "Found"
xdotool key ctrl+s
sleep 1
"$cli" show "$doc" 0 | grep -q "Found by e2e" ||
  fail "the word found was not selected: $("$cli" show "$doc" 0 | tail -n 3)"

# 3. An added entry is selected again after a restart.
click_at 60 120
xdotool key alt+a
sleep 0.5
xdotool key Escape
sleep 0.3
xdotool key ctrl+s
sleep 1
[ "$("$cli" tree "$doc" | wc -l)" -eq 2 ] || fail "the new entry was not added: $("$cli" tree "$doc")"

# 4. A title typed in place and saved with Ctrl+S before Enter is stored.
xdotool key alt+a
sleep 0.5
xdotool type --delay 20 "Groceries"
xdotool key ctrl+s
sleep 1
"$cli" tree "$doc" | grep -q $'^2\t0\tGroceries$' ||
  fail "the title typed in place was not saved: $("$cli" tree "$doc")"
import -window "$window" "$artefacts/e2e-window.png" 2> /dev/null || true
xdotool key Up
sleep 0.3
stop_app
[ "$(setting LastTreeIndex)" = 1 ] || fail "the new entry was not remembered (LastTreeIndex=$(setting LastTreeIndex))"

start_app
# Closing again stores the entry selected now: still the second only if it was reselected.
stop_app
[ "$(setting LastTreeIndex)" = 1 ] || fail "the remembered entry was not selected again"

echo "PASS: first run, typing and saving, find, a title typed in place, session memory"
