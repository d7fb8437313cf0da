#!/usr/bin/env bash
# The screens of the director's guide, captured from the real program: a sample tournament is
# played in tmux from the first screen to the rating runs, and every screen the guide shows is
# saved as the text of the 80x25 pane (docs/captures/NAME.txt), together with what the
# printer received.
#
#   tools/capture_screens.sh PALVIO OUTPUT_DIR   capture into OUTPUT_DIR
#   tools/capture_screens.sh --check PALVIO      capture into a temporary folder; fail unless
#                                                the captures equal docs/captures and every
#                                                screen block of docs/guida.md equals its file
#   tools/capture_screens.sh --update PALVIO     capture into docs/captures and copy every
#                                                capture into its block of docs/guida.md
#
# A block of the guide is the fenced text right after a line "<!-- schermata: NAME.txt -->".
# Every wait polls the pane until the program has drawn what is expected and the pane has
# stopped changing, so a slow machine makes the run slower, not different.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
guide="$root/docs/guida.md"
committed="$root/docs/captures"

usage() {
  echo "usage: $0 PALVIO OUTPUT_DIR | --check PALVIO | --update PALVIO" >&2
  exit 2
}

mode=capture
case "${1:-}" in
  --check | --update)
    mode="${1#--}"
    [ $# -eq 2 ] || usage
    palvio="$2"
    ;;
  -*) usage ;;
  *)
    [ $# -eq 2 ] || usage
    palvio="$1"
    output="$2"
    ;;
esac
[ -x "$palvio" ] || { echo "$0: $palvio is not an executable" >&2; exit 2; }
palvio="$(cd "$(dirname "$palvio")" && pwd)/$(basename "$palvio")"
command -v tmux >/dev/null || { echo "$0: tmux is not installed" >&2; exit 2; }

work="$(mktemp -d)"
socket="palvio-capture-$(basename "$work")"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
case "$mode" in
  capture) mkdir -p "$output" ;;
  check) output="$work/captures" && mkdir -p "$output" ;;
  update) output="$committed" && mkdir -p "$output" && rm -f "$output"/*.txt ;;
esac
output="$(cd "$output" && pwd)"

# ---------------------------------------------------------------------------------------
# Driving the program

poll_step=0.02
wait_limit="${CAPTURE_WAIT_LIMIT:-30}"  # seconds before a wait gives up
polls=$(awk -v l="$wait_limit" -v s="$poll_step" 'BEGIN { print int(l / s) }')

tm() { env -u TMUX -u TMUX_PANE tmux -u -L "$socket" "$@"; }

fail() {
  echo "$0: $*" >&2
  echo "--- the screen:" >&2
  screen_text >&2 || true
  exit 1
}

# Starts palvio with ARGS in DIR, in a pane of WIDTHxHEIGHT cells, with a clean environment
# (the printer setting and the locale of whoever runs this must not reach the captures).
# start DIR PRINTER WIDTHxHEIGHT [ARGS...]
start() {
  local dir="$1" printer="$2" size="$3"
  shift 3
  tm kill-server 2>/dev/null || true
  menu_at=0
  tm -f /dev/null start-server \; set -g status off \; set -g remain-on-exit on \
    \; set -g remain-on-exit-format '' \
    \; new-session -d -s capture -x "${size%x*}" -y "${size#*x}" -c "$dir" -- \
    env -i PATH="$PATH" HOME="$dir" TERM=tmux-256color LANG=C.UTF-8 \
    ASAN_OPTIONS=detect_leaks=0 PALVIO_PRINTER="$printer" "$palvio" "$@"
}

screen_text() { tm capture-pane -p -t capture; }
# Text, colours and the cursor: whatever a key can change.
screen_state() {
  tm capture-pane -p -e -t capture
  tm display-message -p -t capture '#{cursor_x} #{cursor_y} #{cursor_flag} #{pane_dead}'
}

# Polls until the pane has not changed for COUNT polls in a row (3 unless given).
settle() {
  local count="${1:-3}" last current same=0 i
  last="$(screen_state)"
  for ((i = 0; i < polls; i++)); do
    sleep "$poll_step"
    current="$(screen_state)"
    if [ "$current" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge "$count" ] && return 0
    else
      same=0
      last="$current"
    fi
  done
  fail "the screen never settled"
}

# Waits until TEXT is on the pane, then until the pane settles (for COUNT polls).
wait_for() {
  local text="$1" count="${2:-3}" i
  for ((i = 0; i < polls; i++)); do
    if screen_text | grep -qF -- "$text"; then
      settle "$count"
      return 0
    fi
    sleep "$poll_step"
  done
  fail "\"$text\" never appeared"
}

# Sends one key (tmux name, or -l and a character) and waits until the screen shows its
# effect and settles. Only keys that change something on the screen are sent this way.
press() {
  local before i
  before="$(screen_state)"
  tm send-keys -t capture "$@"
  for ((i = 0; i < polls; i++)); do
    if [ "$(screen_state)" != "$before" ]; then
      settle
      return 0
    fi
    sleep "$poll_step"
  done
  fail "key $* changed nothing"
}

# Types TEXT one character at a time, each one seen on the screen before the next.
type_text() {
  local text="$1" i
  for ((i = 0; i < ${#text}; i++)); do press -l "${text:i:1}"; done
}

# Sends a key whose effect is not on the screen (a printout) and waits until FILE grows.
press_and_wait_file() {
  local file="$1" size i
  shift
  size=$(stat -c %s "$file" 2>/dev/null || echo 0)
  tm send-keys -t capture "$@"
  for ((i = 0; i < polls; i++)); do
    [ "$(stat -c %s "$file" 2>/dev/null || echo 0)" -gt "$size" ] && return 0
    sleep "$poll_step"
  done
  fail "key $* sent nothing to $file"
}

# Moves the selection of the main menu to item INDEX (0 to 6), one key at a time: the menu
# drops keys typed ahead.
menu_at=0
menu() {
  while [ "$menu_at" -lt "$1" ]; do press Down && menu_at=$((menu_at + 1)); done
  while [ "$menu_at" -gt "$1" ]; do press Up && menu_at=$((menu_at - 1)); done
}

# Leaves from the main menu.
leave() {
  press Escape
  wait_for "Uscire ? (S/N)"
  press -l S
  wait_exit
}

wait_exit() {
  local i
  for ((i = 0; i < polls; i++)); do
    [ "$(tm display-message -p -t capture '#{pane_dead}')" = 1 ] && return 0
    sleep "$poll_step"
  done
  fail "palvio did not end"
}

# Saves the pane as NAME.txt once TEXT is on it and nothing has moved for a quarter of a
# second: a capture must hold the whole of a drawing, however slowly it reaches the pane.
shot() {
  wait_for "$2" 12
  screen_text >"$output/$1.txt"
}

# The printouts as they would read on paper: code page 437 to UTF-8, CR LF to LF, no
# trailing blanks.
save_printout() {
  iconv -f CP437 -t UTF-8 "$1" | tr -d '\r' | sed 's/ *$//' >"$output/$2.txt"
}

# The guide with every screen block replaced by its capture from CAPTURES; fails on a block
# whose capture is missing or whose fence is not where it should be.
# render_guide CAPTURES < guide > guide
render_guide() {
  awk -v captures="$1" '
    function fail(message) { print FILENAME ":" FNR ": " message > "/dev/stderr"; failed = 1; exit 1 }
    inside { if ($0 == "```") { inside = 0; print }; next }
    opening {
      opening = 0
      if ($0 != "```text") fail("a screen block must open with ```text")
      print
      while ((getline line < file) > 0) print line
      close(file)
      inside = 1
      next
    }
    /^<!-- schermata: [^ ]+ -->$/ {
      name = $3
      file = captures "/" name
      if ((getline line < file) < 0) fail("no capture " name)
      close(file)
      opening = 1
    }
    { print }
    END { if (!failed && (inside || opening)) fail("the last screen block is not closed") }
  '
}

# Every capture is shown by the guide, and every block of the guide is its capture.
check_guide() {
  local captures="$1" name missing=0
  for name in "$captures"/*.txt; do
    grep -qxF "<!-- schermata: $(basename "$name") -->" "$guide" || {
      echo "$0: docs/guida.md does not show $(basename "$name")" >&2
      missing=1
    }
  done
  render_guide "$captures" <"$guide" >"$work/guida.md" || return 1
  if ! diff -u "$guide" "$work/guida.md" >&2; then
    echo "$0: docs/guida.md differs from the captures (tools/capture_screens.sh --update)" >&2
    return 1
  fi
  return "$missing"
}

# ---------------------------------------------------------------------------------------
# A player database for the look-up, in its own format: CP437, CR LF, a header and one line
# of 61 characters per player.
write_database() {
  {
    printf 'Ultimo Torneo : Torneo di Natale 2023\r\n\r\n'
    while IFS='|' read -r name category tag rating games change date; do
      printf '%-22s%s %-4s  %4d  %4d   %+4d    %s\r\n' \
        "$name" "$category" "$tag" "$rating" "$games" "$change" "$date"
    done <<'EOF'
Rossi Mario|A|ROM|1050|40|12|10/12/2023
Bianchi Luca|B|MIL|820|25|-8|10/12/2023
Romano Paolo|A|ROM|990|31|5|10/12/2023
Verdi Giulia|C|TOR|610|18|20|10/12/2023
Rossetti Anna|I|ROM|700|6|30|10/12/2023
Colombo Marco|M|MIL|1260|52|-3|10/12/2023
EOF
  } >"$1/Palvio.DBA"
}

# ---------------------------------------------------------------------------------------
# The sample tournament

swiss="$work/torneo"
mkdir -p "$swiss"
write_database "$swiss"

start "$swiss" file:stampe.txt 80x25
shot 01-avvio "Batti un tasto per entrare nel programma..."
press Enter
shot 02-menu "TURNO : 0"
press F1
shot 03-aiuto-menu "- Utilizzo del Menu -"
press Escape

press Enter
wait_for "Nome Torneo"
type_text "Torneo di Primavera 2024"
shot 04-nome-torneo "Torneo di Primavera 2024"
press Enter
wait_for "Database Giocatori"
type_text "Ro"
shot 05-database "Romano Paolo"
press NPage
press IC
press Enter
for start in Bi Ve Co; do
  type_text "$start"
  press IC
  press Enter
done
type_text "Neri Franco"
press Enter
shot 06-giocatori "  5: Neri Franco"
press Escape
wait_for "TURNO : 0"

# Round 1, in the order of entry.
menu 1
press Enter
shot 07-turno-casuale "1° Turno Casuale ? (S/N)"
press -l N
shot 08-accoppiamenti "Versus"
press_and_wait_file "$swiss/stampe.txt" -l S
press Escape
wait_for "TURNO : 1"

menu 2
press Enter
wait_for "Inserimento Risultati"
type_text "40243034"
shot 09-risultati "30--34"
type_text "4030"
press Enter
shot 10-risultato-errato "Risultato Errato"
press Escape
type_text "6400"
press Enter
shot 11-stampa-risultati "Stampare Accoppiamenti ? (S/N)"
press_and_wait_file "$swiss/stampe.txt" -l S
wait_for "CLASSIFICA"
press Escape
wait_for "TURNO : 1"

# Round 2, by the standings.
menu 1
press Enter
wait_for "Versus"
press Escape
wait_for "TURNO : 2"
menu 2
press Enter
wait_for "Inserimento Risultati"
type_text "320238264519"
press Enter
wait_for "Stampare Accoppiamenti ? (S/N)"
press -l N
shot 12-classifica "CLASSIFICA"
press_and_wait_file "$swiss/stampe.txt" -l S
press Escape
wait_for "TURNO : 2"

menu 6
press Enter
wait_for "Selezione Ritirato"
press Down
press Down
press Down
shot 13-ritiro "Selezione Ritirato"
press Enter
shot 14-ritiro-conferma "è esatto ? (S/N)"
press -l S
wait_for "TURNO : 2"

menu 4
press Enter
shot 15-turno-precedente "TURNO : 1"
press Escape
wait_for "Uscire ? (S/N)"
press -l S
shot 16-cancellare-turni "i turni successivi ? (S/N)"
press -l N
wait_exit

save_printout "$swiss/stampe.txt" stampa

# The same tournament with no printer.
start "$swiss" none 80x25
wait_for "Batti un tasto"
press Enter
wait_for "TURNO : 2"
menu 3
press Enter
wait_for "CLASSIFICA"
press -l S
shot 17-stampante-non-pronta "Stampante non Pronta!!"
press Escape
press Escape
leave

# A terminal one row short, then made large enough.
start "$swiss" none 80x24
wait_for "Batti un tasto"
press Enter
shot 18-terminale-piccolo "Il terminale deve essere almeno 80x25"
tm resize-window -t capture -x 80 -y 25
wait_for "TURNO : 2"
leave

# The batch runs on the tournament's reports.
start "$swiss" none 80x25 CalcRat
wait_for "Batti un tasto"
press Enter
wait_for "Inserire la Data del Torneo"
type_text "15042024"
shot 19-calcrat "Calcolo Rating Completato!"
wait_exit

start "$swiss" none 80x25 IntRat
wait_for "Batti un tasto"
press Enter
shot 20-intrat "File IntRat.TXT Creato!"
wait_exit

# A team tournament: four rows a team.
teams="$work/squadre"
mkdir -p "$teams"
write_database "$teams"
start "$teams" none 80x25 S
wait_for "Batti un tasto"
press Enter
wait_for "Inserimento Squadre"
press Enter
wait_for "Nome Torneo"
type_text "Campionato a Squadre 2024"
press Enter
wait_for "Database Giocatori"
for name in "Circolo Roma" "Ferrari Luigi" "Gallo Sara" "Conti Pietro" \
  "Circolo Milano" "Greco Andrea" "Bruno Marta" "Costa Enrico"; do
  type_text "$name"
  press Enter
done
shot 21-squadre "  2: Costa Enrico"
press Escape
wait_for "TURNO : 0"
leave

# ---------------------------------------------------------------------------------------
# The captures against what is committed

case "$mode" in
  check)
    status=0
    if ! diff -ru "$committed" "$output" >&2; then
      echo "$0: the screens differ from docs/captures (tools/capture_screens.sh --update)" >&2
      status=1
    fi
    check_guide "$output" || status=1
    exit "$status"
    ;;
  update)
    render_guide "$output" <"$guide" >"$work/guida.md"
    cp "$work/guida.md" "$guide"
    ;;
esac
