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

# 2b. An address ended with a space becomes a link; F5 in the editor types the date and
# time in the user's formats (the clock's digits are all this can know of them).
xdotool type --delay 20 " see www.example.com now. Stamp: "
xdotool key F5
xdotool key ctrl+s
sleep 1
"$cli" show "$doc" 0 | grep -q 'HYPERLINK "www.example.com"' ||
  fail "the typed address was not stored as a link"
"$cli" show "$doc" 0 --text | grep -Eq 'Stamp: [0-9].*[0-9]{1,2}:[0-9]{2}:[0-9]{2}' ||
  fail "F5 did not type the date and time: $("$cli" show "$doc" 0 --text)"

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

echo "PASS: first run, typing and saving, a typed link, F5, find, a title typed in place, session memory"

# 5. Themes and placement: started with "Theme" = "Dark" the outline pane is dark, with
# "Light" it is not; the stored rectangle is where the window opens. Both screenshots
# are kept in the artefacts.
set_setting() {
  sed -i "/^$1=/d" "$data/settings.ini"
  printf '%s=%s\r\n' "$1" "$2" >> "$data/settings.ini"
}

# Brightness (0-255) of the window's pixel at a point, from a screenshot.
brightness_at() {
  convert "$1" -crop "1x1+$2+$3" -format '%[fx:int(255*(0.2126*r+0.7152*g+0.0722*b))]' info:
}

set_setting Left 30
set_setting Top 40
set_setting Width 760
set_setting Height 520
set_setting WindowState Normal
for theme in Dark Light; do
  set_setting Theme "$theme"
  start_app
  geometry=$(xdotool getwindowgeometry "$window")
  echo "$geometry" | grep -q "Position: 30,40" || fail "the window did not open at the stored place: $geometry"
  echo "$geometry" | grep -q "Geometry: 760x520" || fail "the window did not open at the stored size: $geometry"
  shot="$artefacts/e2e-theme-$(echo "$theme" | tr 'A-Z' 'a-z').png"
  import -window "$window" "$shot"
  # An empty stretch of the outline, below its only entries.
  level=$(brightness_at "$shot" 60 400)
  if [ "$theme" = Dark ]; then
    [ "$level" -lt 90 ] || fail "the Dark theme left the outline light (brightness $level)"
  else
    [ "$level" -gt 160 ] || fail "the Light theme left the outline dark (brightness $level)"
  fi
  stop_app
  [ "$(setting Theme)" = "$theme" ] || fail "the Theme setting changed to $(setting Theme)"
done

echo "PASS: the Dark and the Light theme, the stored window placement"
